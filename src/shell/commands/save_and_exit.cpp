/*
 * Shows the save and exit menu and writes a model in two forms: a readable text file of
 * coefficients and roots, and beside it a CSV model file that can be read back. The text file is
 * committed first, because the CSV is named after its target and is left out when the text file
 * was abandoned. Leaving the program is only a flag set here; that choice saves nothing on the way
 * out.
 */
#include "shell/commands/save_and_exit.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "analysis/model_file.h"
#include "console/input.h"
#include "console/number_format.h"
#include "platform/files/output_file.h"
#include "shell/commands/data_files.h"
#include "shell/base/file_names.h"
#include "shell/commands/commands.h"

namespace {

// One operator's section of the results file: its coefficients, its roots in
// Cartesian form, then in polar form (argument in degrees). The coefficient,
// root-list and polar names differ between the operators ("pole" but "zeros").
struct OperatorNames {
  std::string_view title;        // "Autoregressive"
  std::string_view coefficient;  // "alpha"
  std::string_view root;         // "pole"
  std::string_view polar;        // "pole"
};

// Coefficients run from 0 to order but roots from 1 to order, so element 0 of the root lists is
// not printed: order 2 gives three coefficients and two roots. The lists are indexed without a
// check here, so order must stay within their size, for which saveParameters clamps it.
void writeOperatorSection(std::ostream& out, const OperatorNames& names, int order,
                          const CoefficientVector& coefficients, const RootList& roots,
                          const PolarRootList& polarRoots) {
  out << '\n' << "    The " << names.title << " Parameters" << '\n' << '\n';
  for (int i = 0; i <= order; ++i) {
    out << "      " << names.coefficient << '[' << i << "] =" << FixedField{coefficients[i], 6, 4}
        << '\n';
  }
  out << '\n' << "    The " << names.title << " Roots" << '\n' << '\n';
  for (int i = 1; i <= order; ++i) {
    out << "      " << names.root << '[' << i << "].re = " << FixedField{roots[i].re, 5, 5}
        << "   " << names.root << '[' << i << "].im = " << FixedField{roots[i].im, 5, 5} << '\n';
  }
  out << '\n';
  for (int i = 1; i <= order; ++i) {
    out << "      " << names.polar << '(' << i << ").modu = "
        << FixedField{polarRoots[i].modulus, 8, 4} << '\n';
    out << "      " << names.polar << '(' << i << ").argu = "
        << FixedField{polarRoots[i].argument, 8, 4} << '\n';
    out << '\n';
  }
}

}  // namespace

void saveParameters(const ArmaModel& model, const FitStatistics* fit) {
  clearScreen();
  if (!model.specified) {
    soundAlert();
    writeLine();
    writeLine();
    writeLine("    There are no parameters to save!");
    writeLine();
    waitForReturn(50);
    return;
  }
  const Text name = askFileName("Name the File for the Results");
  if (name.empty()) return;

  OutputFile file(name);
  std::ostream& out = file.stream();
  // An order below 0 counts as 0 and one above kMaxRoots is cut to it, which bounds the loops over
  // the root lists. With order 0 the operator gets no section, not even its coefficient of index
  // 0.
  const int p = std::clamp<int>(model.p, 0, kMaxRoots);
  const int q = std::clamp<int>(model.q, 0, kMaxRoots);
  out << '\n' << "    THE PARAMETERS OF THE SPECIFIED MODEL" << '\n';
  if (p > 0) {
    writeOperatorSection(out, {"Autoregressive", "alpha", "pole", "pole"}, p, model.alpha,
                         model.poles, model.polarPoles);
  }
  out << '\n';
  if (q > 0) {
    writeOperatorSection(out, {"Moving-Average", "mu", "zeros", "zero"}, q, model.mu,
                         model.zeros, model.polarZeros);
  }
  file.commit();
  if (file.abandoned()) return;
  // the same model at full precision, for "Read a Model from a File"
  std::ostringstream csv;
  // Takes the model itself and not the clamped p and q; a null fit is passed on as it is.
  writeModelFile(csv, model, fit);
  writeBeside(file.targetName(), csv.str());
}

void saveAndExit(ProgramState& state) {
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
    case 1: saveParameters(state.model, currentFitStatistics(state.estimation, state.model)); break;
    case 2: saveDataSeries(state.series, state.values); break;
    case 3: break;
    case 4: state.quitRequested = true; break;
  }
}
