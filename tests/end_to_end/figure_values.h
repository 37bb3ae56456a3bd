// Test helpers for the analysis graphs: the values a figure file carries, read
// back from its PostScript, and the same values computed afresh from their
// definitions (direct sums in long double, no code of the program).
#pragma once

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "support/direct_dft.h"
#include "support/scratch_directory.h"

namespace figure_values {

using ::linesOf;

inline std::vector<double> numbersOf(const std::string& line) {
  std::vector<double> numbers;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && *end == '\0') numbers.push_back(v);
  }
  return numbers;
}

inline bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The number of the figure, from "%% Figure N. ..." or TeX's "{\bf Figure N.}"; -1 for none.
inline int figureNumber(const std::string& document) {
  for (const std::string& line : linesOf(document)) {
    int n = -1;
    if (std::sscanf(line.c_str(), "%%%% Figure %d.", &n) == 1) return n;
    if (std::sscanf(line.c_str(), "{\\par\\noindent{\\bf Figure %d.}", &n) == 1) return n;
  }
  return -1;
}

// The caption of a stand-alone figure: the rest of its "%% Figure N." line.
inline std::string figureCaption(const std::string& document) {
  for (const std::string& line : linesOf(document)) {
    if (line.rfind("%% Figure ", 0) == 0) return line.substr(line.find(". ") + 2);
  }
  return "";
}

struct Bar {
  double x;
  double base;
  double top;
};

// The single bars: pairs "x  base  moveto" / "x  top  lineto" after "2.0 setlinewidth".
inline std::vector<Bar> singleBars(const std::string& document) {
  std::vector<Bar> bars;
  const std::vector<std::string> lines = linesOf(document);
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != "2.0 setlinewidth") ++i;
  for (++i; i + 1 < lines.size() && lines[i] != "stroke"; i += 2) {
    const std::vector<double> from = numbersOf(lines[i]);
    const std::vector<double> to = numbersOf(lines[i + 1]);
    if (from.size() != 2 || to.size() != 2) break;
    bars.push_back({from[0], from[1], to[1]});
  }
  return bars;
}

struct PairedBar {
  double x;
  double base;
  double theoretical;
  double sample;
};

// The "x base top blackbox" / "x base top whitebox" pairs.
inline std::vector<PairedBar> pairedBars(const std::string& document) {
  std::vector<PairedBar> bars;
  const std::vector<std::string> lines = linesOf(document);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!endsWith(lines[i], "blackbox") || !endsWith(lines[i + 1], "whitebox")) continue;
    const std::vector<double> black = numbersOf(lines[i]);
    const std::vector<double> white = numbersOf(lines[i + 1]);
    if (black.size() == 3 && white.size() == 3) {
      bars.push_back({black[0], black[1], black[2], white[2]});
    }
  }
  return bars;
}

// The heights (points above the lower edge) of the density path, in the order of
// the frequencies 0..W: the values stacked after the moveto, then the moveto's own.
inline std::vector<double> densityPath(const std::string& document) {
  std::vector<double> heights;
  const std::vector<std::string> lines = linesOf(document);
  std::size_t i = 0;
  while (i < lines.size() && lines[i].rfind("/abscissa ", 0) != 0) ++i;
  if (i + 1 >= lines.size()) return heights;
  const std::vector<double> last = numbersOf(lines[i + 1]);
  for (i += 2; i < lines.size(); ++i) {
    const std::size_t repeat = lines[i].find("{/abscissa");
    std::vector<double> values = numbersOf(lines[i].substr(0, repeat));
    if (repeat != std::string::npos && !values.empty()) values.pop_back();  // the count
    heights.insert(heights.end(), values.begin(), values.end());
    if (repeat != std::string::npos) break;
  }
  if (last.size() == 2) heights.push_back(last[1]);
  return heights;
}

struct Point {
  double x;
  double y;
};

// The points of a series path in index order: the pairs after the moveto, then
// the moveto's own (the last point).
inline std::vector<Point> seriesPath(const std::string& document) {
  std::vector<Point> points;
  const std::vector<std::string> lines = linesOf(document);
  std::size_t i = 0;
  while (i < lines.size() &&
         !(endsWith(lines[i], " moveto") && numbersOf(lines[i]).size() == 2 &&
           lines[i].find("  ") == std::string::npos)) {
    ++i;
  }
  if (i >= lines.size()) return points;
  const std::vector<double> last = numbersOf(lines[i]);
  for (++i; i < lines.size() && !endsWith(lines[i], "{lineto} repeat"); ++i) {
    const std::vector<double> v = numbersOf(lines[i]);
    for (std::size_t k = 0; k + 1 < v.size(); k += 2) points.push_back({v[k], v[k + 1]});
  }
  points.push_back({last[0], last[1]});
  return points;
}

// ---- The values from their definitions ----

// c[k] = sum_{t=k}^{N-1} (x[t-k] - xbar)(x[t] - xbar) / N, k = 0..L.
inline std::vector<double> sampleAutocovariances(const std::vector<double>& x, int lags) {
  const std::size_t n = x.size();
  long double mean = 0.0L;
  for (double v : x) mean += v;
  mean /= n;
  std::vector<double> c(lags + 1, 0.0);
  for (int k = 0; k <= lags; ++k) {
    long double sum = 0.0L;
    for (std::size_t t = k; t < n; ++t) sum += (x[t - k] - mean) * (x[t] - mean);
    c[k] = static_cast<double>(sum / n);
  }
  return c;
}

inline std::vector<double> correlationsOf(const std::vector<double>& gamma) {
  std::vector<double> rho(gamma.size());
  for (std::size_t k = 0; k < gamma.size(); ++k) rho[k] = gamma[k] / gamma[0];
  return rho;
}

// Partial autocorrelations in the program's sign (that of the operator's last
// coefficient): minus the textbook phi_kk of the Durbin-Levinson recursion.
inline std::vector<double> partialsOf(const std::vector<double>& gamma) {
  const int lags = static_cast<int>(gamma.size()) - 1;
  const std::vector<double> rho = correlationsOf(gamma);
  std::vector<long double> phi(lags + 1, 0.0L), previous(lags + 1, 0.0L);
  std::vector<double> partial(lags + 1, 0.0);
  partial[0] = 1.0;
  for (int k = 1; k <= lags; ++k) {
    long double num = rho[k], den = 1.0L;
    for (int j = 1; j < k; ++j) {
      num -= previous[j] * rho[k - j];
      den -= previous[j] * rho[j];
    }
    phi[k] = num / den;
    for (int j = 1; j < k; ++j) phi[j] = previous[j] - phi[k] * previous[k - j];
    previous = phi;
    partial[k] = static_cast<double>(-phi[k]);
  }
  return partial;
}

// gamma[0..L] of alpha(L) y = mu(L) e with unit noise, from the moving-average
// weights psi of mu / alpha (alpha[0] psi[j] = mu[j] - sum alpha[i] psi[j - i]),
// summed far enough for a stationary model's weights to have died away.
inline std::vector<double> modelAutocovariances(const std::vector<double>& alpha,
                                                const std::vector<double>& mu, int lags) {
  const int terms = 20000;
  std::vector<long double> psi(terms + lags + 1, 0.0L);
  for (int j = 0; j < static_cast<int>(psi.size()); ++j) {
    long double v = j < static_cast<int>(mu.size()) ? mu[j] : 0.0L;
    for (int i = 1; i < static_cast<int>(alpha.size()) && i <= j; ++i) v -= alpha[i] * psi[j - i];
    psi[j] = v / alpha[0];
  }
  std::vector<double> gamma(lags + 1);
  for (int k = 0; k <= lags; ++k) {
    long double sum = 0.0L;
    for (int j = 0; j < terms; ++j) sum += psi[j] * psi[j + k];
    gamma[k] = static_cast<double>(sum);
  }
  return gamma;
}

// |mu(e^iw)|^2 / |alpha(e^iw)|^2.
inline double spectralDensity(const std::vector<double>& alpha, const std::vector<double>& mu,
                              double omega) {
  const auto atFrequency = [&](const std::vector<double>& c) {
    std::complex<long double> sum = 0.0L;
    for (std::size_t j = 0; j < c.size(); ++j) {
      sum += static_cast<long double>(c[j]) * std::polar(1.0L, -static_cast<long double>(j) * omega);
    }
    return std::norm(sum);
  };
  return static_cast<double>(atFrequency(mu) / atFrequency(alpha));
}

// I(w_j) = (2/n) |sum_t x_t e^{-i w_j t}|^2 at w_j = 2 pi j / n, j = 0..n/2.
inline std::vector<double> periodogram(const std::vector<double>& x) {
  const std::size_t n = x.size();
  std::vector<double> ordinates(n / 2 + 1);
  const direct_dft::Spectrum direct = direct_dft::realTransform(x, static_cast<int>(n));
  for (std::size_t j = 0; j <= n / 2; ++j) {
    const long double re = direct.re[j], im = direct.im[j];
    ordinates[j] = static_cast<double>(2.0L * (re * re + im * im) / n);
  }
  return ordinates;
}

}  // namespace figure_values
