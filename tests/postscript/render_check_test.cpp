// The render check the figure tests share: that it passes a sound figure and
// reports each kind of fault it stands guard against.
#include "support/render_check.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "support/scratch_directory.h"

namespace {

// A stand-alone figure declaring the box 100 100 200 200 and stroking `path`.
std::string standAlone(const std::string& path) {
  return "%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox:100  100  200  200\n"
         "newpath " +
         path + " stroke\nshowpage\n";
}

// The failures the check reports on the figure at `path`, one a line.
std::string faultsOf(const std::string& path, const RenderCheckOptions& options) {
  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    expectRendersInsideItsBox(path, options);
  }
  std::string all;
  for (int i = 0; i < failures.size(); ++i) {
    all += failures.GetTestPartResult(i).message() + std::string("\n");
  }
  return all;
}

struct Case {
  const char* what;
  const char* name;
  std::string figure;
  RenderCheckOptions options;
  const char* fault;  // a part of the failure it gives; nullptr for none
};

TEST(RenderCheck, PassesASoundFigureAndReportsEachFault) {
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript missing: apt-get install ghostscript";
  const Case cases[] = {
      {"inside its box", "inside.ps", standAlone("110 110 moveto 190 190 lineto"), {}, nullptr},
      {"past the right side",
       "right.ps",
       standAlone("110 110 moveto 205 150 lineto"),
       {},
       "drawn.right"},
      {"past the bottom",
       "bottom.ps",
       standAlone("110 110 moveto 150 90 lineto"),
       {},
       "drawn.bottom"},
      {"past the left side",
       "left.ps",
       standAlone("110 110 moveto 95 150 lineto"),
       {},
       "drawn.left"},
      {"past the top", "top.ps", standAlone("110 110 moveto 150 210 lineto"), {}, "drawn.top"},
      // beyond the edge of a letter page, which must not hide it
      {"far past the top", "far.ps", standAlone("110 110 moveto 150 900 lineto"), {}, "drawn.top"},
      {"an error of the interpreter",
       "error.ps",
       standAlone("110 110 moveto nosuchoperator"),
       {},
       "Error"},
      {"no box declared",
       "unboxed.ps",
       "%!PS\nnewpath 110 110 moveto 150 150 lineto stroke\n"
       "showpage\n",
       {},
       "no %%BoundingBox"},
      // Ghostscript ends an EPS file with a page of its own, which here is blank
      {"nothing drawn",
       "blank.ps",
       "%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox:100  100  200  200\n",
       {},
       "drawn.left"},
      {"no page", "pageless.ps", "%!PS\n%%BoundingBox:100  100  200  200\n", {}, "no drawn box"},
      // what TeX places needs no box; only its \special is run, up to "showpage}"
      {"TeX-wrapped",
       "wrapped.tex",
       "\\special{postscript\nnewpath -50 -80 moveto 150 -20 lineto stroke\nshowpage}\n"
       "\\vskip 3cm\n",
       {.texWrapped = true},
       nullptr},
      {"TeX-wrapped with an error",
       "wrapped-error.tex",
       "\\special{postscript\nnewpath nosuchoperator\nshowpage}\n",
       {.texWrapped = true},
       "Error"},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.write(c.name, c.figure);
    const std::string faults = faultsOf(path, c.options);
    if (c.fault == nullptr) {
      EXPECT_EQ(faults, "");
    } else {
      EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }
  }
}

TEST(RenderCheck, GivesTheDeclaredAndTheDrawnBox) {
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript missing: apt-get install ghostscript";
  ScratchDirectory dir;
  const RenderedFigure rendered = expectRendersInsideItsBox(
      dir.write("figure.ps", standAlone("0.5 setlinewidth 120 130 moveto 180 170 lineto")));
  ASSERT_TRUE(rendered.declared && rendered.drawn);
  EXPECT_EQ(rendered.declared->left, 100);
  EXPECT_EQ(rendered.declared->bottom, 100);
  EXPECT_EQ(rendered.declared->right, 200);
  EXPECT_EQ(rendered.declared->top, 200);
  // the stroke's ends, widened by its half width of a quarter point at the most
  EXPECT_NEAR(rendered.drawn->left, 120, 0.3);
  EXPECT_NEAR(rendered.drawn->bottom, 130, 0.3);
  EXPECT_NEAR(rendered.drawn->right, 180, 0.3);
  EXPECT_NEAR(rendered.drawn->top, 170, 0.3);
}

}  // namespace
