// The roots of a model moved one key at a time: the poles and zeros as polar
// roots (a real root or a conjugate pair, each one entry), one of them selected,
// and the model they make, as the model dialogue would store it had the roots been
// typed in polar form.
//
// | action                | effect on the selected root                                    |
// |-----------------------|----------------------------------------------------------------|
// | nextRoot, previousRoot| the selection moves to the next or previous entry, the poles  |
// |                       | first, then the zeros, round from the last to the first        |
// | argumentUp/Down       | a pair's argument +-1 degree (Large: 10), kept in 0..180; a    |
// |                       | real root keeps its argument (realRootHasNoArgument)           |
// | modulusUp/Down        | the modulus +-0.01 (Large: 0.1), kept at 0 or more; a pole at  |
// |                       | most kPoleModulusLimit (held)                                  |
// | convert               | a real root becomes a pair at its modulus and 30 degrees, a    |
// |                       | pair one real root at its modulus (argument 0)                 |
// | addPole, addZero      | a real root at 0.5, selected                                   |
// | remove                | the selected entry goes; the one after it (or before, when it |
// |                       | was the last) is selected                                      |
//
// Every modulus and argument a key makes is rounded to 1e-6 (of a unit, of a degree),
// so that 40 steps of 0.01 from 0.5 give the same double as 0.9 typed. Orders stay
// within 0..20. Nothing here allocates.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

inline constexpr double kPoleModulusLimit = 0.995;
inline constexpr double kAddedRootModulus = 0.5;
inline constexpr double kConvertedPairArgument = 30.0;

enum class EditedSide : std::uint8_t { pole, zero };

// One real root (argument 0 or 180) or one conjugate pair (the member of argument
// 0..180; its conjugate is implied).
struct EditedRoot {
  double modulus = 0.0;
  double argument = 0.0;
  bool pair = false;
  bool operator==(const EditedRoot&) const = default;
};

struct EditedOperator {
  std::int16_t count = 0;  // entries, not roots
  std::array<EditedRoot, kMaxRoots> root{};
  bool operator==(const EditedOperator&) const = default;
};

enum class RootAction : std::uint8_t {
  nextRoot, previousRoot,
  argumentUp, argumentDown, argumentUpLarge, argumentDownLarge,
  modulusUp, modulusDown, modulusUpLarge, modulusDownLarge,
  convert, addPole, addZero, remove,
};

// What an action did, beyond its effect.
enum class RootActionOutcome : std::uint8_t {
  done,
  held,                   // a pole kept at kPoleModulusLimit (or where it was, beyond it)
  nothingSelected,        // no root to act on
  orderFull,              // the operator has 20 roots: no root added, no pair made
  realRootHasNoArgument,  // a real root stays on the real axis
};

struct RootEditor {
  EditedOperator poles;
  EditedOperator zeros;
  std::int16_t selected = -1;  // 0..poles.count-1 a pole, then the zeros; -1 none
  bool operator==(const RootEditor&) const = default;
};

// The roots of the model in entries: as the dialogue stored them when typed as roots
// (conjugate pairs first, then real roots), or found from the coefficients; a pair
// is one entry at its positive argument. The first pole is selected (else the first
// zero, else none).
RootEditor editorOf(const ArmaModel& model);

// The number of roots an operator holds (a pair counts two).
std::int16_t orderOf(const EditedOperator& roots);

// Which side and entry the selection is; false when none is selected.
bool selectedEntry(const RootEditor& editor, EditedSide& side, std::int16_t& entry);

RootActionOutcome applyRootAction(RootEditor& editor, RootAction action);

// The model of the editor's roots, as enterPolarRoots and specifyOperator store a
// polar form: pairs first (polar[c] at the pair's argument, polar[c + 1] at its
// negative), then real roots (180 for a negative one); Cartesian roots from
// cartesianOfPolar, coefficients from rootsToCoefficients; forms polarRoots for an
// operator of order 1 or more, coefficients for none; specified, noise variance 1,
// mean 0.
void modelOfEditor(const RootEditor& editor, ArmaModel& model);

// The polar roots polar[1..n] of one side as the dialogue stores them, and the number
// of pairs; for the echo of a kept model.
void polarRootsOf(const EditedOperator& roots, std::int16_t& n, std::int16_t& pairs,
                  PolarRootList& polar);

// The entry whose root (or a pair's conjugate) lies nearest z, within `reach` of it,
// is selected; false, and the selection kept, when none is that near.
bool selectRootNear(RootEditor& editor, Complex z, double reach);

// The selected root moved to z: a pair to |z| at |arg z| in degrees, a real root to
// |re z| on the side of re z (argument 0 or 180); rounded and held as a key's move.
RootActionOutcome placeSelectedRoot(RootEditor& editor, Complex z);
