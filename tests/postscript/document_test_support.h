// Helpers of the PostScript tests: documents as lines, frames, scratch directories.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/program_state.h"

namespace postscript_test {

// The lines of a text, each without its '\n'; a last line without '\n' counts too.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Lines from..from+count-1 of a document, joined with '\n' after each.
inline std::string linesFrom(const std::string& text, std::size_t from, std::size_t count) {
  const std::vector<std::string> lines = linesOf(text);
  std::string joined;
  for (std::size_t i = from; i < from + count && i < lines.size(); ++i) joined += lines[i] + "\n";
  return joined;
}

// The page frame of a width and height in points, as the page parameters leave it.
inline PlotFrame pageFrame(std::int16_t width, std::int16_t height) {
  PlotFrame frame;
  frame.left = 0;
  frame.top = 0;
  frame.right = width;
  frame.bottom = height;
  return frame;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh directory under the system's temporary directory, removed at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "varelo-postscript-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace postscript_test
