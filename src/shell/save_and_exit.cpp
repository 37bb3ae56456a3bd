/*
 * Shows a submenu of four choices and carries out one of them, after which the function returns
 * normally. Choice 4 saves nothing by itself and does not end the process here: it only sets
 * quitRequested in the state that programState() gives.
 */
#include "shell/save_and_exit.h"

#include "console/input.h"
#include "shell/commands.h"
#include "series/series_file.h"

void saveAndExit(SeriesInfo& series, SeriesValues& values, ArmaModel& model) {
  clearScreen();
  writeLine();
  writeLine("    SAVE AND EXIT");
  writeLine();
  writeLine("      1. SAVE ARMA Parameters");
  writeLine();
  writeLine("      2. SAVE the Data");
  writeLine();
  writeLine("      3. RETURN to the Main Menu");
  writeLine();
  writeLine("      4. EXIT the Program");
  writeLine();
  writeLine("                      Select a number and press RETURN");
  switch (readIntegerInRange(1, 4)) {
    case 1: saveParameters(model); break;
    case 2: saveDataSeries(series, values); break;
    case 3: break;
    case 4: programState().quitRequested = true; break;
  }
}
