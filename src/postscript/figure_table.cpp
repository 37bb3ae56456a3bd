/*
 * Builds comma-separated text in one string: the constructor writes the heading line and each
 * later call appends a finished line, so rows stand in call order.
 */
#include "postscript/figure_table.h"

#include <cmath>

#include "core/number_text.h"

FigureTable::FigureTable(std::initializer_list<std::string_view> heading) {
  bool first = true;
  for (std::string_view name : heading) {
    if (!first) text_ += ',';
    text_ += name;
    first = false;
  }
  text_ += '\n';
}

void FigureTable::addRow(std::initializer_list<double> numbers) {
  addNumbers(numbers, true);
}

void FigureTable::addRow(std::string_view word, std::initializer_list<double> numbers) {
  // The word goes in unquoted, so a comma or line break in it would shift the columns.
  text_ += word;
  addNumbers(numbers, false);
}

void FigureTable::addRowWithGaps(std::initializer_list<std::optional<double>> cells) {
  bool first = true;
  for (const std::optional<double>& cell : cells) {
    if (!first) text_ += ',';
    // A gap keeps its comma, so 1, none, 3 becomes "1,,3" and later cells stay in their columns.
    if (cell) text_ += shortestText(*cell);
    first = false;
  }
  text_ += '\n';
}

void FigureTable::addNumbers(std::initializer_list<double> numbers, bool first) {
  for (double x : numbers) {
    if (!first) text_ += ',';
    text_ += shortestText(x);
    first = false;
  }
  text_ += '\n';
}

std::string shortestText(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  return shortestNumberText(x);
}
