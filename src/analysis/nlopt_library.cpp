// The NLopt functions the fit calls (through nlopt.hpp's inline wrapper), each
// calling its namesake in libnlopt, which is opened on the first fit: a run that
// fits nothing never loads it.
#include "analysis/nlopt_library.h"

#ifdef __EMSCRIPTEN__

// The browser build links what stands in for NLopt into the program: nothing to load.
bool loadNlopt() { return true; }

const std::string& nloptFailure() {
  static const std::string none;
  return none;
}

#else

#include <nlopt.h>

#include "platform/libraries/shared_library.h"

#define VARELO_NLOPT_FUNCTIONS(F)                                                                  \
  F(nlopt_opt, nlopt_create, (nlopt_algorithm algorithm, unsigned n), (algorithm, n))             \
  F(void, nlopt_destroy, (nlopt_opt opt), (opt))                                                   \
  F(unsigned, nlopt_get_dimension, (const nlopt_opt opt), (opt))                                   \
  F(const char*, nlopt_get_errmsg, (nlopt_opt opt), (opt))                                         \
  F(nlopt_result, nlopt_optimize, (nlopt_opt opt, double* x, double* value), (opt, x, value))      \
  F(nlopt_result, nlopt_set_force_stop, (nlopt_opt opt, int value), (opt, value))                  \
  F(nlopt_result, nlopt_set_ftol_abs, (nlopt_opt opt, double tolerance), (opt, tolerance))         \
  F(nlopt_result, nlopt_set_xtol_abs1, (nlopt_opt opt, double tolerance), (opt, tolerance))        \
  F(nlopt_result, nlopt_set_initial_step1, (nlopt_opt opt, double step), (opt, step))              \
  F(nlopt_result, nlopt_set_lower_bounds, (nlopt_opt opt, const double* bounds), (opt, bounds))    \
  F(nlopt_result, nlopt_set_upper_bounds, (nlopt_opt opt, const double* bounds), (opt, bounds))    \
  F(nlopt_result, nlopt_set_maxeval, (nlopt_opt opt, int count), (opt, count))                     \
  F(nlopt_result, nlopt_set_min_objective, (nlopt_opt opt, nlopt_func f, void* data), (opt, f, data)) \
  F(void, nlopt_set_munge, (nlopt_opt opt, nlopt_munge onDestroy, nlopt_munge onCopy),             \
    (opt, onDestroy, onCopy))

VARELO_SHARED_LIBRARY("libnlopt.so.0", VARELO_NLOPT_FUNCTIONS)

bool loadNlopt() { return library().load(); }

const std::string& nloptFailure() { return library().failure(); }

#endif
