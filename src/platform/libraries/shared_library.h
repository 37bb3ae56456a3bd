// A shared library opened at its first use instead of at the program's start, so a
// run that never needs it (a terminal session, a figure written as PostScript)
// never loads it, nor the libraries it pulls in.
//
// A library file defines, for each function the program calls, a function of the
// same name and signature that calls the one resolved from the library; the code
// that uses the library includes the library's own header and stays as it is,
// and asks the library to load before its first call.
#pragma once

#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <vector>

class SharedLibrary {
 public:
  // `file` is the library's versioned name (libX11.so.6); `names` the functions the
  // program calls, resolved by position.
  SharedLibrary(const char* file, std::span<const char* const> names);

  // Opens the library and resolves every name, once; true when all were found.
  // Afterwards function(i) is the i-th name's function.
  bool load();
  // Why load() failed: the loader's own text.
  const std::string& failure() const { return failure_; }
  // The index-th name's function, loading the library first when it is not yet
  // (a program that also links the library, as a test may, can call it first).
  void* function(std::size_t index) {
    load();
    return functions_[index];
  }

 private:
  const char* file_;
  std::span<const char* const> names_;
  std::vector<void*> functions_;
  std::string failure_;
  bool loaded_ = false;
  std::once_flag once_;
};

// A library file's whole loader: given the library's file and its list of
// functions, one F(result, name, parameters, arguments) entry a function, defines
// library() (the SharedLibrary, in the file's own unnamed namespace) and, for each
// entry, the function of that name calling the one library() resolved.
#define VARELO_SHARED_LIBRARY(file, FUNCTIONS)                                                     \
  namespace {                                                                                      \
  enum LibraryFunction : std::size_t { FUNCTIONS(VARELO_LIBRARY_INDEX) kLibraryFunctions };       \
  constexpr const char* kLibraryNames[] = {FUNCTIONS(VARELO_LIBRARY_NAME)};                        \
  SharedLibrary& library() {                                                                       \
    static SharedLibrary loaded(file, kLibraryNames);                                              \
    return loaded;                                                                                 \
  }                                                                                                \
  }                                                                                                \
  FUNCTIONS(VARELO_LIBRARY_FORWARD)

#define VARELO_LIBRARY_INDEX(result, name, parameters, arguments) k_##name,
#define VARELO_LIBRARY_NAME(result, name, parameters, arguments) #name,
#define VARELO_LIBRARY_FORWARD(result, name, parameters, arguments)                               \
  extern "C" result name parameters {                                                               \
    return reinterpret_cast<decltype(&name)>(library().function(k_##name)) arguments;               \
  }
