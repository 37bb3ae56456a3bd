// The program run where the optimiser of the maximum-likelihood fits cannot be
// loaded: the fit, the comparison of orders and the cloud of fitted roots each say
// so, with the loader's reason, and the autoregressions, which need no optimiser,
// are still fitted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace {

const std::string kPause(64, ' ');

TEST(MissingOptimiser, EveryMaximumLikelihoodFitSaysTheLibraryAndWhy) {
  ScratchDirectory dir;
  dir.write("x.txt", readWholeFile(std::string(VARELO_SOURCE_DIR) +
                                   "/tests/analysis/data/estimation/series/lynx.txt"));
  std::filesystem::create_directory(dir / "not-a-library");
  const std::string notALibrary = dir.write("not-a-library/libnlopt.so.0", "not a library\n");
  const struct {
    const char* name;
    std::string folder, reason;
  } cases[] = {
      // a library of NLopt's name without its functions (tests/CMakeLists.txt)
      {"unusable", VARELO_UNUSABLE_NLOPT_DIR, "libnlopt.so.0: no function nlopt_create"},
      // a file of NLopt's name that is no library at all, as the loader says
      {"not a library", dir.path("not-a-library"), notALibrary + ": file too short"},
  };
  // page parameters without PostScript, a model by its roots (ARMA(2, 1)), explore
  // item 4 with 40 samples of 200; then the estimation entry, which reads the
  // series, a Yule-Walker AR(2) declined, an ARMA(1, 1), the orders up to (1, 1),
  // and the exit
  const std::string input =
      "\n1\nn\n10\n5\n2\ny\ny\n2\n1\n45\n0.848528137423857\n\n\ny\nn\ny\n1\n-0.4\n\n\n\n\n\n\n"
      "10\n4\n200\n40\n\n6\n"
      "9\n1\nx.txt\n\n\n1\n2\nn\n3\n1\n1\n\n4\n1\n1\n\n7\n8\n4\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    const std::string folder = c.folder;
    options.beforeExec = [folder] { setenv("LD_LIBRARY_PATH", folder.c_str(), 1); };
    const ProgramRun run = runProgram(VARELO_BINARY, input, dir.path(""), 60, options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::string said = "     the optimisation library could not be loaded: " + c.reason + "\n";
    EXPECT_NE(run.out.find("     Fitting the models, a moment please.\n" + said +
                           "     No sample could be fitted, and there are no fitted roots to "
                           "draw.\n\n  " + kPause + "<RETURN>\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("    What is the moving-average order q?\n\n" + said +
                           "     The model is unchanged.\n\n" + kPause + "<RETURN>\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("    What is the largest moving-average order Q?\n\n"
                           "     Fitting the models, a moment please.\n\n" + said +
                           "     The model is unchanged.\n\n" + kPause + "<RETURN>\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("     The fitted autoregression of order 2,\n"), std::string::npos);
    EXPECT_EQ(run.out.find("did not converge"), std::string::npos);
    EXPECT_EQ(run.out.find("AIC            ="), std::string::npos);
  }
}

}  // namespace
