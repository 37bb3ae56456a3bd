#include "analysis/stl_decomposition.h"

#include <algorithm>
#include <cmath>

namespace {

int nextOdd(int x) { return x % 2 == 0 ? x + 1 : x; }

// A window as the smoothers take it: odd and at least 3.
int oddWindow(int w) { return nextOdd(std::max(w, 3)); }

// The loess value at position xs (positions 1..n, y[0] at 1) from the positions
// nleft..nright, window q; false where every weight is 0.
bool loessAt(std::span<const double> y, int q, int degree, double xs, int nleft, int nright,
             std::vector<double>& w, double& value) {
  const int n = static_cast<int>(y.size());
  double h = std::max(xs - nleft, nright - xs);
  if (q > n) h += (q - n) / 2;
  // weights of 1 within 0.001 h of xs and 0 beyond 0.999 h, W(|i - xs| / h) between
  const double near = 0.001 * h;
  const double far = 0.999 * h;
  double total = 0.0;
  for (int j = nleft; j <= nright; ++j) {
    const double r = std::fabs(j - xs);
    double weight = 0.0;
    if (r <= far) {
      if (r <= near) {
        weight = 1.0;
      } else {
        const double u = r / h;
        const double v = 1.0 - u * u * u;
        weight = v * v * v;
      }
    }
    w[j] = weight;
    total += weight;
  }
  if (total <= 0.0) return false;
  for (int j = nleft; j <= nright; ++j) w[j] /= total;
  if (degree > 0 && h > 0.0) {
    // the weighted line: w(j) (1 + b (j - a)) with a the weighted mean position and
    // b = (xs - a) / sum w (j - a)^2, where the positions spread enough
    double a = 0.0;
    for (int j = nleft; j <= nright; ++j) a += w[j] * j;
    double b = xs - a;
    double c = 0.0;
    for (int j = nleft; j <= nright; ++j) c += w[j] * (j - a) * (j - a);
    if (std::sqrt(c) > 0.001 * (n - 1)) {
      b /= c;
      for (int j = nleft; j <= nright; ++j) w[j] *= b * (j - a) + 1.0;
    }
  }
  value = 0.0;
  for (int j = nleft; j <= nright; ++j) value += w[j] * y[j - 1];
  return true;
}

// The loess smooth of y (window q, the degree, the jump) into out[0..n-1].
void smooth(std::span<const double> y, int q, int degree, int jump, std::vector<double>& w,
            std::span<double> out) {
  const int n = static_cast<int>(y.size());
  if (n < 2) {
    out[0] = y[0];
    return;
  }
  const int step = std::min(jump, n - 1);
  int nleft = 1;
  int nright = n;
  const auto fitAt = [&](int i) {
    if (!loessAt(y, q, degree, i, nleft, nright, w, out[i - 1])) out[i - 1] = y[i - 1];
  };
  if (q >= n) {
    for (int i = 1; i <= n; i += step) fitAt(i);
  } else if (step == 1) {
    const int half = (q + 1) / 2;
    nright = q;
    for (int i = 1; i <= n; ++i) {
      if (i > half && nright != n) {
        ++nleft;
        ++nright;
      }
      fitAt(i);
    }
  } else {
    const int half = (q + 1) / 2;
    for (int i = 1; i <= n; i += step) {
      if (i < half) {
        nleft = 1;
        nright = q;
      } else if (i >= n - half + 1) {
        nleft = n - q + 1;
        nright = n;
      } else {
        nleft = i - half + 1;
        nright = q + i - half;
      }
      fitAt(i);
    }
  }
  if (step == 1) return;
  // linear interpolation between the fitted positions, the last one fitted too
  for (int i = 1; i <= n - step; i += step) {
    const double delta = (out[i + step - 1] - out[i - 1]) / step;
    for (int j = i + 1; j < i + step; ++j) out[j - 1] = out[i - 1] + delta * (j - i);
  }
  const int k = ((n - 1) / step) * step + 1;
  if (k != n) {
    fitAt(n);
    if (k != n - 1) {
      const double delta = (out[n - 1] - out[k - 1]) / (n - k);
      for (int j = k + 1; j < n; ++j) out[j - 1] = out[k - 1] + delta * (j - k);
    }
  }
}

// Each cycle-subseries of y smoothed and extended by one value at each end, into
// c (n + 2 np values: c[m np + j] is the m-th value of phase j, m = 0 the one before).
void smoothSubseries(std::span<const double> y, const StlParameters& s, std::vector<double>& w,
                     std::vector<double>& c) {
  const int n = static_cast<int>(y.size());
  const int np = s.period;
  const int ns = oddWindow(s.seasonalWindow);
  std::vector<double> sub, smoothed;
  for (int j = 0; j < np; ++j) {
    const int k = (n - j - 1) / np + 1;
    sub.assign(k, 0.0);
    for (int m = 0; m < k; ++m) sub[m] = y[m * np + j];
    smoothed.assign(k + 2, 0.0);
    smooth(sub, ns, s.seasonalDegree, s.seasonalJump, w, std::span<double>(smoothed).subspan(1, k));
    // the values one period before the first and after the last
    if (!loessAt(sub, ns, s.seasonalDegree, 0.0, 1, std::min(ns, k), w, smoothed[0])) {
      smoothed[0] = smoothed[1];
    }
    if (!loessAt(sub, ns, s.seasonalDegree, k + 1.0, std::max(1, k - ns + 1), k, w,
                 smoothed[k + 1])) {
      smoothed[k + 1] = smoothed[k];
    }
    for (int m = 0; m < k + 2; ++m) c[m * np + j] = smoothed[m];
  }
}

// The moving averages of `length` consecutive values of x.
std::vector<double> movingAverage(const std::vector<double>& x, int length) {
  std::vector<double> out(x.size() - length + 1);
  double sum = 0.0;
  for (int i = 0; i < length; ++i) sum += x[i];
  out[0] = sum / length;
  for (std::size_t i = 1; i < out.size(); ++i) {
    sum += x[i + length - 1] - x[i - 1];
    out[i] = sum / length;
  }
  return out;
}

}  // namespace

StlParameters stlDefaults(int period, int seasonalWindow) {
  StlParameters s;
  s.period = period;
  s.seasonalWindow = seasonalWindow;
  s.trendWindow = nextOdd(static_cast<int>(std::ceil(1.5 * period / (1.0 - 1.5 / seasonalWindow))));
  s.lowPassWindow = nextOdd(period);
  s.seasonalJump = static_cast<int>(std::ceil(seasonalWindow / 10.0));
  s.trendJump = static_cast<int>(std::ceil(s.trendWindow / 10.0));
  s.lowPassJump = static_cast<int>(std::ceil(s.lowPassWindow / 10.0));
  return s;
}

bool decomposeStl(std::span<const double> x, const StlParameters& s, StlDecomposition& result) {
  const int n = static_cast<int>(x.size());
  const int np = s.period;
  if (np < 2 || n <= 2 * np) return false;
  const int nt = oddWindow(s.trendWindow);
  const int nl = oddWindow(s.lowPassWindow);
  std::vector<double> w(n + 2, 0.0);  // loess weights at positions 0..n + 1
  std::vector<double> c(n + 2 * np), detrended(n), deseasonal(n), low(n);
  std::vector<double> seasonal(n, 0.0), trend(n, 0.0);
  for (int pass = 0; pass < s.innerPasses; ++pass) {
    for (int i = 0; i < n; ++i) detrended[i] = x[i] - trend[i];
    smoothSubseries(detrended, s, w, c);
    // the low-pass filter of the subseries' smooths
    const std::vector<double> filtered = movingAverage(movingAverage(movingAverage(c, np), np), 3);
    smooth(filtered, nl, s.lowPassDegree, s.lowPassJump, w, low);
    for (int i = 0; i < n; ++i) seasonal[i] = c[np + i] - low[i];
    for (int i = 0; i < n; ++i) deseasonal[i] = x[i] - seasonal[i];
    smooth(deseasonal, nt, s.trendDegree, s.trendJump, w, trend);
  }
  result.seasonal = seasonal;
  result.trend = trend;
  result.remainder.assign(n, 0.0);
  for (int i = 0; i < n; ++i) result.remainder[i] = x[i] - seasonal[i] - trend[i];
  return true;
}

double seasonalStrength(const StlDecomposition& d) {
  const std::size_t n = d.remainder.size();
  if (n < 2) return 0.0;
  const auto variance = [n](auto value) {
    double mean = 0.0;
    for (std::size_t i = 0; i < n; ++i) mean += value(i);
    mean /= static_cast<double>(n);
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += (value(i) - mean) * (value(i) - mean);
    return sum / static_cast<double>(n - 1);
  };
  const double whole = variance([&d](std::size_t i) { return d.seasonal[i] + d.remainder[i]; });
  if (!(whole > 0.0)) return 0.0;
  const double rest = variance([&d](std::size_t i) { return d.remainder[i]; });
  return std::max(0.0, 1.0 - rest / whole);
}
