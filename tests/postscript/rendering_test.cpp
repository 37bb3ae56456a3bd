// Every kind of figure document, for a few models and series, rendered by
// Ghostscript (no error, the drawing inside the declared %%BoundingBox) and, when
// TeX-wrapped, typeset by plain TeX; and the tick labels of every graph read back
// from the document and checked against the values of their ticks. The series
// include awkward ones: years in quarters, months and steps of 2.5, log LakeHuron,
// values near 1e8 with a spread of 4, near 1 with a spread of 1e-14, near 1e-5.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "document_test_support.h"
#include "postscript/axes_and_curves.h"
#include "postscript/graph_document.h"
#include "postscript/pole_zero_document.h"
#include "postscript/postscript_file.h"
#include "support/render_check.h"
#include "support/scratch_directory.h"
#include "support/tool_run.h"

namespace {

using postscript_test::pageFrame;

constexpr double kPi = 3.14159265358979323846;

// ---- the models and series the figures show -----------------------------------

struct Model {
  const char* name;
  std::vector<double> alpha;  // alpha[0] = 1
  std::vector<double> mu;     // mu[0] = 1
  // The roots r of the factors (1 - r L), not of the polynomial in L: a stationary model has its
  // poles inside the unit circle. Complex roots must come in conjugate pairs, as operatorOf keeps
  // the real parts alone.
  std::vector<std::complex<double>> poles;
  std::vector<std::complex<double>> zeros;
  const char* description;
};

// Operator coefficients of prod (1 - r L) over the roots r.
std::vector<double> operatorOf(const std::vector<std::complex<double>>& roots) {
  // Starts from the polynomial 1 and multiplies in one factor per root. Within a factor j runs
  // downwards, so that c[j - 1] still holds the coefficient from before this root. The roots 0.3 +
  // 1.7i and 0.3 - 1.7i give 1, -0.6, 2.98; no roots give just 1.
  std::vector<std::complex<double>> c{1.0};
  for (const auto& r : roots) {
    c.push_back(0.0);
    for (std::size_t j = c.size() - 1; j > 0; --j) c[j] -= r * c[j - 1];
  }
  // The imaginary parts of a conjugate pair cancel up to rounding, so dropping them loses nothing.
  std::vector<double> real;
  for (const auto& v : c) real.push_back(v.real());
  return real;
}

// The poles give the autoregressive operator alpha and the zeros the moving-average operator mu,
// so the coefficients and the roots of a model cannot drift apart. The description is free text
// and has to be kept in step by hand.
Model makeModel(const char* name, std::vector<std::complex<double>> poles,
                std::vector<std::complex<double>> zeros, const char* description) {
  return Model{name, operatorOf(poles), operatorOf(zeros), poles, zeros, description};
}

// seriesList picks models by their position here, 0, 1 and 3, so a new model belongs at the end.
// The zeros of ma2_outside have modulus 1.73, which takes them past the unit circle and, at 55
// points a unit, 93.5 points up in the pole-zero diagram, beyond the 90 its box leaves above the
// origin.
std::vector<Model> models() {
  const std::complex<double> nearUnit = std::polar(0.98, 30.0 * kPi / 180.0);
  return {
      makeModel("near_unit_ar2", {nearUnit, std::conj(nearUnit)}, {},
                "an AR(2) process (1 -1.697L +0.9604L^2)y(t) = e(t)"),
      makeModel("arma11", {-0.8}, {0.3}, "an ARMA(1, 1) process (1 +0.8L )y(t) = (1 -0.3L )e(t)"),
      makeModel("ma2_outside", {}, {{0.3, 1.7}, {0.3, -1.7}},
                "an MA(2) process y(t) = (1 -0.6L +2.98L^2)e(t)"),
      makeModel("white_noise", {}, {}, "a white-noise process y(t) = e(t)"),
  };
}

// A fixed pseudo-random sequence of standard normal numbers.
class Normals {
 public:
  // The Box-Muller transform, of which the cosine half is used and the sine half dropped, so each
  // number costs two uniform draws. The first draw goes under the logarithm and must not be 0.
  double next() {
    const double u1 = uniform(), u2 = uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
  }

 private:
  // A linear congruential generator whose unsigned product wraps around by design. The top 53 bits
  // are kept, as many as a double holds, and the added half keeps the result above 0, which next()
  // needs for its logarithm.
  double uniform() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return (static_cast<double>(state_ >> 11) + 0.5) / 9007199254740992.0;
  }
  // The start is fixed, so each new Normals object gives the same sequence and the figures come
  // out the same from run to run.
  unsigned long long state_ = 20240611ULL;
};

// Solves alpha(L) y(t) = mu(L) e(t) for y(t) step by step, taking what lies before the first step
// as zero. The first 100 values are run-in, to let the effect of that zero start fade, and are cut
// off below. Each call starts its own noise, so two series of one model share the same shocks.
std::vector<double> simulate(const Model& model, int n, double level, double scale) {
  Normals e;
  std::vector<double> y(n + 100, 0.0), noise(n + 100, 0.0);
  for (std::size_t t = 0; t < y.size(); ++t) {
    noise[t] = e.next();
    double v = noise[t];
    for (std::size_t j = 1; j < model.mu.size() && j <= t; ++j) v += model.mu[j] * noise[t - j];
    // The sum starts at j = 1 because alpha[0] = 1 belongs to y(t) itself; the other terms change
    // sign as they move to the right-hand side.
    for (std::size_t j = 1; j < model.alpha.size() && j <= t; ++j) v -= model.alpha[j] * y[t - j];
    y[t] = v;
  }
  std::vector<double> values(y.end() - n, y.end());
  // Level and scale are applied after the recursion, so they move and stretch the series without
  // changing its autocorrelations.
  for (double& v : values) v = level + scale * v;
  return values;
}

struct Series {
  const char* name;
  SeriesInfo info;
  std::vector<double> values;
};

// The values must not be empty, since their smallest and largest are read through iterators, and
// their count must fit 16 bits. The last index is reached by count - 1 steps: 48 quarters from
// 1990.25 end at 1990.25 + 47 * 0.25 = 2002.
Series makeSeries(const char* name, double first, std::vector<double> values,
                  double indexStep = 1.0) {
  Series s{name, SeriesInfo{}, values};
  s.info.empty = false;
  s.info.n = static_cast<std::int16_t>(values.size());
  s.info.indexMin = first;
  s.info.indexMax = first + static_cast<double>(values.size() - 1) * indexStep;
  s.info.valueMin = *std::min_element(values.begin(), values.end());
  s.info.valueMax = *std::max_element(values.begin(), values.end());
  s.info.name = name;
  return s;
}

// R's LakeHuron (1875-1972, feet), as the estimation fixtures hold it.
std::vector<double> lakeHuron() {
  // Numbers are read until the first thing that is not one, or the end of the file; there is no
  // count to check against.
  std::ifstream in(VARELO_SOURCE_DIR "/tests/analysis/data/estimation/series/huron.txt");
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

std::vector<double> logsOf(std::vector<double> values) {
  for (double& v : values) v = std::log(v);
  return values;
}

// One white-noise series of 60 values serves as the raw material of the two artificial ones.
// Doubles just above 1 lie about 2.2e-16 apart, so a spread of 1e-14 spans only some 45 of them,
// and tick values on that axis are close to what a double can tell apart.
std::vector<Series> seriesList() {
  const std::vector<Model> m = models();
  const std::vector<double> white = simulate(m[3], 60, 0.0, 1.0);
  std::vector<double> nearOne(white.size()), nearTinyLevel(white.size());
  for (std::size_t i = 0; i < white.size(); ++i) {
    nearOne[i] = 1.0 + 1e-14 * (0.5 + 0.15 * white[i]);  // values differing in the 15th decimal
    nearTinyLevel[i] = 1e-5 * (1.0 + 0.05 * white[i]);
  }
  // The names matter as much as the numbers, for they go into the captions and so through TeX: two
  // of them carry characters that TeX treats specially, and one a control character. The lengths
  // matter too: a series under 16 values gets no periodogram, and one shorter than 21 gets fewer
  // lags than the rest.
  return {
      makeSeries("near_unit_ar2", 0, simulate(m[0], 200, 0.0, 1.0)),       // large swings
      makeSeries("sales_2024 & 5%", 1950, simulate(m[1], 60, 580.0, 0.4)), // far from zero
      makeSeries("large_values", 1, simulate(m[1], 120, 12500.0, 40.0)),   // long labels
      makeSeries("all_negative", -43, simulate(m[3], 41, -105.0, 1.5)),    // below zero
      makeSeries("two_points \\{}$&#^_%~ \x01", 0, {0.37, -0.615}),
      // the awkward ones: index steps of a quarter, a month and 2.5 years
      makeSeries("quarters", 1990.25, simulate(m[1], 48, 3.0, 1.0), 0.25),
      makeSeries("months", 1949, simulate(m[0], 144, 280.0, 30.0), 1.0 / 12.0),
      makeSeries("every_2.5_years", 1950, {3.1, 2.7, 3.4, 3.0, 2.9}, 2.5),
      makeSeries("log_lake_huron", 1875, logsOf(lakeHuron())),
      makeSeries("near_1e8", 1, {100000000, 100000001, 100000002, 100000003, 100000004}),
      makeSeries("near_1", 1, nearOne),
      makeSeries("near_1e-5", 1, nearTinyLevel),
  };
}

// ---- the statistics the correlograms and spectra show ----------------------------

std::vector<double> autocorrelations(const std::vector<double>& x, int lags) {
  // The sums are not divided by the number of observations, as that factor cancels in the ratio to
  // lag 0. The series must vary, or lag 0 is zero and the ratios are undefined. Two different
  // values always give -0.5 at lag 1: their deviations are d and -d, so the ratio is -d*d over
  // 2*d*d.
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  std::vector<double> c(lags + 1, 0.0);
  for (int k = 0; k <= lags; ++k) {
    for (std::size_t t = static_cast<std::size_t>(k); t < x.size(); ++t) {
      c[k] += (x[t] - mean) * (x[t - k] - mean);
    }
  }
  // Runs from the last lag down so that c[0] is still the sum of squares when the others are
  // divided by it; going upwards it would become 1 first.
  for (int k = lags; k >= 0; --k) c[k] /= c[0];
  return c;
}

std::vector<double> theoreticalAutocorrelations(const Model& model, int lags) {
  // psi weights of mu(L) / alpha(L), then gamma_k = sum psi_j psi_{j+k}
  std::vector<double> psi(4000, 0.0);
  // Each weight is psi_j = mu_j - sum alpha_i psi_{j-i}, with mu_j zero past the end of mu. For
  // arma11 the weights begin 1, -0.3 - 0.8 = -1.1, 0.88. The 4000 terms stand in for an infinite
  // sum: with a modulus of 0.98 the last ones are of the order of 1e-35.
  for (std::size_t j = 0; j < psi.size(); ++j) {
    double v = j < model.mu.size() ? model.mu[j] : 0.0;
    for (std::size_t i = 1; i < model.alpha.size() && i <= j; ++i) v -= model.alpha[i] * psi[j - i];
    psi[j] = v;
  }
  std::vector<double> rho(lags + 1, 0.0);
  for (int k = 0; k <= lags; ++k) {
    for (std::size_t j = 0; j + k < psi.size(); ++j) rho[k] += psi[j] * psi[j + k];
  }
  // Backwards for the same reason as in autocorrelations: rho[0] has to stay the variance until
  // the other lags are divided.
  for (int k = lags; k >= 0; --k) rho[k] /= rho[0];
  return rho;
}

// Durbin-Levinson; entry 0 is 1.
std::vector<double> partials(const std::vector<double>& rho) {
  // Takes autocorrelations with entry 0 equal to 1. The last coefficient of the autoregression
  // fitted at each order k is the partial autocorrelation at lag k. With rho = 1, r, r*r, order 1
  // gives r and order 2 gives a numerator r*r - r*r = 0, as an AR(1) should.
  const int lags = static_cast<int>(rho.size()) - 1;
  std::vector<double> result(lags + 1, 0.0), phi(lags + 1, 0.0), previous(lags + 1, 0.0);
  result[0] = 1.0;
  for (int k = 1; k <= lags; ++k) {
    double num = rho[k], den = 1.0;
    for (int j = 1; j < k; ++j) num -= previous[j] * rho[k - j], den -= previous[j] * rho[j];
    phi[k] = num / den;
    // Reads from the copy of the previous order, not from phi itself, because entries j and k - j
    // each need the old value of the other.
    for (int j = 1; j < k; ++j) phi[j] = previous[j] - phi[k] * previous[k - j];
    previous = phi;
    result[k] = phi[k];
  }
  return result;
}

// Fits a vector of arbitrary length to the fixed size the bar writers take: the missing entries
// are zero, and entries past its end are dropped.
CoefficientVector asCoefficients(const std::vector<double>& v) {
  CoefficientVector c{};
  for (std::size_t k = 0; k < v.size() && k < c.size(); ++k) c[k] = v[k];
  return c;
}

// How far the values reach below zero, as a positive number, or 0 if none does. Lag 0 is passed
// over, being 1 in the vectors given here. The correlogram frame uses it to make room under the
// zero line.
double negativeDepth(const std::vector<double>& v) {
  double d = 0.0;
  for (std::size_t k = 1; k < v.size(); ++k) d = std::max(d, -v[k]);
  return d;
}

// The density |mu|^2 / |alpha|^2 / (2 pi) at evenly spaced frequencies from 0 to pi, both ends
// included, for shocks of variance 1. At least two points are needed, as the step divides by
// points - 1. White noise gives the constant 1 / (2 pi), about 0.159, which makes a curve with no
// height of its own.
std::vector<double> spectralDensity(const Model& model, int points) {
  std::vector<double> f(points);
  for (int i = 0; i < points; ++i) {
    const double w = kPi * i / (points - 1);
    std::complex<double> a = 0.0, m = 0.0;
    for (std::size_t j = 0; j < model.alpha.size(); ++j) a += model.alpha[j] * std::polar(1.0, -w * j);
    for (std::size_t j = 0; j < model.mu.size(); ++j) m += model.mu[j] * std::polar(1.0, -w * j);
    f[i] = std::norm(m) / std::norm(a) / (2.0 * kPi);
  }
  return f;
}

// Ordinates at the frequencies 2 pi j / n for j from 0 to n / 2, so 48 values give 25. The mean is
// left in, which makes ordinate 0 equal to n * mean^2 / (2 pi): for a series about 580 it dwarfs
// the others and puts large numbers on the value axis.
std::vector<double> periodogram(const std::vector<double>& x) {
  const std::size_t n = x.size();
  std::vector<double> p;
  for (std::size_t j = 0; j <= n / 2; ++j) {
    std::complex<double> s = 0.0;
    for (std::size_t t = 0; t < n; ++t) s += x[t] * std::polar(1.0, -2.0 * kPi * j * t / n);
    p.push_back(std::norm(s) / (2.0 * kPi * n));
  }
  return p;
}

// ---- building the documents ----------------------------------------------------

// The values a graph's edges stand for: what a tick at a point of the frame names.
struct Scale {
  long double bottom = 0, top = 0;   // the value axis at the lower and the upper edge
  long double left = 0, right = 0;   // the index (or lag) axis at the left and the right edge
};

// A document, the bounding box its frame size gives it before any widening, and
// for a graph its frame and scale.
struct Figure {
  std::string name;
  std::string text;
  FigureBox nominal;
  // False for the pole-zero diagrams, which leave frame and scale at their defaults; the tests
  // look at those two only when this is set.
  bool graph = false;
  PlotFrame frame{};
  Scale scale{};
};

using Body = std::function<void(PostScriptFile&, PlotFrame&, Scale&)>;

// The one order in which a graph document is put together: opening, body, closing. The frame is
// this function's own copy, passed to the body by reference, so the origin a frame writer sets
// there reaches the later writers and the Figure returned.
Figure graphFigure(const std::string& name, PlotFrame frame, Wrapping wrapping,
                   Definitions definitions, std::int16_t number, const std::string& caption,
                   const Body& body) {
  PostScriptFile file;
  beginGraphDocument(file, frame, wrapping, definitions);
  Scale scale;
  body(file, frame, scale);
  endGraphDocument(file, frame, caption, wrapping, number);
  // The declared box follows from the frame size alone: 340 by 226 gives 115 535 545 796.
  const double w = frame.right - frame.left, h = frame.bottom - frame.top;
  return Figure{name, file.text(), FigureBox{115, 535, w + 205, h + 570}, true, frame, scale};
}

// The scale of a data frame, a frequency frame and a correlogram frame of m lags.
Scale dataScale(const SeriesInfo& info) {
  // Reads the axis limits that the frame writer leaves in the record, so it must be called after
  // writeDataFrame or writeFrequencyFrame and on the same record.
  return Scale{info.axisValueBottom, info.axisValueTop, info.axisIndexFirst, info.axisIndexLast};
}
// To be called after writeCorrelogramFrame, which sets both the origin and the extent. The extent
// is the value range over the full height and originY the height of the zero line: with 226
// points, an extent of 2.26 and the zero line at 100, the edges stand for -1 and 1.26. The right
// edge is one lag past the last, 21 for 20 lags.
Scale correlogramScale(const PlotFrame& frame, double extent, int lags) {
  const long double h = frame.bottom - frame.top;
  return Scale{-frame.originY * extent / h, (h - frame.originY) * extent / h, 0.0L,
               static_cast<long double>(lags + 1)};
}

std::vector<Figure> figures(Wrapping wrapping) {
  std::vector<Figure> all;
  // the graphs numbered 1, 2, ... in the order they are made, as a session numbers them
  std::int16_t number = 1;
  // The body runs before addGraph returns, which is why the bodies below may capture loop
  // variables and local vectors by reference.
  const auto addGraph = [&](const std::string& name, const PlotFrame& frame,
                            Definitions definitions, const std::string& caption,
                            const Body& body) {
    all.push_back(graphFigure(name, frame, wrapping, definitions, number++, caption, body));
  };
  // A middle, a small and a large frame; the small one crowds the ticks and labels. The width ends
  // up in the figure's name, so two frames of equal width would give figures of the same name.
  const std::vector<PlotFrame> frames{pageFrame(340, 226), pageFrame(142, 86),
                                      pageFrame(510, 340)};
  const std::vector<Model> modelList = models();
  std::vector<Series> series = seriesList();
  const int lags = 20;

  for (std::size_t f = 0; f < frames.size(); ++f) {
    const std::string size = "_" + std::to_string(frames[f].right);
    for (Series& s : series) {
      const std::string caption =
          " The graph of " + std::to_string(s.info.n) + " observations on " + s.name;
      addGraph(std::string("data_") + s.name + size, frames[f], Definitions::single, caption,
               [&](PostScriptFile& file, PlotFrame& frame, Scale& scale) {
                 // Each graph works on a fresh copy, since the frame writer fills in the axis
                 // limits and the next graph of the series should start without them.
                 SeriesInfo info = s.info;
                 writeDataFrame(file, info, frame);
                 // Taken between the frame and the curve: the limits exist once the frame is
                 // written.
                 scale = dataScale(info);
                 writeSeriesCurve(file, info, frame, s.values);
               });
      // a straight-line trend that leaves the data's range at both ends
      std::vector<double> trend(s.values.size());
      for (std::size_t i = 0; i < trend.size(); ++i) {
        const double share = trend.size() > 1 ? double(i) / double(trend.size() - 1) : 0.0;
        // Rises from 0.3 of the range below the smallest value to 0.3 above the largest: for data
        // from 0 to 1 it runs from -0.3 to 1.3. The parts outside test that the curve is cut at
        // the frame, as the rendering test allows a graph no growth at the top or the bottom.
        trend[i] = s.info.valueMin + (1.6 * share - 0.3) * (s.info.valueMax - s.info.valueMin);
      }
      addGraph(std::string("trend_") + s.name + size, frames[f], Definitions::single,
               "A polynomial of degree 1 interpolated through " + std::to_string(s.info.n) +
                   " points of " + s.name,
               [&](PostScriptFile& file, PlotFrame& frame, Scale& scale) {
                 SeriesInfo info = s.info;
                 writeDataFrame(file, info, frame);
                 scale = dataScale(info);
                 writeSeriesCurve(file, info, frame, s.values);
                 writeSeriesCurve(file, info, frame, trend);
               });
      if (s.values.size() >= 2) {
        // A series of n values has autocorrelations up to lag n - 1, so two_points gets one lag
        // and every_2.5_years four.
        const int m = std::min<int>(lags, static_cast<int>(s.values.size()) - 1);
        const std::vector<double> r = autocorrelations(s.values, m);
        const std::vector<double> pr = partials(r);
        for (int partial = 0; partial < 2; ++partial) {
          const std::vector<double>& v = partial ? pr : r;
          addGraph(std::string(partial ? "spacf_" : "sacf_") + s.name + size, frames[f],
                   Definitions::single,
                   " The sample autocorrelation function calculated from " + std::string(s.name),
                   [&](PostScriptFile& file, PlotFrame& frame, Scale& scale) {
                     double extent = 0.0;
                     const double d = negativeDepth(v);
                     // The depth goes in and the extent comes out; the scale, band lines and bars
                     // after it all depend on that extent. The band lines get the same depth
                     // again, so both calls must be given the same d.
                     writeCorrelogramFrame(file, static_cast<std::int16_t>(m), frame, extent, d);
                     scale = correlogramScale(frame, extent, m);
                     // The band depends on the number of observations in the series' own record,
                     // not on the number of lags; it is drawn for the plain autocorrelations and
                     // left out for the partial ones.
                     if (!partial) writeBandLines(file, s.info, frame, extent, d);
                     writeBars(file, static_cast<std::int16_t>(m), frame, extent,
                               asCoefficients(v));
                   });
        }
      }
      if (s.values.size() >= 16) {
        const std::vector<double> p = periodogram(s.values);
        // Describes the ordinates rather than the series: n counts the ordinates and the index
        // runs up to pi. The fields not set here keep their defaults.
        SeriesInfo ordinates;
        ordinates.n = static_cast<std::int16_t>(p.size());
        ordinates.indexMax = kPi;
        ordinates.valueMax = *std::max_element(p.begin(), p.end());
        addGraph(std::string("periodogram_") + s.name + size, frames[f], Definitions::single,
                 " The graph of a periodogram calculated from " + std::string(s.name),
                 [&](PostScriptFile& file, PlotFrame& frame, Scale& scale) {
                   SeriesInfo info = ordinates;
                   writeFrequencyFrame(file, info, frame);
                   scale = dataScale(info);
                   // Adds the marks in fractions of pi along the lower edge, which the label test
                   // recognises by their 'p'.
                   writeFrequencyScale(file, frame);
                   writeSeriesCurve(file, info, frame, p);
                 });
      }
    }
    for (const Model& model : modelList) {
      const std::vector<double> t = theoreticalAutocorrelations(model, lags);
      const std::vector<double> pt = partials(t);
      const std::vector<double> sample = autocorrelations(simulate(model, 150, 0.0, 1.0), lags);
      const std::vector<double> sampleP = partials(sample);
      SeriesInfo simulated;
      // Carries only the number of observations, which the band lines need; it has to match the
      // 150 values simulated above and named in the caption.
      simulated.n = 150;
      for (int partial = 0; partial < 2; ++partial) {
        const std::vector<double>& th = partial ? pt : t;
        const std::vector<double>& sa = partial ? sampleP : sample;
        const std::string kind = partial ? "partial_" : "";
        addGraph("tacf_" + kind + model.name + size, frames[f], Definitions::single,
                 std::string(" The theoretical autocorrelation function of ") + model.description,
                 [&](PostScriptFile& file, PlotFrame& frame, Scale& scale) {
                   double extent = 0.0;
                   writeCorrelogramFrame(file, lags, frame, extent, negativeDepth(th));
                   scale = correlogramScale(frame, extent, lags);
                   writeBars(file, lags, frame, extent, asCoefficients(th));
                 });
        addGraph("comparison_" + kind + model.name + size, frames[f], Definitions::twoSeries,
                 " The theoretical autocorrelation function  and the corresponding empirical "
                 "function based on 150 observations of a simulated series",
                 [&](PostScriptFile& file, PlotFrame& frame, Scale& scale) {
                   double extent = 0.0;
                   // The deeper of the two functions sets the room below the zero line, so that
                   // the bars of both fit.
                   const double d = std::max(negativeDepth(th), negativeDepth(sa));
                   writeCorrelogramFrame(file, lags, frame, extent, d);
                   scale = correlogramScale(frame, extent, lags);
                   writePairedBars(file, lags, frame, extent, asCoefficients(th),
                                   asCoefficients(sa));
                   if (!partial) writeBandLines(file, simulated, frame, extent, d);
                 });
      }
      const int width = frames[f].right - frames[f].left;
      // One ordinate per point of the frame's width and one for the far edge: 341 values for 340
      // points.
      const std::vector<double> density = spectralDensity(model, width + 1);
      SeriesInfo record;
      record.valueMax = *std::max_element(density.begin(), density.end());
      addGraph(std::string("density_") + model.name + size, frames[f], Definitions::single,
               std::string(" The spectral density function of ") + model.description,
               [&](PostScriptFile& file, PlotFrame& frame, Scale& scale) {
                 SeriesInfo info = record;
                 writeFrequencyFrame(file, info, frame);
                 scale = dataScale(info);
                 writeFrequencyScale(file, frame);
                 writeDensityCurve(file, info, frame, density);
               });
    }
  }
  // Outside the loop over frames, as a pole-zero diagram has one fixed size.
  for (const Model& model : modelList) {
    ArmaModel arma;
    arma.p = static_cast<std::int16_t>(model.poles.size());
    for (std::size_t k = 0; k < model.poles.size(); ++k) {
      // ArmaModel counts its roots from 1, so entry 0 of poles and zeros stays unused.
      arma.poles[k + 1] = {model.poles[k].real(), model.poles[k].imag()};
    }
    arma.q = static_cast<std::int16_t>(model.zeros.size());
    for (std::size_t k = 0; k < model.zeros.size(); ++k) {
      arma.zeros[k + 1] = {model.zeros[k].real(), model.zeros[k].imag()};
    }
    PostScriptFile file;
    writePoleZeroDocument(file, arma, wrapping);
    all.push_back(
        Figure{std::string("polezero_") + model.name, file.text(), FigureBox{95, 567, 415, 740}});
  }
  return all;
}

// ---- running the tools ------------------------------------------------------------

bool haveTool(const char* name) {
  // The shell's own lookup, which succeeds when the command exists, without running it. The name
  // is pasted in unquoted and must be a plain word.
  const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(FigureRendering, GhostscriptDrawsEveryStandAloneFigureInsideItsBoundingBox) {
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript missing: apt-get install ghostscript";
  ScratchDirectory dir;
  int count = 0;
  // The files are numbered rather than named after the figures, whose names hold spaces and
  // characters unfit for a path; the trace tells which figure a failure belongs to.
  for (const Figure& figure : figures(Wrapping::standAlone)) {
    SCOPED_TRACE(figure.name);
    const std::string path = dir.write("fig" + std::to_string(count++) + ".ps", figure.text);
    const RenderedFigure rendered = expectRendersInsideItsBox(path);
    // Both boxes are dereferenced next, so a figure lacking one ends the whole test here, and the
    // figures after it are not looked at.
    ASSERT_TRUE(rendered.declared && rendered.drawn);
    const FigureBox& declared = *rendered.declared;
    const FigureBox& drawn = *rendered.drawn;
    // A side differs from the frame's own box only where the drawing passes it,
    // and then by just enough: within a curve's miter allowance and the rounding
    // to whole points.
    const auto widenedJustEnough = [](double declaredSide, double nominalSide, double drawnSide,
                                      double outwards) {
      // The sign outwards is -1 for left and bottom and 1 for right and top, which lets one rule
      // serve all four sides. A label reaching 107.4 past a nominal left side of 115 passes with
      // 107 declared: it is 7.6 beyond the nominal side, and the box only 0.4 beyond the label.
      if (declaredSide == nominalSide) return true;
      return (drawnSide - nominalSide) * outwards > 0 &&
             (declaredSide - drawnSide) * outwards <= 3.5;
    };
    // a graph's curves, bars and bands stay inside its frame: only long value labels
    // widen its box, and only to the left
    if (figure.graph) {
      EXPECT_EQ(declared.bottom, figure.nominal.bottom);
      EXPECT_EQ(declared.right, figure.nominal.right);
      EXPECT_EQ(declared.top, figure.nominal.top);
    }
    EXPECT_TRUE(widenedJustEnough(declared.left, figure.nominal.left, drawn.left, -1));
    EXPECT_TRUE(widenedJustEnough(declared.bottom, figure.nominal.bottom, drawn.bottom, -1));
    EXPECT_TRUE(widenedJustEnough(declared.right, figure.nominal.right, drawn.right, 1));
    EXPECT_TRUE(widenedJustEnough(declared.top, figure.nominal.top, drawn.top, 1));
    // Setting this variable lists the boxes for comparison by eye; it has no effect on the
    // outcome.
    if (std::getenv("VARELO_SHOW_BOXES") != nullptr) {
      std::printf("%-40s declared %g %g %g %g  drawn %g %g %g %g\n", figure.name.c_str(),
                  declared.left, declared.bottom, declared.right, declared.top, drawn.left,
                  drawn.bottom, drawn.right, drawn.top);
    }
  }
}

// ---- reading the labels back --------------------------------------------------------

struct WrittenTick {
  // True for a tick of the value axis, written by showyhatch; then y is its position and x is 0.
  bool vertical;
  double x, y;
  std::string label;
};

// The showxhatch and showyhatch lines of a document.
std::vector<WrittenTick> ticksOf(const std::string& text) {
  // The pattern has to match the whole line: two numbers, a label in parentheses, then the
  // operator, whose x or y is the fourth group. A change in how the writers lay out these lines
  // makes the ticks vanish from the result, which the label test notices by its count of axes.
  static const std::regex tick(R"(^ *(-?[0-9.]+) +(-?[0-9.]+) +\((.*)\) show([xy])hatch$)");
  std::vector<WrittenTick> ticks;
  for (const std::string& line : linesOf(text)) {
    std::smatch m;
    if (std::regex_match(line, m, tick)) {
      ticks.push_back({m[4] == "y", std::stod(m[1]), std::stod(m[2]), m[3]});
    }
  }
  return ticks;
}

// What a label reads as, the unit of its last digit, and whether it has an exponent.
struct Reading {
  long double value;
  long double unit;
  bool exponent;
};

// The unit is 10 to the power exponent minus decimals. "1.025e+4" reads as 10250 with a unit of
// 10, since three decimals are scaled by four places; "97.5" has a unit of 0.1 and "1950" a unit
// of 1.
Reading readLabel(const std::string& label) {
  const std::size_t e = label.find('e');
  const std::string mantissa = label.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::stoi(label.substr(e + 1));
  return {std::strtold(label.c_str(), nullptr), std::pow(10.0L, exponent - decimals),
          e != std::string::npos};
}

TEST(FigureLabels, EveryLabelOfEveryGraphNamesItsTickInsideTheFrame) {
  for (const Figure& figure : figures(Wrapping::standAlone)) {
    if (!figure.graph) continue;
    SCOPED_TRACE(figure.name);
    std::map<bool, std::vector<WrittenTick>> axes;
    // Sorts the ticks by axis, true being the value axis. The count of two that follows demands at
    // least one tick on each, so a graph without labels cannot pass unnoticed.
    for (const WrittenTick& t : ticksOf(figure.text)) axes[t.vertical].push_back(t);
    ASSERT_EQ(axes.size(), 2u);
    for (const auto& [vertical, ticks] : axes) {
      const long double low = vertical ? figure.scale.bottom : figure.scale.left;
      const long double high = vertical ? figure.scale.top : figure.scale.right;
      const double length = vertical ? figure.frame.bottom - figure.frame.top
                                     : figure.frame.right - figure.frame.left;
      // the value half a hundredth of a point stands for: positions have two decimals
      const long double written = 0.005L * std::fabs(high - low) / length;
      bool plain = false, exponent = false;
      for (const WrittenTick& t : ticks) {
        SCOPED_TRACE(t.label);
        const double at = vertical ? t.y : t.x;
        // Positions count from the lower left corner of the frame, so the coordinate across the
        // axis is 0.
        EXPECT_EQ(vertical ? t.x : t.y, 0.0);
        EXPECT_GE(at, -0.01) << "outside the frame";
        EXPECT_LE(at, length + 0.01) << "outside the frame";
        if (t.label.find('p') != std::string::npos) continue;  // pi of the frequency scale
        // names the value at its tick within half of its last digit, wherever in
        // its written hundredth of a point the tick lies
        const Reading r = readLabel(t.label);
        // Straight-line interpolation between the edges: 113 points up a height of 226 on an axis
        // from 0 to 2 stands for 1.
        const long double value = low + (high - low) * at / length;
        // Zero needs a rule of its own. Read as a number "0" has a unit of 1, and on an axis near
        // 1e-5 half of that would accept a tick anywhere; so the tick must stand for zero to
        // within the rounding of its position.
        if (r.value == 0.0L) {
          // "0", whatever the axis' decimals: the tick is where zero is
          EXPECT_LE(std::fabs(value), written * 1.001L) << "the tick stands for " << static_cast<double>(value);
        } else {
          // The rounding of the position is added to the error, so the label holds even in the
          // worst case. For "97.5" the two together must stay under 0.05.
          EXPECT_LT(std::fabs(r.value - value) + written, 0.5L * r.unit)
              << "the tick stands for " << static_cast<double>(value);
        }
        // A zero is written the same in both notations, so it counts for neither.
        if (r.value != 0.0L) (r.exponent ? exponent : plain) = true;
        for (const WrittenTick& other : ticks) {
          // Ticks at practically the same place, the tick itself among them, may share a label;
          // those further apart may not, which catches labels rounded to too few digits.
          if (std::fabs((vertical ? other.y : other.x) - at) > 0.01) {
            EXPECT_NE(other.label, t.label) << "two ticks read alike";
          }
        }
      }
      EXPECT_FALSE(plain && exponent) << "two notations on one axis";
    }
  }
}

TEST(FigureRendering, PlainTeXTypesetsEveryTeXWrappedFigure) {
  if (!haveTool("tex")) GTEST_SKIP() << "plain TeX missing: apt-get install texlive-base";
  ScratchDirectory dir;
  std::string main;
  int count = 0;
  // The whole set is read in by one main file and typeset in a single run, so the figures also
  // have to work after one another, and the first error stops the run.
  for (const Figure& figure : figures(Wrapping::texTures)) {
    const std::string file = "fig" + std::to_string(count++);
    dir.write(file + ".tex", figure.text);
    main += "\\input " + file + "\n";
  }
  main += "\\bye\n";
  dir.write("figures.tex", main);
  // TeX runs inside the scratch directory, so that \input finds the figures and the output and log
  // land where they are cleared away with it.
  const ToolRun r = runTool("cd '" + dir.root().string() +
                            "' && tex -interaction=nonstopmode -halt-on-error figures.tex");
  EXPECT_EQ(r.status, 0) << r.output;
  // A run with no pages can end without an error, so the message that output was written is asked
  // for as well. TeX begins an error message with "! " at the start of a line.
  EXPECT_NE(r.output.find("Output written"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("\n! "), std::string::npos) << r.output;
}

TEST(FigureRendering, GhostscriptRunsThePostScriptInsideEveryTeXWrappedFigure) {
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript missing: apt-get install ghostscript";
  ScratchDirectory dir;
  int count = 0;
  for (const Figure& figure : figures(Wrapping::texTures)) {
    SCOPED_TRACE(figure.name);
    const std::string path = dir.write("fig" + std::to_string(count++) + ".tex", figure.text);
    // Such a figure declares no box, so the returned boxes are left unused; the check here is that
    // the PostScript runs without an error.
    expectRendersInsideItsBox(path, {.texWrapped = true});
  }
}

}  // namespace
