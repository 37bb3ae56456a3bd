// Prompted input and the console conventions every dialogue shares.
//
// The reading operations never return an unchecked value: each refusal sounds the
// alert, writes its message and reads again. End of input ends the run (status 2).
// Callers write their own prompt first; only askYesNo writes its question.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.h"

// Writes question + " Y/N?" as a line and reads until the first character of a line
// is Y/y (true) or N/n (false); anything else repeats the question, silently.
bool askYesNo(std::string_view question);

// Reads an integer of at most five characters (empty lines are skipped silently).
// Malformed: "Type a positive integer not exceeding 50! "; above 32767:
// "This integer  exceeds 32767! (Try again).". No lower bound: '-3' gives -3.
std::int16_t readCount();

// Reads until an integer in [lo, hi] is typed (empty lines skipped silently);
// the upper bound is tested first, on the full value.
std::int16_t readIntegerInRange(std::int16_t lo, std::int16_t hi);

// The same, accepting besides the one value `also` outside [lo, hi] (a choice the
// question does not announce, such as 0 for "choose the order for me"); the hints
// and refusals still name [lo, hi].
std::int16_t readIntegerInRangeOr(std::int16_t lo, std::int16_t hi, std::int16_t also);

// Reads a line, trims blanks and tabs, and repeats with "Type a number ! " (on the
// same line) until it is a number in plain decimal form.
double readReal();

// The audible alert (a 90 ms tone on a console).
void soundAlert();

// 'A'..'Z' become 'a'..'z'; every other code is returned unchanged.
char toLowerAscii(char c);

// Fills the console with blanks in the current colours; cursor to the top left.
void clearScreen();

// Writes a line of b blanks followed by "<RETURN>".
void writeReturnMark(int blanks);

// Writes that line, then reads and discards a line.
void waitForReturn(int blanks);

// Removes blanks and tabs at the start and at the end of s.
void trimBlanks(Text& s);

// 1 to 5 characters, the first a digit or '-', every further one a digit.
bool isIntegerText(std::string_view s);
// Value of a text that passed isIntegerText ('-' alone gives 0).
std::int32_t integerTextValue(std::string_view s);

// Not empty; first '-', '.' or a digit; further ones digits or '.'; at most one '.'.
bool isRealText(std::string_view s);
// acc / 10^k of the digits with the point removed, negated after a leading '-'
// ('-' alone is negative zero). Performs no syntax check of its own.
double realTextValue(std::string_view s);

// Writes text without ending the line, and text followed by a line end.
void write(std::string_view text);
void writeLine(std::string_view text = {});

// While one lives, a screen longer than the terminal is shown a page at a time
// where pagingAvailable() (console/screen_pages.h): the lines written before it
// on the same screen count too. Elsewhere, and into a pipe or a file, it changes
// nothing.
class PagedScreen {
 public:
  PagedScreen();
  ~PagedScreen();
  PagedScreen(const PagedScreen&) = delete;
  PagedScreen& operator=(const PagedScreen&) = delete;
};

// A copy of what write and writeLine put on the console while it is open, so that
// a table can be kept exactly as the screen showed it. Copies opened inside one
// another each receive the text; each closes when it is destroyed.
class ConsoleCopy {
 public:
  ConsoleCopy();
  ~ConsoleCopy();
  ConsoleCopy(const ConsoleCopy&) = delete;
  ConsoleCopy& operator=(const ConsoleCopy&) = delete;

  const std::string& text() const { return text_; }
  // Appends to this copy and to the copies open around it.
  void append(std::string_view text);

 private:
  std::string text_;
  ConsoleCopy* outer_;
};
