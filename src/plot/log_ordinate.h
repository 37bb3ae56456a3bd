// A logarithmic value axis for spectra: whole decades from 10^low at the lower edge
// of the frame to 10^high at the upper one, a tick at each decade. A curve is
// drawn on it by its heights in decades above the lower edge, log10(v) - low, with
// the linear frequency frame's scale from 0 to high - low: the curve drawers of the
// linear axis draw it unchanged.
//
// The labels name the decades as decimals (0.0001, 0.001, ..., 1, 10, ..., 100000)
// when every decade of the axis lies within 10^-4 .. 10^5, and otherwise all in the
// exponent form 1e-6, 1e+7 (set in Times-Roman on the page, as every label with an e).
#pragma once

#include <initializer_list>
#include <span>

#include "core/text.h"

// The most decades an axis spans: values further below its top lie on its lower edge.
inline constexpr int kMostDecades = 8;
// Values below this share of the largest are taken as zeros (the rounding left
// of a centred series' periodogram at frequency 0) when the axis is chosen.
inline constexpr double kNegligibleShare = 1e-12;

struct LogOrdinate {
  int low = 0;
  int high = 1;
};

// The smallest and largest positive finite values of curves, those below
// kNegligibleShare of the largest left out of the smallest.
struct PositiveRange {
  double smallest = 0.0;  // 0 while there is none
  double largest = 0.0;
};
PositiveRange positiveRange(std::initializer_list<std::span<const double>> curves);

// high = ceil(log10(largest)), low = floor(log10(smallest)) held to at most
// kMostDecades below high, and at least one decade; 0..1 without a positive value.
LogOrdinate chooseLogOrdinate(const PositiveRange& range);

// log10(v) - low, held to 0..high - low: 0 for v at or below 10^low, for v <= 0 and
// for a value that is not a number.
double decadesAbove(const LogOrdinate& axis, double v);

// Whether v lies on the lower edge without being 10^low itself (at or below it, or
// not positive, or not a number): a value the axis cannot show.
bool belowLogOrdinate(const LogOrdinate& axis, double v);

// The label of the decade 10^k on the axis.
Text decadeLabel(const LogOrdinate& axis, int k);
