#include "shell/main_menu.h"

#include <string>

#include "console/input.h"
#include "console/number_format.h"
#include "platform/terminal/terminal.h"
#include "shell/commands/commands.h"
#include "shell/explore/explore_command.h"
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

constexpr const char* kMenuLines[] = {
    "       1.  Get Page Parameters",
    "       2.  Get Model Parameters---Show the Pole-Zero Diagram",
    "       3.  Get the Data and Plot the Data",
    "       4.  Transform the Data",
    "       5.  Plot the Autocovariances",
    "       6.  Plot the Spectral Density Function",
    "       7.  Plot the Periodogram",
    "       8.  SAVE and EXIT",
    "       9.  Estimate, Check and Forecast a Model",
};

// The explore entry, the last of the menu, after the estimation entry.
constexpr std::int16_t kExploreEntry = 10;
constexpr std::int16_t kLastEntry = kExploreEntry;

// "      10.  Explore ...": the number right-aligned to end in the ninth column.
std::string exploreMenuLine() {
  return formatInteger(kExploreEntry, 8).str() +
         ".  Explore the Model: Roots, Cycles and Sampling Variability";
}

void showMainMenu() {
  clearScreen();
  writeLine();
  writeLine();
  writeLine("       TIME-SERIES ANALYSIS");
  for (const char* line : kMenuLines) {
    writeLine();
    writeLine(line);
  }
  writeLine();
  writeLine(exploreMenuLine());
  writeLine();
  writeLine("                      Select a number and press RETURN");
}

}  // namespace

void showIntroduction() {
  terminal().setBackground(1);
  clearScreen();
  for (const char* line : kIntroduction) writeLine(line);
  writeLine(std::string(61, ' ') + "<RETURN>");
  writeLine();
  terminal().readLine();
}

void runMainLoop(ProgramState& state) {
  do {
    showMainMenu();
    const std::int16_t choice = readIntegerInRange(1, kLastEntry);
    if (choice == kExploreEntry) {
      exploreModel(state);
      continue;
    }
    switch (choice) {
      case 1: setPageParameters(state.screenFrame, state.pageFrame, state.outputOptions); break;
      case 2: modelCommand(state); break;
      case 3: acquireData(state); break;
      case 4: transformData(state); break;
      case 5: plotAutocovariances(state); break;
      case 6: spectralDensityCommand(state); break;
      case 7: periodogramCommand(state); break;
      case 8: saveAndExit(state); break;
      case 9: estimateCheckForecast(state); break;
    }
  } while (!state.quitRequested);
}

int runProgram(std::int32_t chosenSeed) {
  showIntroduction();
  ProgramState state;
  state.random.chosenSeed = chosenSeed;
  ProgramState* previous = installProgramState(&state);
  try {
    runMainLoop(state);
  } catch (...) {
    installProgramState(previous);
    throw;
  }
  installProgramState(previous);
  terminal().setBackground(0);
  clearScreen();
  return 0;
}
