// The numbers behind a graph, for a figure file named .csv: comma-separated
// values, a heading row, then one row per plotted item (a point of a curve, a bar,
// a root), each line ended by '\n'. Every number is the shortest text that reads
// back as the same double (1950, 0.1, -0.61538461538461542, 1e-05).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class FigureTable {
 public:
  explicit FigureTable(std::initializer_list<std::string_view> heading);

  // A row of numbers.
  void addRow(std::initializer_list<double> numbers);
  // A row led by a word (a kind of item), then its numbers.
  void addRow(std::string_view word, std::initializer_list<double> numbers);
  // A row of numbers where a missing one leaves its cell empty.
  void addRowWithGaps(std::initializer_list<std::optional<double>> cells);

  // The whole file.
  const std::string& csv() const { return text_; }

 private:
  void addNumbers(std::initializer_list<double> numbers, bool first);
  std::string text_;
};

// The shortest decimal text that reads back as x; "nan", "inf", "-inf" for the others.
std::string shortestText(double x);
