#include "shell/explore/move_roots_command.h"

#include <cmath>
#include <string_view>

#include "analysis/autocovariances.h"
#include "console/graph_window.h"
#include "console/input.h"
#include "console/number_format.h"
#include "core/short_text.h"
#include "model/polynomial_roots.h"
#include "model/root_cycles.h"
#include "platform/graphics/graphics.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/terminal.h"
#include "shell/base/correlogram_questions.h"
#include "shell/base/dialogue.h"
#include "shell/commands/model_dialogue.h"
#include "shell/commands/preconditions.h"

namespace {

constexpr int kYellow = 14;
constexpr int kWhite = 15;
constexpr int kBlue = 1;
// The status under the panels and the message above them, in the window's pixels;
// in the terminal view of 80 x 24 each falls in a row of its own.
constexpr int kStatusY[] = {424, 444, 464};
constexpr int kMessageY = 6;
constexpr std::size_t kWindowColumns = 80;
constexpr int kSelectedReach = 7;  // the box around the selected root, pixels either side
// How near the pointer must come to a root to take it, in pixels.
constexpr double kPointerReach = 10.0;

Text fixed(double x, int decimals) { return formatFixed(x, 0, decimals); }

// ---- the status ----

// "1 -0.866L +0.25L^2" from the term `first` on, as many terms as fit in `room`
// characters after what `line` holds; returns the next term not written.
int appendOperator(Text& line, const CoefficientVector& c, std::int16_t n, int first,
                   std::size_t room) {
  for (int j = first; j <= n; ++j) {
    Text term;
    if (j > 0) term += c[static_cast<std::size_t>(j)] < 0.0 ? " " : " +";
    term += realToShortText(c[static_cast<std::size_t>(j)]);
    if (j > 0) term += 'L';
    if (j > 1) term += joinText("^", formatInteger(j, 0));
    if (line.size() + term.size() > room) return j;
    line += term;
  }
  return n + 1;
}

// "alpha(L) = 1 -0.866L +0.25L^2" for the window: cut with "..." where it does not fit.
Text operatorLine(std::string_view name, const CoefficientVector& c, std::int16_t n) {
  Text line = joinText(name, "(L) = ");
  if (appendOperator(line, c, n, 0, kWindowColumns - 4) <= n) line += " ...";
  return line;
}

// The console's form: the whole operator, on as many lines as it takes.
void writeOperatorLines(std::string_view name, const CoefficientVector& c, std::int16_t n) {
  Text line = joinText("    ", name, "(L) = ");
  int next = 0;
  for (;;) {
    next = appendOperator(line, c, n, next, kWindowColumns - 2);
    writeLine(line);
    if (next > n) return;
    line = "        ";
  }
}

// "Pole 1 of 2: modulus 0.9000, argument +-60.00 degrees, period 6.00 steps,
// half-life 6.58 steps", or what there is when nothing is selected.
// In the window (brief) without the units, to fit its 80 columns.
Text selectionLine(const RootEditor& editor, bool brief) {
  EditedSide side;
  std::int16_t entry;
  if (!selectedEntry(editor, side, entry)) return "No pole or zero: p or z adds one";
  const EditedOperator& roots = side == EditedSide::pole ? editor.poles : editor.zeros;
  const EditedRoot& r = roots.root[static_cast<std::size_t>(entry)];
  const RootCycle c = describeRoot(cartesianOfPolar(PolarRoot{r.argument, r.modulus}));
  Text line = joinText(side == EditedSide::pole ? "Pole " : "Zero ", formatInteger(entry + 1, 0),
                       " of ", formatInteger(roots.count, 0), ": modulus ", fixed(r.modulus, 4),
                       ", argument ", r.pair ? "+-" : "", fixed(r.argument, 2),
                       brief ? "" : " degrees");
  const std::string_view steps = brief ? "" : " steps";
  if (r.pair && r.argument > 0.0) {
    line += joinText(", period ", fixed(360.0 / r.argument, 2), steps);
  } else {
    line += ", no period";
  }
  if (r.modulus == 0.0) {
    line += ", gone after one step";
  } else if (c.damped) {
    line += joinText(", half-life ", fixed(c.halfLife, 2), steps);
  } else {
    line += ", not damped";
  }
  return line;
}

void writeStatus(const RootEditor& editor, const ArmaModel& model) {
  writeOperatorLines("alpha", model.alpha, model.p);
  writeOperatorLines("mu", model.mu, model.q);
  writeLine(joinText("    ", selectionLine(editor, false)));
}

Text windowLine(const Text& line) {
  Text shown = line;
  if (shown.size() > kWindowColumns) shown.truncate(kWindowColumns);
  return shown;
}

void drawTextAt(int y, const Text& text) {
  MoveTo(std::max(0, (640 - static_cast<int>(text.size()) * 8) / 2), y);
  OutText(text);
}

// ---- the picture ----

// The pixel of z on the pole-zero panel.
void panelPixel(const FourViewsScreen& at, Complex z, int& x, int& y) {
  x = at.poleZeroX + static_cast<int>(std::lround(at.poleZeroRadius * z.re));
  y = at.poleZeroY - static_cast<int>(std::lround(at.poleZeroRadius * z.im));
}

Complex panelPoint(const FourViewsScreen& at, int x, int y) {
  return Complex{static_cast<double>(x - at.poleZeroX) / at.poleZeroRadius,
                 static_cast<double>(at.poleZeroY - y) / at.poleZeroRadius};
}

void markSelected(const RootEditor& editor) {
  EditedSide side;
  std::int16_t entry;
  if (!selectedEntry(editor, side, entry)) return;
  const EditedOperator& roots = side == EditedSide::pole ? editor.poles : editor.zeros;
  const EditedRoot& r = roots.root[static_cast<std::size_t>(entry)];
  const Complex z = cartesianOfPolar(PolarRoot{r.argument, r.modulus});
  const FourViewsScreen at;
  SetColor(kWhite);
  for (const double sign : {1.0, -1.0}) {
    if (sign < 0.0 && !r.pair) break;
    int x, y;
    panelPixel(at, Complex{z.re, sign * z.im}, x, y);
    Rectangle(x - kSelectedReach, y - kSelectedReach, x + kSelectedReach, y + kSelectedReach);
    MarkPoint(x, y, side == EditedSide::pole ? 'X' : 'O');
  }
  SetColor(kYellow);
}

// What one key did, said once for each line of keys (or each key on a terminal).
enum Said : unsigned {
  saidNothing = 0,
  saidHeld = 1u << 0,
  saidFull = 1u << 1,
  saidNoArgument = 1u << 2,
  saidNothingSelected = 1u << 3,
  saidUnknownKey = 1u << 4,
};

constexpr std::string_view kSaid[] = {
    "The pole is held inside the unit circle (modulus at most 0.995)",
    "The operator has 20 roots: no more can be added",
    "A real root has no argument to turn: c makes it a pair",
    "No root is selected: p or z adds one",
    "Not a key here: see the list of keys",
};

unsigned saidOf(RootActionOutcome outcome) {
  switch (outcome) {
    case RootActionOutcome::done: return saidNothing;
    case RootActionOutcome::held: return saidHeld;
    case RootActionOutcome::orderFull: return saidFull;
    case RootActionOutcome::realRootHasNoArgument: return saidNoArgument;
    case RootActionOutcome::nothingSelected: return saidNothingSelected;
  }
  return saidNothing;
}

// The first message of `said`, for the window's one line of them.
std::string_view firstSaid(unsigned said) {
  for (unsigned k = 0; k < std::size(kSaid); ++k) {
    if ((said & (1u << k)) != 0) return kSaid[k];
  }
  return {};
}

void writeSaid(unsigned said) {
  for (unsigned k = 0; k < std::size(kSaid); ++k) {
    if ((said & (1u << k)) != 0) writeLine(joinText("    ", kSaid[k]));
  }
}

// ---- the keys ----

enum class Step : std::uint8_t { act, keep, leave, ignore, unknown };

struct KeyMeaning {
  Step step = Step::ignore;
  RootAction action = RootAction::nextRoot;
};

KeyMeaning acting(RootAction action) { return KeyMeaning{Step::act, action}; }

// The letters, on a terminal and in a file alike, and the file's stand-ins for the
// keys a file cannot hold.
KeyMeaning meaningOfCharacter(char c) {
  switch (c) {
    case '>': return acting(RootAction::argumentUp);
    case '<': return acting(RootAction::argumentDown);
    case ')': return acting(RootAction::argumentUpLarge);
    case '(': return acting(RootAction::argumentDownLarge);
    case '^': return acting(RootAction::modulusUp);
    case 'v': return acting(RootAction::modulusDown);
    case 'A': return acting(RootAction::modulusUpLarge);
    case 'V': return acting(RootAction::modulusDownLarge);
    case 't': return acting(RootAction::nextRoot);
    case 'T': return acting(RootAction::previousRoot);
    case 'c': return acting(RootAction::convert);
    case 'p': return acting(RootAction::addPole);
    case 'z': return acting(RootAction::addZero);
    case 'x': return acting(RootAction::remove);
    case 'q': return KeyMeaning{Step::leave};
    case ' ': return KeyMeaning{Step::ignore};
    default: return KeyMeaning{Step::unknown};
  }
}

KeyMeaning meaningOf(const KeyPress& key) {
  switch (key.name) {
    case KeyName::character: return meaningOfCharacter(key.character);
    case KeyName::up: return acting(key.shift ? RootAction::modulusUpLarge : RootAction::modulusUp);
    case KeyName::down:
      return acting(key.shift ? RootAction::modulusDownLarge : RootAction::modulusDown);
    case KeyName::right:
      return acting(key.shift ? RootAction::argumentUpLarge : RootAction::argumentUp);
    case KeyName::left:
      return acting(key.shift ? RootAction::argumentDownLarge : RootAction::argumentDown);
    case KeyName::tab: return acting(key.shift ? RootAction::previousRoot : RootAction::nextRoot);
    case KeyName::enter: return KeyMeaning{Step::keep};
    case KeyName::escape: return KeyMeaning{Step::leave};
    case KeyName::none:
    case KeyName::pointerPressed:
    case KeyName::pointerDragged:
    case KeyName::pointerReleased: break;
  }
  return KeyMeaning{Step::ignore};
}

// One key's effect on the editor: what it said, and whether the dialogue ends.
Step applyKey(RootEditor& editor, const KeyPress& key, unsigned& said) {
  const FourViewsScreen at;
  switch (key.name) {
    case KeyName::pointerPressed:
      selectRootNear(editor, panelPoint(at, key.x, key.y), kPointerReach / at.poleZeroRadius);
      return Step::act;
    case KeyName::pointerDragged:
      said |= saidOf(placeSelectedRoot(editor, panelPoint(at, key.x, key.y)));
      return Step::act;
    default: break;
  }
  const KeyMeaning meaning = meaningOf(key);
  if (meaning.step == Step::act) said |= saidOf(applyRootAction(editor, meaning.action));
  if (meaning.step == Step::unknown) said |= saidUnknownKey;
  return meaning.step;
}

void writeKeyList(bool keys) {
  if (keys) {
    writeLine("     Tab, Shift-Tab    the next or the previous pole or zero");
    writeLine("     Right, Left       its argument up or down by 1 degree (Shift: 10)");
    writeLine("     Up, Down          its modulus up or down by 0.01 (Shift: 0.1)");
  } else {
    writeLine("     One line of keys at a time; an empty line keeps the model:");
    writeLine("     t T               the next or the previous pole or zero");
    writeLine("     > <  ) (          its argument up or down by 1 degree, by 10");
    writeLine("     ^ v  A V          its modulus up or down by 0.01, by 0.1");
  }
  writeLine("     c                 a real root into a pair at 30 degrees, a pair into");
  writeLine("                       one real root, at the same modulus");
  writeLine("     p z               a real pole or zero at 0.5");
  writeLine("     x                 the selected root (or pair) removed");
  if (keys) {
    writeLine("     RETURN            the model kept; Escape: left as it was");
  } else {
    writeLine("     q                 leave, the model as it was");
  }
  writeLine();
}

void keepModel(ProgramState& state, const RootEditor& editor) {
  modelOfEditor(editor, state.model);
  // a series simulated from the old model no longer belongs to the new one
  state.series.simulated = false;
  echoTypedPolarModel(state.model);
  waitForReturn(0);
}

}  // namespace

void redrawMovedRoots(const RootEditor& editor, std::int16_t lags, const Conventions& conventions,
                      std::string_view message, MovedRootsPicture& picture) {
  ArmaModel& model = picture.model;
  modelOfEditor(editor, model);
  FourViews& views = picture.views;
  views.lags = lags;
  picture.correlationsHeld =
      theoreticalCorrelations(model, lags, picture.correlations) == CorrelationVerdict::held;
  views.acf = picture.correlations.rho;
  views.acfDepth = picture.correlations.rhoDepth;
  views.pacf = picture.correlations.pc;
  views.pacfDepth = picture.correlations.pcDepth;
  inShownSign(CorrelationKind::partial, conventions, lags, views.pacf, views.pacfDepth);
  const FourViewsScreen at;
  picture.densityHeld = densityFor(model, at.density, views.density, views.record);

  SetBkColor(kBlue);
  ClearDevice();
  SetColor(kYellow);
  drawFourViewPanels(views, model, picture.correlationsHeld, picture.densityHeld);
  markSelected(editor);
  SetColor(kYellow);
  if (!message.empty()) drawTextAt(kMessageY, windowLine(Text(message)));
  drawTextAt(kStatusY[0], operatorLine("alpha", model.alpha, model.p));
  drawTextAt(kStatusY[1], operatorLine("mu", model.mu, model.q));
  drawTextAt(kStatusY[2], windowLine(selectionLine(editor, true)));
}

void moveRootsCommand(ProgramState& state) {
  ensureModel(state);
  writeTitle("    MOVE THE ROOTS");
  const bool keys = keysAvailable();
  writeKeyList(keys);
  const std::int16_t lags = askLagCount();
  RootEditor editor = editorOf(state.model);
  static MovedRootsPicture picture;  // large: kept out of the stack, made once
  openGraphWindow(state.screenFrame, state.anchorScreenFrame);
  redrawMovedRoots(editor, lags, state.conventions, {}, picture);
  Step step = Step::ignore;
  if (keys) {
    const KeyMode mode;
    while (step != Step::keep && step != Step::leave) {
      // the status on the console too, when the window is not the console itself
      if (!ShownInConsole()) writeStatus(editor, picture.model);
      unsigned said = saidNothing;
      step = applyKey(editor, readKey(), said);
      redrawMovedRoots(editor, lags, state.conventions, firstSaid(said), picture);
      if (!ShownInConsole()) writeSaid(said);
    }
  } else {
    writeStatus(editor, picture.model);
    while (step != Step::keep && step != Step::leave) {
      const Text line = terminal().readLine();
      if (line.empty()) {
        step = Step::keep;
        break;
      }
      unsigned said = saidNothing;
      // each character a key, and the control sequences of a terminal's keys too
      for (std::size_t i = 0; i < line.size() && step != Step::leave;) {
        KeyPress key;
        const int taken = decodeKey(line.view().data() + i, static_cast<int>(line.size() - i),
                                    true, key);
        i += static_cast<std::size_t>(taken > 0 ? taken : 1);
        step = applyKey(editor, key, said);
        if (step == Step::keep) step = Step::ignore;  // a carriage return inside a line
        redrawMovedRoots(editor, lags, state.conventions, firstSaid(said), picture);
      }
      writeSaid(said);
      writeStatus(editor, picture.model);
    }
  }
  CloseGraph();
  RestoreCrtMode();
  clearScreen();
  if (step == Step::keep) keepModel(state, editor);
}
