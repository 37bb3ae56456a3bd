// Moving the roots from a file: the keys of each line, the status written after it,
// the model kept as if typed in polar form or left as it was, and the four views
// drawn anew at every key with the selected root marked.
#include "shell/explore/move_roots_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "analysis/spectral_density.h"
#include "analysis/theoretical_correlations.h"
#include "model/polynomial_roots.h"
#include "platform/graphics/graphics.h"
#include "shell/commands/model_dialogue.h"
#include "shell/shared_dialogues.h"
#include "support/console_fixture.h"
#include "support/graph_fixture.h"

namespace {

// The model dialogue's answers for an AR(2) of one pair typed in polar form, and its
// four pauses.
std::string typedPairAnswers(double argument, double modulus) {
  return "y\ny\n2\n1\n" + std::to_string(argument) + "\n" + std::to_string(modulus) +
         "\n\n\nn\n\n";
}

ArmaModel typedModel(const std::string& answers) {
  ScriptedConsole console(answers);
  specifyModel(console.state().model);
  EXPECT_EQ(console.unreadInput(), "");
  return console.state().model;
}

const std::string kKeyList =
    "     One line of keys at a time; an empty line keeps the model:\n"
    "     t T               the next or the previous pole or zero\n"
    "     > <  ) (          its argument up or down by 1 degree, by 10\n"
    "     ^ v  A V          its modulus up or down by 0.01, by 0.1\n"
    "     c                 a real root into a pair at 30 degrees, a pair into\n"
    "                       one real root, at the same modulus\n"
    "     p z               a real pole or zero at 0.5\n"
    "     x                 the selected root (or pair) removed\n"
    "     q                 leave, the model as it was\n"
    "\n"
    "    How Many Lagged AutoCovariances?\n"
    "\n";

class MoveRootsTest : public HeadlessGraphTest {};

TEST_F(MoveRootsTest, KeysFromAFileMoveAPoleToWhereItWouldBeTyped) {
  const ArmaModel start = typedModel(typedPairAnswers(30, 0.5));
  const ArmaModel typed = typedModel(typedPairAnswers(60, 0.9));
  // 40 steps of 0.01 and 30 of a degree, over three lines; then RETURN and the pause
  ScriptedConsole console("10\n" + std::string(20, '^') + "\n" + std::string(20, '^') +
                          ")))\n<<<<<<<<<<>>>>>>>>>>\n\n\n");
  console.state().model = start;
  givePageParameters(console.state(), false);
  moveRootsCommand(console.state());
  EXPECT_EQ(console.unreadInput(), "");
  const ArmaModel& kept = console.state().model;
  EXPECT_EQ(kept.p, 2);
  EXPECT_EQ(kept.q, 0);
  EXPECT_EQ(kept.arPairs, 1);
  EXPECT_EQ(kept.poleForm, OperatorForm::polarRoots);
  EXPECT_EQ(kept.polarPoles, typed.polarPoles);
  EXPECT_EQ(kept.poles, typed.poles);
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(kept.alpha[i], typed.alpha[i]) << i;
  EXPECT_EQ(kept.mu[0], 1.0);
  TheoreticalCorrelations a, b;
  ASSERT_EQ(theoreticalCorrelations(kept, 50, a), CorrelationVerdict::held);
  ASSERT_EQ(theoreticalCorrelations(typed, 50, b), CorrelationVerdict::held);
  EXPECT_EQ(a.rho, b.rho);
  EXPECT_EQ(a.pc, b.pc);
  PlotFrame frame;
  frame.right = 510;
  SpectralOrdinates f{}, g{};
  SeriesInfo fr, gr;
  spectralDensityCurve(spectralModelOf(kept), f, frame, fr);
  spectralDensityCurve(spectralModelOf(typed), g, frame, gr);
  EXPECT_EQ(f, g);

  const std::string status0 =
      "    alpha(L) = 1 -0.866L +0.25L^2\n"
      "    mu(L) = 1\n"
      "    Pole 1 of 1: modulus 0.5000, argument +-30.00 degrees, period 12.00 steps, "
      "half-life 1.00 steps\n";
  const std::string status1 =
      "    alpha(L) = 1 -1.212L +0.49L^2\n"
      "    mu(L) = 1\n"
      "    Pole 1 of 1: modulus 0.7000, argument +-30.00 degrees, period 12.00 steps, "
      "half-life 1.94 steps\n";
  const std::string status2 =
      "    alpha(L) = 1 -0.9L +0.81L^2\n"
      "    mu(L) = 1\n"
      "    Pole 1 of 1: modulus 0.9000, argument +-60.00 degrees, period 6.00 steps, "
      "half-life 6.58 steps\n";
  // the echo of the dialogue as if 0.9 at 60 degrees had been typed, then one pause
  const std::string echo =
      "\n"
      "    rho(1) =   0.9000\n"
      "    theta(1) =  60.0000\n"
      "\n"
      "    rho(2) =   0.9000\n"
      "    theta(2) = -60.0000\n"
      "\n"
      "\n"
      "\n"
      "    root(1).re =   0.4500\n"
      "    root(1).im =   0.7794\n"
      "\n"
      "    root(2).re =   0.4500\n"
      "    root(2).im =  -0.7794\n"
      "\n"
      "\n"
      "    Denominator Coefficients\n"
      "\n"
      "    alpha(0) =   1.0000\n"
      "    alpha(1) =  -0.9000\n"
      "    alpha(2) =   0.8100\n"
      "\n"
      "    Denominator Cartesian Roots\n"
      "\n"
      "    root[1].re =   0.4500    root[1].im =   0.7794\n"
      "    root[2].re =   0.4500    root[2].im =  -0.7794\n"
      "\n"
      "    Denominator Polar Roots\n"
      "\n"
      "    polar[1].modu =   0.9000    pole[1].argu =  60.0000\n"
      "    polar[2].modu =   0.9000    pole[2].argu = -60.0000\n"
      "\n"
      "<RETURN>\n";
  EXPECT_EQ(console.transcript(), dialogue::title("MOVE THE ROOTS") + kKeyList + status0 +
                                      status1 + status2 + status2 + "\f" + echo);
}

TEST_F(MoveRootsTest, EscapeLeavesTheModelAsItWas) {
  const ArmaModel start = typedModel(typedPairAnswers(30, 0.5));
  // q ends the keys in the middle of a line; what follows it is not read as keys
  ScriptedConsole console("5\nAAxp>q^^^\n");
  console.state().model = start;
  console.state().series.simulated = true;
  givePageParameters(console.state(), false);
  moveRootsCommand(console.state());
  EXPECT_EQ(console.unreadInput(), "");
  EXPECT_EQ(console.state().model, start);
  EXPECT_TRUE(console.state().series.simulated);
  const std::string t = console.transcript();
  EXPECT_EQ(t.substr(t.size() - 1), "\f");
  EXPECT_EQ(t.find("rho(1)"), std::string::npos);
}

TEST_F(MoveRootsTest, WhatAKeyCouldNotDoIsSaidOnceForItsLine) {
  const ArmaModel start = typedModel(typedPairAnswers(30, 0.9));
  ScriptedConsole console("5\nAAAA\nvw>\ntcc\nxx\nq\n");
  console.state().model = start;
  givePageParameters(console.state(), false);
  moveRootsCommand(console.state());
  const std::string t = console.transcript();
  const std::string held = "    The pole is held inside the unit circle (modulus at most 0.995)\n";
  const std::string afterHold =
      held +
      "    alpha(L) = 1 -1.723L +0.99L^2\n"
      "    mu(L) = 1\n"
      "    Pole 1 of 1: modulus 0.9950, argument +-30.00 degrees, period 12.00 steps, "
      "half-life 138.28 steps\n";
  EXPECT_NE(t.find(afterHold), std::string::npos);
  EXPECT_EQ(t.find(held), t.rfind(held));  // once, for four keys
  // an unknown key is said and the others of its line still act
  EXPECT_NE(t.find("    Not a key here: see the list of keys\n"
                   "    alpha(L) = 1 -1.689L +0.9702L^2\n"
                   "    mu(L) = 1\n"
                   "    Pole 1 of 1: modulus 0.9850, argument +-31.00 degrees"),
            std::string::npos);
  // t then c twice: the pair one real root and a pair again
  EXPECT_NE(t.find("    alpha(L) = 1 -1.706L +0.9702L^2\n"
                   "    mu(L) = 1\n"
                   "    Pole 1 of 1: modulus 0.9850, argument +-30.00 degrees"),
            std::string::npos);
  // x twice: the second finds nothing to remove
  EXPECT_NE(t.find("    No root is selected: p or z adds one\n"
                   "    alpha(L) = 1\n"
                   "    mu(L) = 1\n"
                   "    No pole or zero: p or z adds one\n"),
            std::string::npos);
  EXPECT_EQ(console.state().model, start);
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(MoveRootsTest, EveryKeyRedrawsTheFourViewsWithTheSelectedRootMarked) {
  const ArmaModel start = typedModel(typedPairAnswers(30, 0.5));
  ScriptedConsole console("10\n^>pzt\nq\n");
  console.state().model = start;
  givePageParameters(console.state(), false);
  startRecording();
  moveRootsCommand(console.state());
  const std::string calls = recordedCalls();
  // the first picture and one for each of the five keys and for q
  for (const char* title : {"OutText(\"ACF\")", "OutText(\"PACF\")",
                            "OutText(\"Spectral density\")", "OutText(\"Poles x, zeros o\")"}) {
    EXPECT_EQ(count(calls, title), 7) << title;
  }
  // each picture drawn on a cleared canvas, and the window cleared once on opening
  EXPECT_EQ(count(calls, "ClearDevice()"), 8);
  // the selected root: the pair's two members, then the added pole, then the zero
  // (t from the zero round to the first pole again)
  std::vector<std::string> marked;
  const std::regex mark(R"re(MarkPoint\((\d+),(\d+),"([XO])"\))re");
  for (std::sregex_iterator i(calls.begin(), calls.end(), mark), end; i != end; ++i) {
    marked.push_back((*i)[1].str() + "," + (*i)[2].str() + (*i)[3].str());
  }
  // the pole-zero panel: centre (500, 314), 56 pixels to one unit of modulus
  const auto at = [](double modulus, double degrees) {
    const Complex z = cartesianOfPolar(PolarRoot{degrees, modulus});
    return std::to_string(500 + std::lround(56 * z.re)) + "," +
           std::to_string(314 - std::lround(56 * z.im));
  };
  const std::vector<std::string> expected = {
      at(0.5, 30) + "X",  at(0.5, -30) + "X",  // the first picture
      at(0.51, 30) + "X", at(0.51, -30) + "X",  // ^
      at(0.51, 31) + "X", at(0.51, -31) + "X",  // >
      at(0.5, 0) + "X",                         // p
      at(0.5, 0) + "O",                         // z
      at(0.51, 31) + "X", at(0.51, -31) + "X",  // t
      at(0.51, 31) + "X", at(0.51, -31) + "X",  // q
  };
  EXPECT_EQ(marked, expected);
  // the status under the panels, in the window's 80 columns
  EXPECT_NE(calls.find("OutText(\"alpha(L) = 1 -1.374L +0.6973L^2 -0.13"), std::string::npos);
  EXPECT_NE(calls.find("OutText(\"mu(L) = 1 -0.5L\")"), std::string::npos);
  EXPECT_NE(calls.find("OutText(\"Pole 1 of 2: modulus 0.5100, argument +-31.00, period 11.61, "
                       "half-life 1.03\")"),
            std::string::npos);
}

TEST_F(MoveRootsTest, TheWindowCutsLongOperatorsAndTheConsoleWritesThemWhole) {
  // twenty real poles at 0.5: (1 - 0.5L)^20
  ScriptedConsole console("1\n" + std::string(20, 'p') + "\nq\n");
  giveModel(console.state(), {1.0}, {1.0});
  givePageParameters(console.state(), false);
  startRecording();
  moveRootsCommand(console.state());
  const std::string t = console.transcript();
  EXPECT_NE(t.find("    alpha(L) = 1 -10L +47.5L^2 -142.5L^3 +302.8L^4 -484.5L^5 +605.6L^6\n"
                   "         -605.6L^7 +492.1L^8 -328L^9 +180.4L^10 -82.01L^11 +30.75L^12\n"
                   "         -9.463L^13 +2.366L^14 -0.4731L^15 +7.393e-2L^16 -8.698e-3L^17\n"
                   "         +7.248e-4L^18 -3.815e-5L^19 +9.537e-7L^20\n"
                   "    mu(L) = 1\n"
                   "    Pole 20 of 20: modulus 0.5000, argument 0.00 degrees, no period, "
                   "half-life 1.00 steps\n"),
            std::string::npos)
      << t;
  const std::string calls = recordedCalls();
  EXPECT_NE(calls.find("OutText(\"alpha(L) = 1 -10L +47.5L^2 -142.5L^3 +302.8L^4 -484.5L^5 "
                       "+605.6L^6 -605.6L^7 ...\")"),
            std::string::npos);
}

}  // namespace
