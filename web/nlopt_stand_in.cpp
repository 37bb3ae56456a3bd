// The browser build's stand-in for the NLopt library, which Debian builds for
// native programs only: an optimiser that accepts every setting and fails every
// search, so the maximum-likelihood fits there end as fits that did not converge
// (the program says so) instead of giving numbers from another optimiser.
#include <nlopt.h>

#include <cstdlib>

struct nlopt_opt_s {
  unsigned dimension = 0;
  void* data = nullptr;
  nlopt_munge release = nullptr;
};

extern "C" {

nlopt_opt nlopt_create(nlopt_algorithm, unsigned n) {
  nlopt_opt opt = new nlopt_opt_s;
  opt->dimension = n;
  return opt;
}

void nlopt_destroy(nlopt_opt opt) {
  if (opt == nullptr) return;
  if (opt->release != nullptr && opt->data != nullptr) opt->release(opt->data);
  delete opt;
}

nlopt_result nlopt_optimize(nlopt_opt, double*, double*) { return NLOPT_FAILURE; }

nlopt_result nlopt_set_min_objective(nlopt_opt opt, nlopt_func, void* data) {
  if (opt->release != nullptr && opt->data != nullptr) opt->release(opt->data);
  opt->data = data;
  return NLOPT_SUCCESS;
}

unsigned nlopt_get_dimension(const nlopt_opt opt) { return opt->dimension; }
const char* nlopt_get_errmsg(nlopt_opt) { return "no optimiser in the browser version"; }
nlopt_result nlopt_set_lower_bounds(nlopt_opt, const double*) { return NLOPT_SUCCESS; }
nlopt_result nlopt_set_upper_bounds(nlopt_opt, const double*) { return NLOPT_SUCCESS; }
nlopt_result nlopt_set_ftol_abs(nlopt_opt, double) { return NLOPT_SUCCESS; }
nlopt_result nlopt_set_xtol_abs1(nlopt_opt, double) { return NLOPT_SUCCESS; }
nlopt_result nlopt_set_maxeval(nlopt_opt, int) { return NLOPT_SUCCESS; }
nlopt_result nlopt_set_force_stop(nlopt_opt, int) { return NLOPT_SUCCESS; }
nlopt_result nlopt_set_initial_step1(nlopt_opt, double) { return NLOPT_SUCCESS; }
void nlopt_set_munge(nlopt_opt opt, nlopt_munge onDestroy, nlopt_munge) { opt->release = onDestroy; }

}  // extern "C"
