// Moving the roots: one redraw, a key's whole work (the model of the moved roots,
// its ACF and PACF to lag 50, its spectral density and the four panels drawn on the
// canvas) for an ARMA(20,20), beside its peer, the same picture made the way the
// program made it before: the model typed into the model dialogue in polar form,
// then the theoretical ACF, the theoretical PACF, the spectral density and the
// pole-zero diagram, each its own command, drawn headless.
// Goal: a redraw within 5 ms (and within 15 ms on the page, timed by the page test).
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "model/root_editor.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/program_exit.h"
#include "platform/terminal/terminal.h"
#include "shell/commands/autocovariance_plots.h"
#include "shell/commands/model_command.h"
#include "shell/commands/model_dialogue.h"
#include "shell/commands/spectral_density_command.h"
#include "shell/explore/move_roots_command.h"

namespace {

// Ten pairs of poles and ten of zeros, spread in modulus and argument.
RootEditor twentyTwenty() {
  RootEditor e;
  for (int i = 0; i < 10; ++i) {
    e.poles.root[static_cast<std::size_t>(i)] = EditedRoot{0.5 + 0.04 * i, 8.0 + 17 * i, true};
    e.zeros.root[static_cast<std::size_t>(i)] = EditedRoot{0.3 + 0.05 * i, 12.0 + 16 * i, true};
  }
  e.poles.count = e.zeros.count = 10;
  e.selected = 0;
  return e;
}

// The model dialogue's answers for the same model: each operator in polar form,
// 20 roots in 10 pairs, the echoes' pauses.
std::string dialogueAnswers(const RootEditor& e) {
  std::string answers;
  for (const EditedOperator* side : {&e.poles, &e.zeros}) {
    answers += "y\ny\n20\n10\n";
    for (int i = 0; i < side->count; ++i) {
      const EditedRoot& r = side->root[static_cast<std::size_t>(i)];
      answers += std::to_string(r.argument) + "\n" + std::to_string(r.modulus) + "\n";
    }
    answers += "\n\n";
  }
  return answers + "\n\n";  // the echoes of the denominator and the numerator
}

void BM_MovedRootsRedraw(benchmark::State& state) {
  auto picture = std::make_unique<MovedRootsPicture>();
  RootEditor editor = twentyTwenty();
  forceHeadless(true);
  int driver = 0, mode = 0;
  InitGraph(driver, mode, "");
  bool up = true;
  for (auto _ : state) {
    // a key: the selected pair out and in by turns, every picture a new model
    applyRootAction(editor, up ? RootAction::modulusUp : RootAction::modulusDown);
    up = !up;
    redrawMovedRoots(editor, 50, Conventions{}, "", *picture);
    benchmark::DoNotOptimize(picture->views.density[0]);
  }
  CloseGraph();
  forceHeadless(false);
}

// The peer: the same picture from the dialogue and the four commands.
void BM_ModelDialogueAndFourCommands(benchmark::State& state) {
  RootEditor editor = twentyTwenty();
  // the dialogue, then 50 lags and the graph's RETURN for the correlograms, the
  // graph's RETURN for the density and the diagram; the selected pair out and in
  // by turns, as the redraw's keys move it, so no picture repeats the last one's
  // correlations (which the correlograms remember)
  RootEditor moved = editor;
  applyRootAction(moved, RootAction::modulusUp);
  const std::string answers[] = {dialogueAnswers(editor) + "50\n\n50\n\n\n\n",
                                 dialogueAnswers(moved) + "50\n\n50\n\n\n\n"};
  bool up = true;
  forceHeadless(true);
  for (auto _ : state) {
    std::istringstream in(answers[up ? 1 : 0]);
    up = !up;
    std::ostringstream out;
    Terminal console(in, out, TerminalMode::plain);
    Terminal* previous = installTerminal(&console);
    auto program = std::make_unique<ProgramState>();
    program->outputOptions.pageParametersPending = false;
    program->screenFrame.left = -142;
    program->screenFrame.right = 142;
    program->screenFrame.top = -72;
    program->screenFrame.bottom = 72;
    try {
      specifyModel(program->model);
      plotTheoreticalAcf(*program);
      plotTheoreticalPacf(*program);
      spectralDensityCommand(*program);
      poleZeroCommand(*program);
    } catch (const ProgramExit&) {
      state.SkipWithError("the answers ran out");
    }
    installTerminal(previous);
    if (in.rdbuf()->in_avail() != 0) state.SkipWithError("answers were left unread");
    benchmark::DoNotOptimize(program->model.alpha[1]);
  }
  forceHeadless(false);
}

}  // namespace

BENCHMARK(BM_MovedRootsRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelDialogueAndFourCommands)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
