// The distributions of Boost.Math the tests and intervals use (chi-squared and
// normal), without the standard streams.
//
// Boost.Math's root finders include <iostream> for the output of their
// instrumented builds (BOOST_MATH_INSTRUMENT, not defined here), and with GCC's
// library every file that includes <iostream> constructs the eight standard
// streams and the classic locale when the program starts: a fifth of the
// instructions of a start that never uses them. Its include guard is held
// defined while Boost.Math's headers are read (the streams they name are only in
// the instrumented code), and released after. Another standard library has
// another guard, and its <iostream> is read as before.
#pragma once

#include <version>  // the standard library's own macros, __GLIBCXX__ among them

#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
#define VARELO_HELD_IOSTREAM_GUARD 1
#endif

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#ifdef VARELO_HELD_IOSTREAM_GUARD
#undef _GLIBCXX_IOSTREAM
#undef VARELO_HELD_IOSTREAM_GUARD
#endif
