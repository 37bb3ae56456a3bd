// Roots moved key by key: each action's effect on the roots and the selection, the
// hold inside the unit circle, the orders' bounds, and the model the roots make,
// which is the model typed in polar form.
#include "model/root_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/polynomial_roots.h"

namespace {

// The modulus is never signed here: a negative real root is written with argument 180, so -0.4 is
// realRoot(0.4, 180.0).
EditedRoot realRoot(double modulus, double argument = 0.0) {
  return EditedRoot{modulus, argument, false};
}
// One entry stands for both conjugate members, so it adds 2 to the order of its operator, where a
// real root adds 1. The argument given is that of the upper member, 0 to 180 degrees.
EditedRoot pairRoot(double modulus, double argument) { return EditedRoot{modulus, argument, true}; }

// Builds the expected states as well as the starting ones. `selected` counts through the poles
// first and then the zeros, and -1 means that nothing is selected; with two poles, index 2 is the
// first zero. Nothing checks the index against the lists, so a case has to pass one that fits.
RootEditor editorWith(const std::vector<EditedRoot>& poles, const std::vector<EditedRoot>& zeros,
                      std::int16_t selected) {
  // The appends below count up from the new editor's own counts, so they rely on both starting at
  // 0.
  RootEditor e;
  for (const EditedRoot& r : poles) e.poles.root[static_cast<std::size_t>(e.poles.count++)] = r;
  for (const EditedRoot& r : zeros) e.zeros.root[static_cast<std::size_t>(e.zeros.count++)] = r;
  e.selected = selected;
  return e;
}

// A pair at 0.5, 30 degrees and a real pole at -0.4; a real zero at 0.3.
RootEditor threeEntries(std::int16_t selected) {
  // Selection 0 is the pair, 1 the real pole and 2 the zero. The poles' order is 3, though they
  // are only two entries. Many cases below spell these numbers out again in their expected state,
  // so a change here has to be carried through to them.
  return editorWith({pairRoot(0.5, 30.0), realRoot(0.4, 180.0)}, {realRoot(0.3)}, selected);
}

// `after` is the whole editor expected, not just the root that moved, so a case also fails when an
// action disturbs another entry or the selection.
struct ActionCase {
  std::string name;
  RootEditor before;
  RootAction action;
  RootEditor after;
  RootActionOutcome outcome;
};

TEST(RootEditor, EachActionOnTheRootsAndTheSelection) {
  const std::vector<ActionCase> cases = {
      {"tab to the next entry", threeEntries(0), RootAction::nextRoot, threeEntries(1),
       RootActionOutcome::done},
      {"tab from the last pole to the first zero", threeEntries(1), RootAction::nextRoot,
       threeEntries(2), RootActionOutcome::done},
      {"tab round from the last to the first", threeEntries(2), RootAction::nextRoot,
       threeEntries(0), RootActionOutcome::done},
      {"shift-tab round from the first to the last", threeEntries(0), RootAction::previousRoot,
       threeEntries(2), RootActionOutcome::done},
      {"shift-tab back", threeEntries(2), RootAction::previousRoot, threeEntries(1),
       RootActionOutcome::done},
      {"right turns a pair by a degree", threeEntries(0), RootAction::argumentUp,
       editorWith({pairRoot(0.5, 31.0), realRoot(0.4, 180.0)}, {realRoot(0.3)}, 0),
       RootActionOutcome::done},
      {"left turns it back", threeEntries(0), RootAction::argumentDown,
       editorWith({pairRoot(0.5, 29.0), realRoot(0.4, 180.0)}, {realRoot(0.3)}, 0),
       RootActionOutcome::done},
      {"shift-right by ten", threeEntries(0), RootAction::argumentUpLarge,
       editorWith({pairRoot(0.5, 40.0), realRoot(0.4, 180.0)}, {realRoot(0.3)}, 0),
       RootActionOutcome::done},
      {"shift-left by ten", threeEntries(0), RootAction::argumentDownLarge,
       editorWith({pairRoot(0.5, 20.0), realRoot(0.4, 180.0)}, {realRoot(0.3)}, 0),
       RootActionOutcome::done},
      {"a pair's argument stops at 180",
       editorWith({pairRoot(0.5, 175.0)}, {}, 0), RootAction::argumentUpLarge,
       editorWith({pairRoot(0.5, 180.0)}, {}, 0), RootActionOutcome::done},
      {"and at 0", editorWith({pairRoot(0.5, 5.0)}, {}, 0), RootAction::argumentDownLarge,
       editorWith({pairRoot(0.5, 0.0)}, {}, 0), RootActionOutcome::done},
      {"a real root has no argument to turn", threeEntries(1), RootAction::argumentUp,
       threeEntries(1), RootActionOutcome::realRootHasNoArgument},
      {"up by 0.01", threeEntries(0), RootAction::modulusUp,
       editorWith({pairRoot(0.51, 30.0), realRoot(0.4, 180.0)}, {realRoot(0.3)}, 0),
       RootActionOutcome::done},
      {"down by 0.01 on a zero", threeEntries(2), RootAction::modulusDown,
       editorWith({pairRoot(0.5, 30.0), realRoot(0.4, 180.0)}, {realRoot(0.29)}, 2),
       RootActionOutcome::done},
      {"shift-up by 0.1", threeEntries(1), RootAction::modulusUpLarge,
       editorWith({pairRoot(0.5, 30.0), realRoot(0.5, 180.0)}, {realRoot(0.3)}, 1),
       RootActionOutcome::done},
      {"shift-down stops at 0", threeEntries(2), RootAction::modulusDownLarge,
       editorWith({pairRoot(0.5, 30.0), realRoot(0.4, 180.0)}, {realRoot(0.2)}, 2),
       RootActionOutcome::done},
      {"the modulus never below 0", editorWith({realRoot(0.05)}, {}, 0),
       RootAction::modulusDownLarge, editorWith({realRoot(0.0)}, {}, 0), RootActionOutcome::done},
      {"c makes a real root a pair at 30 degrees", threeEntries(1), RootAction::convert,
       editorWith({pairRoot(0.5, 30.0), pairRoot(0.4, 30.0)}, {realRoot(0.3)}, 1),
       RootActionOutcome::done},
      {"c makes a pair one real root", threeEntries(0), RootAction::convert,
       editorWith({realRoot(0.5), realRoot(0.4, 180.0)}, {realRoot(0.3)}, 0),
       RootActionOutcome::done},
      {"p adds a real pole at 0.5 and selects it", threeEntries(2), RootAction::addPole,
       editorWith({pairRoot(0.5, 30.0), realRoot(0.4, 180.0), realRoot(0.5)}, {realRoot(0.3)}, 2),
       RootActionOutcome::done},
      {"z adds a real zero at 0.5 and selects it", threeEntries(0), RootAction::addZero,
       editorWith({pairRoot(0.5, 30.0), realRoot(0.4, 180.0)}, {realRoot(0.3), realRoot(0.5)}, 3),
       RootActionOutcome::done},
      {"x removes a pair; the next entry is selected", threeEntries(0), RootAction::remove,
       editorWith({realRoot(0.4, 180.0)}, {realRoot(0.3)}, 0), RootActionOutcome::done},
      {"x removes the last entry; the one before is selected", threeEntries(2),
       RootAction::remove, editorWith({pairRoot(0.5, 30.0), realRoot(0.4, 180.0)}, {}, 1),
       RootActionOutcome::done},
      {"x removes the only root; nothing is selected", editorWith({realRoot(0.5)}, {}, 0),
       RootAction::remove, editorWith({}, {}, -1), RootActionOutcome::done},
      {"no root to move", editorWith({}, {}, -1), RootAction::modulusUp, editorWith({}, {}, -1),
       RootActionOutcome::nothingSelected},
      {"no root to tab to", editorWith({}, {}, -1), RootAction::nextRoot, editorWith({}, {}, -1),
       RootActionOutcome::nothingSelected},
      {"p on nothing selects the new pole", editorWith({}, {}, -1), RootAction::addPole,
       editorWith({realRoot(0.5)}, {}, 0), RootActionOutcome::done},
  };
  for (const ActionCase& c : cases) {
    // The action changes the editor in place, so each case works on a copy of its const starting
    // state.
    RootEditor e = c.before;
    EXPECT_EQ(applyRootAction(e, c.action), c.outcome) << c.name;
    // No tolerance is allowed, so a step has to land on the double nearest the decimal written in
    // the case. A bare subtraction would not do: 0.3 - 0.1 in double precision is
    // 0.19999999999999998, not 0.2.
    EXPECT_EQ(e, c.after) << c.name;
  }
}

// The limit for a pole is a modulus of 0.995, not 1. A step that lands on it, 0.985 + 0.01, is
// `done`; one that would pass it, 0.99 + 0.01, is cut back to 0.995 and reported as `held`.
TEST(RootEditor, APoleIsHeldInsideTheUnitCircleAndAZeroIsNot) {
  struct Case {
    std::string name;
    RootEditor before;
    RootAction action;
    // The modulus expected after the action; the selection and the argument are not compared in
    // these cases.
    double modulus;
    RootActionOutcome outcome;
  };
  const std::vector<Case> cases = {
      {"up to the limit", editorWith({realRoot(0.985)}, {}, 0), RootAction::modulusUp, 0.995,
       RootActionOutcome::done},
      {"past it: held at the limit", editorWith({realRoot(0.99)}, {}, 0), RootAction::modulusUp,
       0.995, RootActionOutcome::held},
      {"at it: held", editorWith({realRoot(0.995)}, {}, 0), RootAction::modulusUp, 0.995,
       RootActionOutcome::held},
      {"shift-up from 0.95: held at the limit", editorWith({pairRoot(0.95, 40.0)}, {}, 0),
       RootAction::modulusUpLarge, 0.995, RootActionOutcome::held},
      {"a typed pole beyond the limit is not pushed out", editorWith({realRoot(0.998)}, {}, 0),
       RootAction::modulusUp, 0.998, RootActionOutcome::held},
      {"and comes in when moved in", editorWith({realRoot(0.998)}, {}, 0),
       RootAction::modulusDown, 0.988, RootActionOutcome::done},
      {"a zero goes on past the circle", editorWith({}, {realRoot(0.99)}, 0),
       RootAction::modulusUpLarge, 1.09, RootActionOutcome::done},
  };
  for (const Case& c : cases) {
    RootEditor e = c.before;
    EXPECT_EQ(applyRootAction(e, c.action), c.outcome) << c.name;
    // Each case has exactly one root, so it is the first pole if there is a pole and otherwise the
    // first zero.
    const EditedRoot& r = e.poles.count > 0 ? e.poles.root[0] : e.zeros.root[0];
    EXPECT_EQ(r.modulus, c.modulus) << c.name;
  }
  // dragged past the circle, held just the same
  RootEditor dragged = editorWith({pairRoot(0.5, 30.0)}, {}, 0);
  // The pointer at 1.5i asks for modulus 1.5 and argument 90. Only the modulus is cut back; the
  // pair still turns from 30 to 90 degrees.
  EXPECT_EQ(placeSelectedRoot(dragged, Complex{0.0, 1.5}), RootActionOutcome::held);
  EXPECT_EQ(dragged.poles.root[0], pairRoot(0.995, 90.0));
}

TEST(RootEditor, OrdersStayWithinTwenty) {
  RootEditor e = editorWith({}, {}, -1);
  // Each added pole is real and counts 1, so twenty of them fill the order. The ASSERT stops the
  // test at the first refusal, since the checks below mean nothing unless the order is full.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(applyRootAction(e, RootAction::addPole), RootActionOutcome::done);
  EXPECT_EQ(orderOf(e.poles), 20);
  EXPECT_EQ(applyRootAction(e, RootAction::addPole), RootActionOutcome::orderFull);
  // The last pole added is the selected one. Making it a pair would take the order from 20 to 21,
  // so the conversion is refused just as an addition is.
  EXPECT_EQ(applyRootAction(e, RootAction::convert), RootActionOutcome::orderFull);
  EXPECT_EQ(orderOf(e.poles), 20);
  // 19 roots: one of them becomes a pair, and then no root more fits
  EXPECT_EQ(applyRootAction(e, RootAction::remove), RootActionOutcome::done);
  // Removing the last pole left the one before it selected, so there is a root to convert: 18 real
  // roots and one pair make 18 + 2 = 20.
  EXPECT_EQ(applyRootAction(e, RootAction::convert), RootActionOutcome::done);
  EXPECT_EQ(orderOf(e.poles), 20);
  EXPECT_EQ(applyRootAction(e, RootAction::addPole), RootActionOutcome::orderFull);
  // the zeros have their own 20
  EXPECT_EQ(applyRootAction(e, RootAction::addZero), RootActionOutcome::done);
  EXPECT_EQ(orderOf(e.zeros), 1);
}

// Neither 0.01 nor 0.1 is exact in binary, so adding up steps without rounding would drift away
// from the decimals. Forty steps from 0.5 must give exactly 0.9, and nine large ones from there
// exactly 0.
TEST(RootEditor, StepsOfAHundredthLandOnTheTypedDecimal) {
  RootEditor e = editorWith({pairRoot(0.5, 30.0)}, {}, 0);
  for (int i = 0; i < 40; ++i) applyRootAction(e, RootAction::modulusUp);
  for (int i = 0; i < 30; ++i) applyRootAction(e, RootAction::argumentUp);
  EXPECT_EQ(e.poles.root[0], pairRoot(0.9, 60.0));
  for (int i = 0; i < 9; ++i) applyRootAction(e, RootAction::modulusDownLarge);
  EXPECT_EQ(e.poles.root[0].modulus, 0.0);
}

TEST(RootEditor, TheModelIsStoredAsTheDialogueStoresTypedPolarRoots) {
  // pairs first, then real roots, whatever order the entries have
  RootEditor e = editorWith({realRoot(0.4, 180.0), pairRoot(0.9, 60.0)}, {realRoot(0.3)}, 0);
  ArmaModel m;
  modelOfEditor(e, m);
  // The order counts roots and not entries: the pair gives 2 and the real pole 1. `arPairs` counts
  // the pair once.
  EXPECT_EQ(m.p, 3);
  EXPECT_EQ(m.arPairs, 1);
  EXPECT_EQ(m.q, 1);
  EXPECT_EQ(m.maPairs, 0);
  EXPECT_EQ(m.poleForm, OperatorForm::polarRoots);
  EXPECT_EQ(m.zeroForm, OperatorForm::polarRoots);
  // PolarRoot holds the argument first and the modulus second, the reverse of EditedRoot. The
  // stored lists start at index 1, and the upper member of a pair comes before the lower.
  EXPECT_EQ(m.polarPoles[1], (PolarRoot{60.0, 0.9}));
  EXPECT_EQ(m.polarPoles[2], (PolarRoot{-60.0, 0.9}));
  EXPECT_EQ(m.polarPoles[3], (PolarRoot{180.0, 0.4}));
  // Exact equality holds the stored Cartesian root to what cartesianOfPolar gives for the same
  // polar root, so the two forms cannot differ even by rounding.
  EXPECT_EQ(m.poles[1], cartesianOfPolar(PolarRoot{60.0, 0.9}));
  EXPECT_EQ(m.poles[3], cartesianOfPolar(PolarRoot{180.0, 0.4}));
  // (1 - 0.9 e^(i60) L)(1 - 0.9 e^(-i60) L)(1 + 0.4 L) = 1 - 0.5L + 0.45L^2 + 0.324L^3
  EXPECT_NEAR(m.alpha[0], 1.0, 0.0);
  // The pair multiplies out to 1 - 0.9L + 0.81L^2, as 2 * 0.9 * cos 60 = 0.9. The factor 1 + 0.4L
  // then gives -0.9 + 0.4 = -0.5, 0.81 - 0.36 = 0.45 and 0.4 * 0.81 = 0.324.
  EXPECT_NEAR(m.alpha[1], -0.5, 1e-15);
  EXPECT_NEAR(m.alpha[2], 0.45, 1e-15);
  EXPECT_NEAR(m.alpha[3], 0.324, 1e-15);
  EXPECT_NEAR(m.mu[1], -0.3, 1e-15);
  EXPECT_TRUE(m.specified);
  EXPECT_FALSE(m.unspecified);
  // and read back into the same entries, the pair first
  const RootEditor back = editorOf(m);
  // The entries come back in stored order, not in the order they had in `e`, and the first one is
  // selected. An index kept from before the round trip may therefore point at another root.
  EXPECT_EQ(back, editorWith({pairRoot(0.9, 60.0), realRoot(0.4, 180.0)}, {realRoot(0.3)}, 0));
  // an operator of no roots is the operator 1
  ArmaModel none;
  modelOfEditor(editorWith({}, {}, -1), none);
  EXPECT_EQ(none.p, 0);
  EXPECT_EQ(none.alpha[0], 1.0);
  // With no roots to hold, the form is `coefficients` and not `polarRoots`.
  EXPECT_EQ(none.poleForm, OperatorForm::coefficients);
}

TEST(RootEditor, RootsFoundFromCoefficientsBecomeEntries) {
  // alpha(L) = 1 - 0.9L + 0.81L^2: poles 0.9 e^(+-i60); mu(L) = 1 + 0.5L: zero -0.5
  ArmaModel m;
  // The orders are set by hand because coefficientsToRoots takes the degree as an argument and
  // fills only the two root lists; editorOf needs the orders to know how many roots to read.
  m.p = 2;
  m.q = 1;
  ComplexPolynomial a{}, b{};
  a[0] = {1.0, 0.0};
  a[1] = {-0.9, 0.0};
  a[2] = {0.81, 0.0};
  b[0] = {1.0, 0.0};
  b[1] = {0.5, 0.0};
  coefficientsToRoots(2, a, m.poles, m.polarPoles);
  coefficientsToRoots(1, b, m.zeros, m.polarZeros);
  const RootEditor e = editorOf(m);
  // The two conjugate roots found must fold into one entry.
  ASSERT_EQ(e.poles.count, 1);
  EXPECT_TRUE(e.poles.root[0].pair);
  // The pair comes out of a numerical search, hence the tolerances, while the single root of 1 +
  // 0.5L is expected exactly below.
  EXPECT_NEAR(e.poles.root[0].modulus, 0.9, 1e-12);
  EXPECT_NEAR(e.poles.root[0].argument, 60.0, 1e-9);
  ASSERT_EQ(e.zeros.count, 1);
  EXPECT_EQ(e.zeros.root[0], realRoot(0.5, 180.0));
  EXPECT_EQ(e.selected, 0);
}

TEST(RootEditor, ThePointerTakesTheNearestRootOrItsConjugate) {
  // The zero is selected at first, so the first hit has to change the selection to pass.
  RootEditor e = threeEntries(2);
  const Complex lowerMember = cartesianOfPolar(PolarRoot{-30.0, 0.5});
  // The point lies 0.05 from the lower member, within the reach of 0.1, but about 0.5 from the
  // upper one. Only a search that looks at the conjugate too can find the pair here.
  EXPECT_TRUE(selectRootNear(e, Complex{lowerMember.re + 0.05, lowerMember.im}, 0.1));
  EXPECT_EQ(e.selected, 0);
  EXPECT_TRUE(selectRootNear(e, Complex{0.28, 0.0}, 0.1));
  EXPECT_EQ(e.selected, 2);
  // The nearest root, the upper member of the pair, is about 0.78 away. A miss returns false and
  // leaves the earlier selection as it was.
  EXPECT_FALSE(selectRootNear(e, Complex{0.0, 0.9}, 0.1));
  EXPECT_EQ(e.selected, 2);
  // a real root dragged stays on the real axis, on the side of the pointer
  EXPECT_EQ(placeSelectedRoot(e, Complex{-0.61, 0.2}), RootActionOutcome::done);
  EXPECT_EQ(e.zeros.root[0], realRoot(0.61, 180.0));
  // a pair takes the pointer's modulus and the argument of its upper member
  e.selected = 0;
  // The pointer is at -90 degrees, on the lower member, and the entry keeps the mirrored argument,
  // 90.
  EXPECT_EQ(placeSelectedRoot(e, Complex{0.0, -0.7}), RootActionOutcome::done);
  EXPECT_EQ(e.poles.root[0], pairRoot(0.7, 90.0));
}

}  // namespace
