// The pieces every dialogue screen is made of: its title, its pauses and its
// refusals, written the same way by every command.
#pragma once

#include <initializer_list>
#include <string_view>

// The blanks before "<RETURN>" in the pause after a refusal.
inline constexpr int kRefusalPauseBlanks = 66;

// A dialogue screen: the console cleared, then the title between empty lines.
void writeTitle(std::string_view title);

// A refusal: the alert, each line, an empty line, and the pause of `blanks`.
void refuseWithPause(std::initializer_list<std::string_view> lines, int blanks = kRefusalPauseBlanks);

// The refusal of a spectral density that a double cannot hold: "     The
// spectral density of this model is too large to be represented," and "     and
// no graph of it can be drawn.", as refuseWithPause; after the alert an empty line
// first when the screen has not been left empty by a title.
enum class LeadingLine { none, empty };
void refuseDensityWithoutGraph(LeadingLine leading = LeadingLine::none);

// A choice of two: the question, an empty line, "       1.  " first, an empty
// line, "       2.  " second and an empty line; RETURN or 1 gives 1, 2 gives 2, each
// followed by an empty line; anything else the alert and "    Type 1 or 2
// (RETURN: 1)." with an empty line, and the answer read again.
int chooseOneOfTwo(std::string_view question, std::string_view first, std::string_view second);
