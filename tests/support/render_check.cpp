#include "support/render_check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/run_program.h"

namespace {

// The page is larger than any figure's box, so that a drawing that passes its box is
// not cut off at the page's edge before the bbox device sees it.
const char* const kGhostscript =
    "gs -q -dSAFER -dBATCH -dNOPAUSE -dDEVICEWIDTHPOINTS=1000 -dDEVICEHEIGHTPOINTS=1200 "
    "-sDEVICE=bbox ";

std::string quotedForTheShell(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string wholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// The four numbers after the first `key` of `text`.
std::optional<FigureBox> boxAfter(const std::string& text, const std::string& key) {
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return std::nullopt;
  std::istringstream in(text.substr(at + key.size()));
  FigureBox box;
  if (!(in >> box.left >> box.bottom >> box.right >> box.top)) return std::nullopt;
  return box;
}

// The PostScript of a TeX-wrapped figure: the lines after "\special{postscript" up
// to the "showpage}" that closes it, which becomes a plain showpage.
std::string specialOf(const std::string& figure) {
  std::istringstream in(figure);
  std::string postscript;
  for (std::string line; std::getline(in, line);) {
    if (line == "\\special{postscript") continue;
    if (line == "showpage}") {
      postscript += "showpage\n";
      break;
    }
    postscript += line + "\n";
  }
  return postscript;
}

// Marks the running test skipped; a function of its own, since GTEST_SKIP returns.
void skipForWantOfGhostscript() {
  GTEST_SKIP() << "Ghostscript missing: apt-get install ghostscript";
}

}  // namespace

bool haveGhostscript() { return haveCommand("gs"); }

RenderedFigure expectRendersInsideItsBox(const std::string& path,
                                         const RenderCheckOptions& options) {
  SCOPED_TRACE(path);
  RenderedFigure result;
  if (!haveGhostscript()) {
    skipForWantOfGhostscript();
    return result;
  }
  const std::string figure = wholeFile(path);
  std::string rendered = path;
  if (options.texWrapped) {
    rendered = path + ".special.ps";
    std::ofstream(rendered, std::ios::binary) << specialOf(figure);
  }
  FILE* pipe = popen((kGhostscript + quotedForTheShell(rendered) + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot start Ghostscript";
    return result;
  }
  char buffer[4096];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, got);
  }
  const int status = pclose(pipe);
  result.rendered = true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << result.output;
  EXPECT_EQ(result.output.find("Error"), std::string::npos) << result.output;
  if (options.texWrapped) return result;

  result.declared = boxAfter(figure, "%%BoundingBox:");
  if (!result.declared && figure.starts_with("%PDF-")) {
    // "/MediaBox [ 0 0 W H ]", Cairo's spacing
    result.declared = boxAfter(figure, "/MediaBox [");
  }
  result.drawn = boxAfter(result.output, "%%HiResBoundingBox:");
  if (!result.declared) {
    ADD_FAILURE() << "no %%BoundingBox in the figure";
    return result;
  }
  if (!result.drawn) {
    ADD_FAILURE() << "no drawn box, no page rendered:\n" << result.output;
    return result;
  }
  const FigureBox& declared = *result.declared;
  const FigureBox& drawn = *result.drawn;
  EXPECT_GE(drawn.left, declared.left);
  EXPECT_GE(drawn.bottom, declared.bottom);
  EXPECT_LE(drawn.right, declared.right);
  EXPECT_LE(drawn.top, declared.top);
  if (options.slack >= 0.0) {
    EXPECT_LE(drawn.left - declared.left, options.slack) << "blank on the left";
    EXPECT_LE(drawn.bottom - declared.bottom, options.slack) << "blank below";
    EXPECT_LE(declared.right - drawn.right, options.slack) << "blank on the right";
    EXPECT_LE(declared.top - drawn.top, options.slack) << "blank above";
  }
  return result;
}
