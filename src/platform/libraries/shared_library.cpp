/*
 * Opens a library with dlopen and fills a table of its functions by position, once; a failed
 * attempt is remembered and not repeated.
 */
#include "platform/libraries/shared_library.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const char* file, std::span<const char* const> names)
    : file_(file), names_(names), functions_(names.size(), nullptr) {}

bool SharedLibrary::load() {
  std::call_once(once_, [this] {
    // RTLD_NOW makes an unresolved symbol fail here, not in a later call.
    void* handle = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* reason = dlerror();
      failure_ = reason ? reason : std::string(file_) + ": cannot be loaded";
      return;
    }
    for (std::size_t i = 0; i < names_.size(); ++i) {
      functions_[i] = dlsym(handle, names_[i]);
      if (!functions_[i]) {
        // Entries before i stay resolved; i and later ones stay null.
        failure_ = std::string(file_) + ": no function " + names_[i];
        return;  // the library stays open: unloading what may have run is not safe
      }
    }
    loaded_ = true;
  });
  return loaded_;
}
