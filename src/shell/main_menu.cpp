/*
 * Runs the program from introduction to exit. The introduction waits for a line of input, then one
 * ProgramState is created, given its seed and conventions, and passed by reference through the
 * menu loop to the chosen command. The commands share their results through that state, and the
 * loop ends when quitRequested is set in it.
 */
#include "shell/main_menu.h"

#include <memory>
#include <string_view>

#include "console/input.h"
#include "platform/terminal/terminal.h"
#include "shell/commands/commands.h"
#include "shell/estimation/estimation_command.h"
#include "shell/explore/explore_command.h"
#include "shell/base/menu.h"
#include "shell/base/page_parameters.h"

namespace {

constexpr const char* kIntroduction[] = {
    "",
    "       TIME-SERIES ANALYSIS: VARELO PROGRAM",
    "",
    "       This  program demonstrates alternative  ways of characterising",
    "       a stationary stochastic process. On the one hand are the time-",
    "       domain  characterisations that depend upon the autocorrelation",
    "       and partial autocorrelation  functions. These functions convey",
    "       the same information in  different forms. On the other hand is",
    "       the frequency-domain characterisation which is provided by the",
    "       spectral  density function. This conveys  the same information",
    "       as the autocorrelation functions.",
    "",
    "       The program first asks the user to specify the parameters of a",
    "       stationary autoregressive moving-average model. It proceeds to",
    "       generate the  corresponding autocorrelation  functions and the",
    "       spectral density function. The program also generates a pseudo",
    "       random  sequence  from  which  the  empirical  autocorrelation",
    "       functions can  be calculated and compared to their theoretical",
    "       counterparts.",
};

// Adapts setPageParameters to the form the menu entries need, a function of the state alone, by
// picking out the two frames and the output options.
void pageParametersCommand(ProgramState& state) {
  setPageParameters(state.screenFrame, state.pageFrame, state.outputOptions);
}

constexpr std::string_view kHeading[] = {"", "", "       TIME-SERIES ANALYSIS"};

// The explore entry comes last, after the estimation entry.
constexpr MenuEntry kEntries[] = {
    {"Get Page Parameters", pageParametersCommand},
    {"Get Model Parameters---Show the Pole-Zero Diagram", modelCommand},
    {"Get the Data and Plot the Data", acquireData},
    {"Transform the Data", transformData},
    {"Plot the Autocovariances", plotAutocovariances},
    {"Plot the Spectral Density Function", spectralDensityCommand},
    {"Plot the Periodogram", periodogramCommand},
    {"SAVE and EXIT", saveAndExit},
    {"Estimate, Check and Forecast a Model", estimateCheckForecast},
    {"Explore the Model: Roots, Cycles and Sampling Variability", exploreModel},
};

constexpr Menu kMainMenu{kHeading, kEntries};

}  // namespace

void showIntroduction() {
  terminal().setBackground(1);
  clearScreen();
  for (const char* line : kIntroduction) writeLine(line);
  writeReturnMark(61);
  writeLine();
  // The text of the line is dropped; the read only holds the introduction on the screen until the
  // user presses RETURN, before the menu replaces it.
  terminal().readLine();
}

void runMainLoop(ProgramState& state) {
  // The menu is shown at least once, and the flag is tested only after runMenu returns, so a
  // command that sets quitRequested still finishes its own work.
  do {
    runMenu(kMainMenu, state);
  } while (!state.quitRequested);
}

int runProgram(std::int32_t chosenSeed, Conventions conventions) {
  showIntroduction();
  // The state holds several series of kMaxPoints values (a third of a MiB): it lives
  // on the heap, so that the stack of the commands stays as small as their own work.
  const auto state = std::make_unique<ProgramState>();
  // The seed and the conventions go in before the loop starts, since the commands see nothing but
  // the state.
  state->random.chosenSeed = chosenSeed;
  state->conventions = conventions;
  runMainLoop(*state);
  // Undoes the background 1 set by showIntroduction, in the same order: first the background, then
  // the clear.
  terminal().setBackground(0);
  clearScreen();
  return 0;
}
