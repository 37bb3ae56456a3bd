/*
 * Draws samples from the current model, has each fitted, and shows the fitted roots as a cloud
 * around the model's own. The command settles whether the orders can be fitted before it asks for
 * sizes, passes the cloud, the random state and the clock to sampleFittedRoots, then reports the
 * tallies and goes on to the diagram only when at least one fit succeeded. The clock is shared
 * state: what setCloudClock puts in stays in force for later runs until it is set again.
 */
#include "shell/explore/fitted_roots_command.h"

#include <utility>

#include "analysis/arma_fit.h"
#include "analysis/fitted_root_cloud.h"
#include "analysis/nlopt_library.h"
#include "captions/explore_captions.h"
#include "console/input.h"
#include "console/graph_window.h"
#include "console/number_format.h"
#include "postscript/pole_zero_document.h"
#include "screen/pole_zero.h"
#include "screen/root_cloud.h"
#include "shell/base/figure_tables.h"
#include "shell/base/figures.h"
#include "shell/base/dialogue.h"
#include "shell/base/page_parameters.h"
#include "shell/commands/preconditions.h"
#include "shell/explore/sampling_variability_command.h"

namespace {

constexpr int kPauseBlanks = 66;

Text count(long v) { return formatInteger(v, 0); }

// Returns a reference to a static made on the first call, so setCloudClock can assign through it
// and is sure to find it initialised.
CloudClock& cloudClock() {
  static CloudClock clock = steadySeconds;
  return clock;
}

}  // namespace

CloudClock setCloudClock(CloudClock clock) {
  // Copied out before the assignment below overwrites it, so that the caller can put it back
  // afterwards.
  CloudClock replaced = cloudClock();
  cloudClock() = std::move(clock);
  return replaced;
}

void writeCloudSummary(const FittedRootCloud& cloud, int samples, int n, int p, int q) {
  // Fewer samples tried than asked is the sign that time ran out; the tally further down therefore
  // counts from tried, not from samples.
  if (cloud.tried < samples) {
    writeLine(joinText("     The fits took all the time this item allows (",
                       count(static_cast<long>(kCloudSeconds)), " seconds) after ",
                       count(cloud.tried), " of the"));
    writeLine(joinText("     ", count(samples),
                       " samples; fewer samples, shorter ones or lower orders fit them all."));
  }
  writeLine(joinText("     Of the ", count(cloud.tried), " samples of ", count(n), ", ",
                     count(cloud.fitted), " were fitted as ARMA(", count(p), ", ", count(q),
                     ") models by maximum likelihood."));
  if (cloud.failed > 0) {
    writeLine(joinText("     ", count(cloud.failed),
                       cloud.failed == 1 ? " sample could not be fitted and is"
                                         : " samples could not be fitted and are",
                       " left out."));
  }
}

void fittedRootsVariabilityCommand(ProgramState& state) {
  ensureModel(state);
  ensurePageParameters(state);
  const ArmaModel& model = state.model;
  writeTitle("    SAMPLING VARIABILITY OF THE FITTED ROOTS");
  // A negative order counts as 0. Otherwise p = -1 with q = 0 would slip past the white-noise
  // test, and -1 would lower the sum compared with the limit.
  const int p = model.p < 0 ? 0 : model.p;
  const int q = model.q < 0 ? 0 : model.q;
  if (p == 0 && q == 0) {
    refuseWithPause({"     The model is white noise: it has no autoregressive and no moving-average",
                     "     part, and so no roots to fit."});
    return;
  }
  if (p + q > kMaxArmaFitOrder) {
    refuseWithPause({"     The fit takes at most 10 coefficients in all, and this model has",
                     Text("     p + q = ") + count(p + q) + "."});
    return;
  }
  std::int16_t n = 0, samples = 0;
  askSampleSizes(n, samples);
  writeLine("     Fitting the models, a moment please.");
  FittedRootCloud cloud;
  sampleFittedRoots(model, n, samples, state.random, cloud, cloudClock());
  // Tested before the summary, which would otherwise report on fits that could not be made.
  if (cloud.noOptimiser) {
    refuseWithPause({Text("     the optimisation library could not be loaded: ") + nloptFailure(),
                     "     No sample could be fitted, and there are no fitted roots to draw."});
    return;
  }
  writeCloudSummary(cloud, samples, n, p, q);
  writeLine();
  // The summary above has already given the counts, so this refusal only explains why no diagram
  // follows.
  if (cloud.fitted == 0) {
    refuseWithPause({"     No sample could be fitted, and there are no fitted roots to draw."});
    return;
  }
  waitForReturn(kPauseBlanks);

  // The fitted samples are among the samples asked for, a 16-bit number, so the narrowing loses
  // nothing.
  const Text caption = fittedRootsCaption(model, static_cast<std::int16_t>(cloud.fitted), n);
  // the legend under the caption, each part in the colour of the marks it names
  const LegendPart legend[] = {
      {kCloudColour, "cyan dots: the roots fitted to the samples"},
      {kDiagramColour, "   "},
      {kModelRootColour, "red x, o: the model's poles, zeros"}};
  openGraphWindow(state.screenFrame, state.anchorScreenFrame);
  drawRootCloudDiagram(state.screenFrame, model, cloud.poles, cloud.zeros);
  drawCaptionWithLegend(state.screenFrame, caption.view(), legend);
  finishScreenGraph();
  // the pole-zero diagram takes no figure number; its PostScript has no caption,
  // its .tex figure the screen's caption and the legend
  writeFigureFile(
      state.outputOptions, caption.view(),
      [&] { return describePoleZeroDiagram(model, cloud.poles, cloud.zeros); },
      [&] { return poleZeroTable(model, cloud.poles, cloud.zeros); });
}
