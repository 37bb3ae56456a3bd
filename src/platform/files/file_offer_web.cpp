// The browser build: the bytes of the file are posted from the program's Web
// Worker to the page (web/page.js), which offers them for download under the
// file's own name and lists them.
#include "platform/files/file_offer.h"

#include <emscripten.h>

#include <cerrno>

namespace {

// clang-format off
EM_JS(int, postFileToPage, (const char* name, const char* bytes, int size), {
  try {
    const contents = HEAPU8.slice(bytes, bytes + size);
    self.postMessage({kind: 'file', name: UTF8ToString(name), bytes: contents}, [contents.buffer]);
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

int offerWrittenFile(const std::string& name, std::string_view contents) {
  return postFileToPage(name.c_str(), contents.data(), static_cast<int>(contents.size())) ? 0 : EIO;
}
