// Number texts that read back exactly, the same in every build. The shortest text
// is {fmt}'s shortest digits (Dragonbox) laid out as std::to_chars lays them out,
// in both builds. The fixed form and the reading are std::to_chars and
// std::from_chars natively; the browser build's C++ library has neither for
// floating point, so there printf writes the fixed form (faster there than
// {fmt}'s) and fast_float reads. Every way gives the same characters and the same
// doubles.
#pragma once

#include <string>
#include <string_view>

// The shortest text that reads back as the finite x: its fewest significant digits
// in fixed form ("0.25", "1500") or exponent form ("1e-05", "1.5e+20"), whichever
// is shorter, fixed on a tie; what std::to_chars(first, last, x) writes.
std::string shortestNumberText(double x);
// x with `decimals` digits after the point (0 to 300), as printf's "%.*f" writes it:
// the exact binary value rounded, ties to even.
std::string fixedNumberText(double x, int decimals);

// The double nearest the plain decimal s (digits with at most one point, then
// perhaps 'e' or 'E', a sign and digits; no sign in front): infinity or (nearly)
// zero when it lies beyond the doubles.
double numberFromText(std::string_view s);

// The same two texts made with {fmt}: the shortest digits by its Dragonbox, laid
// out here as std::to_chars lays them out, and its exact fixed form (which the
// shortest text of an integer beyond 2^53 is).
std::string shortestNumberTextByFmt(double x);
std::string fixedNumberTextByFmt(double x, int decimals);
// The same number read by fast_float (exact, as from_chars and strtod are).
double numberFromTextByFastFloat(std::string_view s);

// The same two texts made with printf alone: the shortest by a search over digit
// counts, a slow reference that the others are checked against.
std::string shortestNumberTextByPrintf(double x);
std::string fixedNumberTextByPrintf(double x, int decimals);
