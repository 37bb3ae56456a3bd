// Number texts that read back exactly, the same in every build: the native build
// writes them with std::to_chars; the browser build's C++ library has no
// floating-point std::to_chars, so there they are made with printf, which is
// correctly rounded there too. Both ways give the same characters.
#pragma once

#include <string>
#include <string_view>

// The shortest text that reads back as the finite x: its fewest significant digits
// in fixed form ("0.25", "1500") or exponent form ("1e-05", "1.5e+20"), whichever
// is shorter, fixed on a tie; what std::to_chars(first, last, x) writes.
std::string shortestNumberText(double x);
// x with `decimals` digits after the point (0 to 300), as printf's "%.*f" writes it.
std::string fixedNumberText(double x, int decimals);

// The double nearest the plain decimal s (digits with at most one point, then
// perhaps 'e' or 'E', a sign and digits; no sign in front): infinity or (nearly)
// zero when it lies beyond the doubles.
double numberFromText(std::string_view s);

// The same two texts made with printf alone, as the browser build makes them.
std::string shortestNumberTextByPrintf(double x);
std::string fixedNumberTextByPrintf(double x, int decimals);
