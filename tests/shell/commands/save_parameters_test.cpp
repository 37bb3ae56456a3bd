/*
 * Checks the listing written when a model's parameters are saved, and what is left behind when
 * saving is refused or fails. The successful saves mostly go through one helper, which scripts the
 * file name as console input, runs the save and returns the file as lines to compare with a
 * complete expected listing. Coefficients, roots and polar roots are filled in by hand in each
 * model, so they have to agree with each other. Failed writes are expected to surface as a
 * ProgramExit that carries a status and the file name, with the directory checked afterwards for
 * leftovers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/program_exit.h"
#include "shell/shared_dialogues.h"
#include "shell/commands/commands.h"
#include "shell/commands/save_and_exit.h"
#include "support/console_fixture.h"
#include "support/scratch_directory.h"

namespace {

const std::string kPrompt = dialogue::kResultsFileQuestion;

// Saves the model's parameters under `path`; returns the file's lines, the last
// of them ended like every other.
std::vector<std::string> savedLines(const ArmaModel& model, const std::string& path) {
  // The path answers the one question asked. The prompt alone in the transcript and no unread
  // input show that a successful save asks and prints nothing else.
  ScriptedConsole console(path + "\n");
  saveParameters(model);
  EXPECT_EQ(console.transcript(), kPrompt);
  EXPECT_EQ(console.unreadInput(), "");
  const std::string text = readWholeFile(path);
  EXPECT_TRUE(text.ends_with('\n')) << text;
  return linesOf(text);
}

// Sets the orders and the leading coefficients of 1; the caller fills in the other coefficients
// and the roots from index 1. Orders 0 and 0 need nothing more and stand for white noise.
ArmaModel specified(int p, int q) {
  ArmaModel m;
  m.unspecified = false;
  m.specified = true;
  m.p = static_cast<std::int16_t>(p);
  m.q = static_cast<std::int16_t>(q);
  m.alpha[0] = 1.0;
  m.mu[0] = 1.0;
  return m;
}

TEST(SaveParameters, AutoregressiveModelOfOrderOne) {
  ScratchDirectory dir;
  ArmaModel model = specified(1, 0);
  model.alpha[1] = -0.5;
  model.poles[1] = {0.5, 0.0};
  // Polar roots hold the argument in degrees first and the modulus second, the reverse of the
  // order in which the listing prints them.
  model.polarPoles[1] = {0.0, 0.5};
  const std::vector<std::string> expected = {
      "",
      "    THE PARAMETERS OF THE SPECIFIED MODEL",
      "",
      "    The Autoregressive Parameters",
      "",
      "      alpha[0] =1.0000",
      "      alpha[1] =-0.5000",
      "",
      "    The Autoregressive Roots",
      "",
      "      pole[1].re = 0.50000   pole[1].im = 0.00000",
      "",
      "      pole(1).modu =   0.5000",
      "      pole(1).argu =   0.0000",
      "",
      "",
  };
  EXPECT_EQ(savedLines(model, dir.path("ar1.txt")), expected);
}

// The moving-average section opens with a blank line of its own, so two blanks follow the title
// here.
TEST(SaveParameters, PureMovingAverageModelHasNoAutoregressiveSection) {
  ScratchDirectory dir;
  ArmaModel model = specified(0, 1);
  model.mu[1] = 0.6;
  model.zeros[1] = {-0.6, 0.0};
  // A negative real root has argument 180: -0.6 becomes modulus 0.6 at 180 degrees.
  model.polarZeros[1] = {180.0, 0.6};
  const std::vector<std::string> expected = {
      "",
      "    THE PARAMETERS OF THE SPECIFIED MODEL",
      "",
      "",
      "    The Moving-Average Parameters",
      "",
      "      mu[0] =1.0000",
      "      mu[1] =0.6000",
      "",
      "    The Moving-Average Roots",
      "",
      "      zeros[1].re = -0.60000   zeros[1].im = 0.00000",
      "",
      "      zero(1).modu =   0.6000",
      "      zero(1).argu = 180.0000",
      "",
  };
  EXPECT_EQ(savedLines(model, dir.path("ma1.txt")), expected);
}

TEST(SaveParameters, WhiteNoiseGivesTheTitleAlone) {
  ScratchDirectory dir;
  const std::vector<std::string> expected = {"", "    THE PARAMETERS OF THE SPECIFIED MODEL", ""};
  EXPECT_EQ(savedLines(specified(0, 0), dir.path("noise.txt")), expected);
}

TEST(SaveParameters, MixedModelWritesBothSectionsInOrder) {
  ScratchDirectory dir;
  // alpha(z) = z^2 - 0.6 z + 0.25: poles 0.3 +- 0.4i; mu(z) = z^2 + 1.3 z + 0.4: zeros -0.5, -0.8.
  ArmaModel model = specified(2, 2);
  model.alpha[1] = -0.6;
  model.alpha[2] = 0.25;
  model.poles[1] = {0.3, 0.4};
  model.poles[2] = {0.3, -0.4};
  // The modulus is sqrt(0.09 + 0.16) = 0.5 and the angle atan(0.4 / 0.3) = 53.1301 degrees,
  // negated for the conjugate.
  model.polarPoles[1] = {53.13010235415598, 0.5};
  model.polarPoles[2] = {-53.13010235415598, 0.5};
  model.mu[1] = 1.3;
  model.mu[2] = 0.4;
  model.zeros[1] = {-0.5, 0.0};
  model.zeros[2] = {-0.8, 0.0};
  model.polarZeros[1] = {180.0, 0.5};
  model.polarZeros[2] = {180.0, 0.8};
  // Three blanks part the sections: one after the last pole, one closing the autoregressive part
  // and one opening the moving-average part.
  const std::vector<std::string> expected = {
      "",
      "    THE PARAMETERS OF THE SPECIFIED MODEL",
      "",
      "    The Autoregressive Parameters",
      "",
      "      alpha[0] =1.0000",
      "      alpha[1] =-0.6000",
      "      alpha[2] =0.2500",
      "",
      "    The Autoregressive Roots",
      "",
      "      pole[1].re = 0.30000   pole[1].im = 0.40000",
      "      pole[2].re = 0.30000   pole[2].im = -0.40000",
      "",
      "      pole(1).modu =   0.5000",
      "      pole(1).argu =  53.1301",
      "",
      "      pole(2).modu =   0.5000",
      "      pole(2).argu = -53.1301",
      "",
      "",
      "",
      "    The Moving-Average Parameters",
      "",
      "      mu[0] =1.0000",
      "      mu[1] =1.3000",
      "      mu[2] =0.4000",
      "",
      "    The Moving-Average Roots",
      "",
      "      zeros[1].re = -0.50000   zeros[1].im = 0.00000",
      "      zeros[2].re = -0.80000   zeros[2].im = 0.00000",
      "",
      "      zero(1).modu =   0.5000",
      "      zero(1).argu = 180.0000",
      "",
      "      zero(2).modu =   0.8000",
      "      zero(2).argu = 180.0000",
      "",
  };
  EXPECT_EQ(savedLines(model, dir.path("arma22.txt")), expected);
}

// The single newline answers the pause; no file name is asked for.
TEST(SaveParameters, UnspecifiedModelIsRefused) {
  ScriptedConsole console("\n");
  saveParameters(ArmaModel{});
  EXPECT_EQ(console.transcript(),
            "\f\a\n\n    There are no parameters to save!\n\n" + dialogue::pause(50));
  EXPECT_EQ(console.unreadInput(), "");
}

// The first target lies in a directory that does not exist; the second is the Linux device whose
// writes fail as on a full disk.
TEST(SaveParameters, FileThatCannotBeWrittenEndsTheRunNamingIt) {
  ScratchDirectory dir;
  for (const std::string& target :
       {dir.path("no/such/directory/results.txt"), std::string("/dev/full")}) {
    SCOPED_TRACE(target);
    ScriptedConsole console(target + "\n");
    try {
      saveParameters(specified(0, 0));
      ADD_FAILURE() << "saving did not fail";
    } catch (const ProgramExit& end) {
      EXPECT_EQ(end.status(), kExitFileFailure);
      EXPECT_NE(std::string(end.what()).find(target), std::string::npos) << end.what();
    }
  }
  EXPECT_TRUE(dir.entries().empty());
}

TEST(SaveParameters, FailedSaveLeavesTheOlderFileAsItWas) {
  ScratchDirectory dir;
  const std::string target = dir.write("results.txt", "older results\n");
  ArmaModel model = specified(1, 0);
  model.alpha[1] = -0.5;
  ScriptedConsole console(target + "\n");
  {
    // The first blank line and the title already take 42 characters, so the listing cannot fit in
    // 40. The inner block ends the limit's lifetime before the files are checked.
    const FileSizeLimit limit(40);
    try {
      saveParameters(model);
      ADD_FAILURE() << "saving did not fail";
    } catch (const ProgramExit& end) {
      EXPECT_EQ(end.status(), kExitFileFailure);
      EXPECT_NE(std::string(end.what()).find(target), std::string::npos) << end.what();
    }
  }
  EXPECT_EQ(readWholeFile(target), "older results\n");
  // The older file must also be the only entry, so a partly written file left beside it would fail
  // here.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"results.txt"});
}

// The 1 picks saving the parameters and the next line names the file.
TEST(SaveAndExit, SavingParametersReturnsWithoutEndingTheRun) {
  ScratchDirectory dir;
  const std::string path = dir.path("results.txt");
  ScriptedConsole console("1\n" + path + "\n");
  ProgramState& state = console.state();
  state.model = specified(0, 0);
  saveAndExit(state);
  EXPECT_FALSE(state.quitRequested);
  EXPECT_EQ(readWholeFile(path), "\n    THE PARAMETERS OF THE SPECIFIED MODEL\n\n");
  EXPECT_EQ(console.unreadInput(), "");
}

}  // namespace
