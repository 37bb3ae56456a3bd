/*
 * Turns a model's stored roots into editable entries, changes them by key or by position, and
 * turns them back into polar roots, Cartesian roots and coefficients. One index, selected, runs
 * over the poles and then the zeros, so adding or removing a pole shifts the index of each zero;
 * selectedEntry translates it to a side and an entry. Steps and placements of a modulus both go
 * through moveModulus, which applies the same rounding and pole limit. Edits touch only the
 * RootEditor: a model changes when modelOfEditor rebuilds both its operators from the entries.
 */
#include "model/root_editor.h"

#include <algorithm>
#include <cmath>

#include "model/polynomial_roots.h"
#include "model/root_cycles.h"

namespace {

constexpr double kModulusStep = 0.01;
constexpr double kLargeModulusStep = 0.1;
constexpr double kArgumentStep = 1.0;
constexpr double kLargeArgumentStep = 10.0;

// To 1e-6: steps of 0.01 add up to the decimal a user would type.
double rounded(double x) { return std::round(x * 1e6) / 1e6; }

std::int16_t entryCount(const RootEditor& e) {
  return static_cast<std::int16_t>(e.poles.count + e.zeros.count);
}

// The entries of one operator from its stored roots.
EditedOperator operatorOf(std::int16_t n, std::int16_t pairs, OperatorForm form,
                          const PolarRootList& polar, const RootList& cart) {
  EditedOperator out;
  n = std::clamp<std::int16_t>(n, 0, kMaxRoots);
  if (form == OperatorForm::polarRoots) {
    // the typed values themselves: pairs first, then real roots
    const int paired = std::clamp<int>(2 * pairs, 0, n);
    // The list is 1-based with both members of a pair stored, so the step is 2 inside the pairs: n
    // = 5 with 2 pairs reads entries 1, 3 and 5.
    for (int c = 1; c <= n; c += c <= paired ? 2 : 1) {
      EditedRoot& r = out.root[static_cast<std::size_t>(out.count++)];
      r.modulus = polar[static_cast<std::size_t>(c)].modulus;
      // Folds the angle to the upper member of a pair: 270 becomes -90, then 90.
      r.argument = std::fabs(withinHalfTurn(polar[static_cast<std::size_t>(c)].argument));
      r.pair = c <= paired;
    }
    return out;
  }
  const RootCycles cycles = describeRoots(cart, n);
  for (int i = 0; i < cycles.count; ++i) {
    const RootCycle& c = cycles.cycle[static_cast<std::size_t>(i)];
    EditedRoot& r = out.root[static_cast<std::size_t>(out.count++)];
    r.modulus = c.modulus;
    r.pair = c.pair;
    r.argument = c.pair ? std::fabs(c.argument) : (c.root.re < 0.0 ? 180.0 : 0.0);
  }
  return out;
}

EditedOperator& sideOf(RootEditor& e, EditedSide side) {
  return side == EditedSide::pole ? e.poles : e.zeros;
}

RootActionOutcome moveModulus(EditedSide side, EditedRoot& r, double step) {
  double m = rounded(r.modulus + step);
  if (m < 0.0) m = 0.0;
  // A pole at 0.99 stepped by 0.01 stops at 0.995. One at 1.2 stepped up stays at 1.2, while a
  // step down takes it to 1.19; both report held, since the result is still beyond the limit.
  if (side == EditedSide::pole && m > kPoleModulusLimit) {
    // never pushed further out; a pole typed beyond the limit stays where it is
    r.modulus = std::max(kPoleModulusLimit, std::min(r.modulus, m));
    return RootActionOutcome::held;
  }
  r.modulus = m;
  return RootActionOutcome::done;
}

RootActionOutcome moveArgument(EditedRoot& r, double step) {
  if (!r.pair) return RootActionOutcome::realRootHasNoArgument;
  // A pair stepped onto 0 or 180 stays a pair, counting two towards the order: 175 + 10 stops at
  // 180.
  r.argument = std::clamp(rounded(r.argument + step), 0.0, 180.0);
  return RootActionOutcome::done;
}

RootActionOutcome addRoot(RootEditor& e, EditedSide side) {
  EditedOperator& roots = sideOf(e, side);
  // An entry counts at least one root, so an order below kMaxRoots also means that root[count] is
  // inside the array.
  if (orderOf(roots) >= kMaxRoots) return RootActionOutcome::orderFull;
  roots.root[static_cast<std::size_t>(roots.count++)] = EditedRoot{kAddedRootModulus, 0.0, false};
  // The counts already include the new entry. With 2 poles and 3 zeros, an added pole is selected
  // as 2, an added zero as 5.
  e.selected = static_cast<std::int16_t>(side == EditedSide::pole ? e.poles.count - 1
                                                                 : e.poles.count + e.zeros.count - 1);
  return RootActionOutcome::done;
}

void removeEntry(RootEditor& e, EditedSide side, std::int16_t entry) {
  EditedOperator& roots = sideOf(e, side);
  for (int i = entry; i + 1 < roots.count; ++i) {
    roots.root[static_cast<std::size_t>(i)] = roots.root[static_cast<std::size_t>(i + 1)];
  }
  --roots.count;
  // Equality compares the whole array, unused slots too, so a stale root left here would make
  // equal editors differ.
  roots.root[static_cast<std::size_t>(roots.count)] = EditedRoot{};
  // The index otherwise stays put and now names the following entry; after the last pole goes,
  // that is the first zero.
  const std::int16_t n = entryCount(e);
  if (n == 0) {
    e.selected = -1;
  } else if (e.selected >= n) {
    e.selected = static_cast<std::int16_t>(n - 1);
  }
}

}  // namespace

std::int16_t orderOf(const EditedOperator& roots) {
  int n = 0;
  for (int i = 0; i < roots.count; ++i) n += roots.root[static_cast<std::size_t>(i)].pair ? 2 : 1;
  return static_cast<std::int16_t>(n);
}

RootEditor editorOf(const ArmaModel& model) {
  RootEditor e;
  e.poles = operatorOf(model.p, model.arPairs, model.poleForm, model.polarPoles, model.poles);
  e.zeros = operatorOf(model.q, model.maPairs, model.zeroForm, model.polarZeros, model.zeros);
  e.selected = entryCount(e) > 0 ? 0 : -1;
  return e;
}

bool selectedEntry(const RootEditor& editor, EditedSide& side, std::int16_t& entry) {
  if (editor.selected < 0 || editor.selected >= entryCount(editor)) return false;
  if (editor.selected < editor.poles.count) {
    side = EditedSide::pole;
    entry = editor.selected;
  } else {
    side = EditedSide::zero;
    entry = static_cast<std::int16_t>(editor.selected - editor.poles.count);
  }
  return true;
}

RootActionOutcome applyRootAction(RootEditor& editor, RootAction action) {
  // Adding comes before the selection check, as an empty editor has nothing selected and must
  // still accept a first root.
  if (action == RootAction::addPole) return addRoot(editor, EditedSide::pole);
  if (action == RootAction::addZero) return addRoot(editor, EditedSide::zero);
  EditedSide side;
  std::int16_t entry;
  if (!selectedEntry(editor, side, entry)) return RootActionOutcome::nothingSelected;
  const std::int16_t n = entryCount(editor);
  EditedOperator& roots = sideOf(editor, side);
  EditedRoot& r = roots.root[static_cast<std::size_t>(entry)];
  switch (action) {
    case RootAction::nextRoot:
      editor.selected = static_cast<std::int16_t>((editor.selected + 1) % n);
      return RootActionOutcome::done;
    case RootAction::previousRoot:
      // Adding n keeps the left side of % from going negative: from 0 of 4 entries, (0 + 4 - 1) %
      // 4 is 3.
      editor.selected = static_cast<std::int16_t>((editor.selected + n - 1) % n);
      return RootActionOutcome::done;
    case RootAction::argumentUp: return moveArgument(r, kArgumentStep);
    case RootAction::argumentDown: return moveArgument(r, -kArgumentStep);
    case RootAction::argumentUpLarge: return moveArgument(r, kLargeArgumentStep);
    case RootAction::argumentDownLarge: return moveArgument(r, -kLargeArgumentStep);
    case RootAction::modulusUp: return moveModulus(side, r, kModulusStep);
    case RootAction::modulusDown: return moveModulus(side, r, -kModulusStep);
    case RootAction::modulusUpLarge: return moveModulus(side, r, kLargeModulusStep);
    case RootAction::modulusDownLarge: return moveModulus(side, r, -kLargeModulusStep);
    case RootAction::convert:
      if (r.pair) {
        r = EditedRoot{r.modulus, 0.0, false};
        return RootActionOutcome::done;
      }
      // A pair takes one more root than the real one it replaces, so an order of 19 still has room
      // and 20 does not.
      if (orderOf(roots) >= kMaxRoots) return RootActionOutcome::orderFull;
      r = EditedRoot{r.modulus, kConvertedPairArgument, true};
      return RootActionOutcome::done;
    case RootAction::remove: removeEntry(editor, side, entry); return RootActionOutcome::done;
    case RootAction::addPole:
    case RootAction::addZero: break;
  }
  return RootActionOutcome::done;
}

void polarRootsOf(const EditedOperator& roots, std::int16_t& n, std::int16_t& pairs,
                  PolarRootList& polar) {
  n = 0;
  pairs = 0;
  // Pairs go first because operatorOf reads the first 2 * pairs entries as pairs. Entries can
  // therefore come back from the model in another order than they had in the editor.
  for (int i = 0; i < roots.count; ++i) {
    const EditedRoot& r = roots.root[static_cast<std::size_t>(i)];
    if (!r.pair) continue;
    // PolarRoot takes the argument first, EditedRoot the modulus.
    polar[static_cast<std::size_t>(++n)] = PolarRoot{r.argument, r.modulus};
    polar[static_cast<std::size_t>(++n)] = PolarRoot{-r.argument, r.modulus};
    ++pairs;
  }
  for (int i = 0; i < roots.count; ++i) {
    const EditedRoot& r = roots.root[static_cast<std::size_t>(i)];
    if (!r.pair) polar[static_cast<std::size_t>(++n)] = PolarRoot{r.argument, r.modulus};
  }
}

namespace {

void storeOperator(const EditedOperator& roots, std::int16_t& n, std::int16_t& pairs,
                   CoefficientVector& coefficients, PolarRootList& polar, RootList& cart,
                   OperatorForm& form) {
  polarRootsOf(roots, n, pairs, polar);
  for (int i = 1; i <= n; ++i) {
    PolarRoot& r = polar[static_cast<std::size_t>(i)];
    // Converted before the argument is normalised: a pair at 180 is listed as 180 and -180, and
    // normalising first would make both 180, so the Cartesian members would no longer be
    // conjugates.
    cart[static_cast<std::size_t>(i)] = cartesianOfPolar(r);
    r.argument = withinHalfTurn(r.argument);
  }
  ComplexPolynomial c{};
  c[0] = Complex{1.0, 0.0};
  rootsToCoefficients(n, cart, c);
  // Clears what a model of higher order left above n.
  coefficients = CoefficientVector{};
  // Conjugate pairs cancel the imaginary parts to within rounding, so only the real parts are
  // kept. A single root of 0.5 gives 1, -0.5.
  for (int i = 0; i <= n; ++i) coefficients[static_cast<std::size_t>(i)] = c[static_cast<std::size_t>(i)].re;
  form = n > 0 ? OperatorForm::polarRoots : OperatorForm::coefficients;
}

}  // namespace

void modelOfEditor(const RootEditor& editor, ArmaModel& model) {
  storeOperator(editor.poles, model.p, model.arPairs, model.alpha, model.polarPoles, model.poles,
                model.poleForm);
  storeOperator(editor.zeros, model.q, model.maPairs, model.mu, model.polarZeros, model.zeros,
                model.zeroForm);
  model.unspecified = false;
  model.specified = true;
  model.noiseVariance = 1.0;
  model.mean = 0.0;
}

bool selectRootNear(RootEditor& editor, Complex z, double reach) {
  const std::int16_t n = entryCount(editor);
  double best = reach;
  std::int16_t chosen = -1;
  for (std::int16_t k = 0; k < n; ++k) {
    const bool pole = k < editor.poles.count;
    const EditedRoot& r =
        pole ? editor.poles.root[static_cast<std::size_t>(k)]
             : editor.zeros.root[static_cast<std::size_t>(k - editor.poles.count)];
    const Complex at = cartesianOfPolar(PolarRoot{r.argument, r.modulus});
    // the member above the axis and its conjugate, both as near as they lie
    const double d = std::min(std::hypot(z.re - at.re, z.im - at.im),
                              std::hypot(z.re - at.re, z.im + at.im));
    // With <= a tie goes to the later entry, so a zero lying exactly on a pole is the one
    // selected, and a root exactly at reach counts.
    if (d <= best) {
      best = d;
      chosen = k;
    }
  }
  if (chosen < 0) return false;
  editor.selected = chosen;
  return true;
}

RootActionOutcome placeSelectedRoot(RootEditor& editor, Complex z) {
  EditedSide side;
  std::int16_t entry;
  if (!selectedEntry(editor, side, entry)) return RootActionOutcome::nothingSelected;
  EditedRoot& r = sideOf(editor, side).root[static_cast<std::size_t>(entry)];
  double modulus;
  double argument;
  if (r.pair) {
    modulus = std::hypot(z.re, z.im);
    // A point below the axis moves the upper member to its mirror image: z = -0.8i gives modulus
    // 0.8 and argument 90.
    argument = std::fabs(std::atan2(z.im, z.re)) * (180.0 / 3.14159265358979323846);
  } else {
    modulus = std::fabs(z.re);
    argument = z.re < 0.0 ? 180.0 : 0.0;
  }
  // Set before the modulus is checked, so the argument follows z even when the pole is held.
  r.argument = std::clamp(rounded(argument), 0.0, 180.0);
  // as a key's move from where it is, so the pole is held as the keys hold it
  return moveModulus(side, r, rounded(modulus) - r.modulus);
}
