#include "model/root_cycles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

bool isReal(Complex r, double modulus) {
  return std::fabs(r.im) <= std::max(1e-12, 1e-9 * modulus);
}

}  // namespace

RootCycle describeRoot(Complex root) {
  RootCycle c{};
  c.modulus = std::hypot(root.re, root.im);
  const bool real = isReal(root, c.modulus);
  c.root = real ? Complex{root.re, 0.0} : Complex{root.re, std::fabs(root.im)};
  c.pair = !real;
  // theta in degrees in (-180, 180]; a pair is shown by its upper member
  c.argument = real ? (root.re < 0.0 ? 180.0 : 0.0)
                    : std::atan2(c.root.im, c.root.re) * 180.0 / std::numbers::pi;
  c.alternates = real && root.re < 0.0;
  c.damped = c.modulus < 1.0;
  c.onUnitCircle = std::fabs(c.modulus - 1.0) <= kUnitCircleBand && c.modulus > 1.0 - kUnitCircleBand;
  // -ln 2 / ln m
  if (c.modulus == 0.0) {
    c.halfLife = 0.0;
  } else if (c.damped) {
    c.halfLife = -std::numbers::ln2 / std::log(c.modulus);
  }
  // 360 / theta
  if (c.pair) c.period = 360.0 / c.argument;
  return c;
}

RootCycles describeRoots(const RootList& roots, std::int16_t n) {
  RootCycles out;
  const int count = std::clamp<int>(n, 0, kMaxRoots);
  for (int k = 1; k <= count; ++k) {
    const Complex r = roots[static_cast<std::size_t>(k)];
    const RootCycle c = describeRoot(r);
    // the lower member of a pair is its conjugate, already listed
    if (c.pair && r.im < 0.0) continue;
    out.cycle[static_cast<std::size_t>(out.count++)] = c;
  }
  return out;
}
