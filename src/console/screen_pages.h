// The pages of a long screen on a terminal. A screen starts where the console is
// cleared (its title follows); the rows of the lines written on it count, each line
// the user types taking a row too. Inside a PagedScreen (console/input.h), when the
// next line would push the page's first row off the top (the last row kept for the
// prompt), "    To Continue, Press <RETURN>" is written, a line read and the
// prompt's row erased, and the next page starts: so the first page shows the
// screen's title, and every line is on one page.
//
// This happens only where pagingAvailable() (platform/terminal/keys.h): output and
// input are a terminal and no key mode lives. Into a pipe or a file, or with the
// answers read from one, nothing pauses and nothing is written besides the lines.
// write and writeLine (console/input.h) keep the count.
#pragma once

#include <string_view>

inline constexpr std::string_view kPagePrompt = "    To Continue, Press <RETURN>";

// The rows a line of `text` takes on a console `columns` wide: its characters (a
// UTF-8 sequence counting one) wrapped at the width; at least one.
int rowsOf(std::string_view text, int columns);

// Whether a pause must come before the line of `text` when `shown` rows have been
// written unseen on a console of `rows` x `columns`: with it they would fill the
// rows above the last.
bool pageEndsBefore(int shown, std::string_view text, int rows, int columns);
