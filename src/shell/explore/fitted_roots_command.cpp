#include "shell/explore/fitted_roots_command.h"

#include <string>

#include "analysis/arma_fit.h"
#include "captions/captions.h"
#include "console/input.h"
#include "console/number_format.h"
#include "postscript/pole_zero_document.h"
#include "screen/pole_zero.h"
#include "screen/root_cloud.h"
#include "shell/explore/explore_command.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/page_parameters.h"
#include "shell/explore/sampling_variability_command.h"

namespace {

constexpr int kPauseBlanks = 66;

void refuseWithPause(const char* first, const std::string& second) {
  soundAlert();
  writeLine(first);
  writeLine(second);
  writeLine();
  waitForReturn(kPauseBlanks);
}

}  // namespace

void writeCloudSummary(const FittedRootCloud& cloud, int samples, int n, int p, int q) {
  if (cloud.tried < samples) {
    writeLine("     The fits took all the time this item allows after " + std::to_string(cloud.tried) +
              " of the " + std::to_string(samples) + " samples;");
    writeLine("     fewer samples, shorter ones or lower orders fit them all.");
  }
  writeLine("     Of the " + std::to_string(cloud.tried) + " samples of " + std::to_string(n) + ", " +
            std::to_string(cloud.fitted) + " were fitted as ARMA(" + std::to_string(p) + ", " +
            std::to_string(q) + ") models by maximum likelihood.");
  if (cloud.failed > 0) {
    writeLine("     " + std::to_string(cloud.failed) +
              (cloud.failed == 1 ? " sample could not be fitted and is" :
                                   " samples could not be fitted and are") +
              " left out.");
  }
}

void fittedRootsVariabilityCommand(ProgramState& state) {
  ensureModel(state);
  ensurePageParameters(state);
  const ArmaModel& model = state.model;
  writeExploreTitle("    SAMPLING VARIABILITY OF THE FITTED ROOTS");
  const int p = model.p < 0 ? 0 : model.p;
  const int q = model.q < 0 ? 0 : model.q;
  if (p == 0 && q == 0) {
    refuseWithPause("     The model is white noise: it has no autoregressive and no moving-average",
                    "     part, and so no roots to fit.");
    return;
  }
  if (p + q > kMaxArmaFitOrder) {
    refuseWithPause("     The fit takes at most 10 coefficients in all, and this model has",
                    "     p + q = " + std::to_string(p + q) + ".");
    return;
  }
  std::int16_t n = 0, samples = 0;
  askSampleSizes(n, samples);
  writeLine("     Fitting the models, a moment please.");
  FittedRootCloud cloud;
  sampleFittedRoots(model, n, samples, state.random, cloud);
  writeCloudSummary(cloud, samples, n, p, q);
  writeLine();
  if (cloud.fitted == 0) {
    soundAlert();
    writeLine("     No sample could be fitted, and there are no fitted roots to draw.");
    writeLine();
    waitForReturn(kPauseBlanks);
    return;
  }
  waitForReturn(kPauseBlanks);

  Text caption = poleZeroCaption(model);
  caption += " with the roots fitted to ";
  caption += intToText(static_cast<std::int16_t>(cloud.fitted));
  caption += " samples of ";
  caption += intToText(n);
  showGraph(state, Figure{caption}, [&] {
    drawRootCloud(state.screenFrame, cloud.poles, cloud.zeros);
    drawPoleZeroDiagram(state.screenFrame, model);
  });
  // the pole-zero diagram has no caption in its file and takes no figure number
  writeFigureFile(
      state.outputOptions, "",
      [&] { return describePoleZeroDiagram(model, cloud.poles, cloud.zeros); },
      [&] { return poleZeroTable(model, cloud.poles, cloud.zeros); });
}
