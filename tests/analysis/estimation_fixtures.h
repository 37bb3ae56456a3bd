// The fixtures of the estimation tests (data/estimation/, made by the R and Python
// scripts beside them): the series, and the lines of R's and statsmodels' results.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace estimation_fixtures {

inline std::string fixturePath(const std::string& name) {
  return std::string(VARELO_TEST_DATA) + "/estimation/" + name;
}

inline std::vector<double> seriesNamed(const std::string& name) {
  std::ifstream in(fixturePath("series/" + name + ".txt"));
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// One line of a result file: its words before the numbers, then the numbers.
struct ResultLine {
  std::vector<std::string> words;
  std::vector<double> numbers;
};

// Every line of the file; the first `wordCount` fields are words.
inline std::vector<ResultLine> resultLines(const std::string& file, int wordCount) {
  std::ifstream in(fixturePath(file));
  std::vector<ResultLine> lines;
  for (std::string text; std::getline(in, text);) {
    std::istringstream fields(text);
    ResultLine line;
    std::string field;
    for (int i = 0; i < wordCount && fields >> field; ++i) line.words.push_back(field);
    for (double v; fields >> v;) line.numbers.push_back(v);
    lines.push_back(line);
  }
  return lines;
}

inline double relativeError(double value, double expected) {
  const double scale = std::abs(expected) > 1e-12 ? std::abs(expected) : 1.0;
  return std::abs(value - expected) / scale;
}

}  // namespace estimation_fixtures
