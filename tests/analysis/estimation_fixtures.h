// The fixtures of the estimation tests (data/estimation/, made by the R and Python
// scripts beside them): the series, and the lines of R's and statsmodels' results.
#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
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

// The six series of the order fixtures (make_r_order_fixtures.R).
inline const char* const kOrderSeries[] = {"huron", "wwwusage", "lh", "airpass", "nile", "lynx"};

// R's and statsmodels' log-likelihoods of every ARMA(p, q) up to (5, 5) on the
// six series, keyed "name p q" (NaN where a peer gave none), and the better of
// the two at each.
struct OrderPeers {
  std::map<std::string, double> r = read("r_order_fits.txt");
  std::map<std::string, double> statsmodels = read("statsmodels_order_fits.txt");

  static std::map<std::string, double> read(const std::string& file) {
    std::map<std::string, double> likelihoods;
    for (const ResultLine& line : resultLines(file, 3)) {
      if (line.words.size() < 3) continue;
      likelihoods[line.words[0] + " " + line.words[1] + " " + line.words[2]] =
          line.numbers.empty() ? NAN : line.numbers[0];
    }
    return likelihoods;
  }
  // -infinity where neither peer fitted the order
  double better(const std::string& key) const {
    double best = -INFINITY;
    for (const auto* peer : {&r, &statsmodels}) {
      const auto found = peer->find(key);
      if (found != peer->end() && std::isfinite(found->second)) best = std::max(best, found->second);
    }
    return best;
  }
};

inline std::string orderKey(const std::string& name, int p, int q) {
  return name + " " + std::to_string(p) + " " + std::to_string(q);
}

}  // namespace estimation_fixtures
