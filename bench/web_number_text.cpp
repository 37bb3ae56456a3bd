// The number texts timed where they run in the browser: compiled by emscripten and
// run under node by bench/web_number_text.sh (Google Benchmark is not built for
// the browser). Prints one line per text: its name and nanoseconds per number, the
// best of five rounds over one fixed set of 4096 values of every kind.
#include <cstring>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace {

std::vector<double> values() {
  std::vector<double> out;
  std::mt19937_64 random(4711);
  std::uniform_real_distribution<double> ordinary(-1000.0, 1000.0);
  std::uniform_real_distribution<double> exponent(-6.0, 9.0);
  while (out.size() < 4096) {
    switch (out.size() % 4) {
      case 0: {
        const std::uint64_t bits = random();
        double x = 0.0;
        std::memcpy(&x, &bits, sizeof x);  // no std::bit_cast in that C++ library
        if (std::isfinite(x)) out.push_back(x);
        break;
      }
      case 1: out.push_back(ordinary(random)); break;
      case 2: out.push_back(std::pow(10.0, exponent(random))); break;
      default: out.push_back(std::round(ordinary(random) * 100.0) / 100.0); break;
    }
  }
  return out;
}

template <typename F>
void timed(const char* name, std::size_t count, F&& f) {
  double best = 1e300;
  std::size_t sink = 0;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    sink += f();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / static_cast<double>(count));
  }
  std::printf("%-24s %9.1f ns  (%zu)\n", name, best, sink % 10);
}

}  // namespace

int main() {
  const std::vector<double> v = values();
  std::vector<double> moderate;
  for (const double x : v) moderate.push_back(std::fabs(x) < 1e9 ? x : std::fmod(x, 1e9));
  std::vector<std::string> texts;
  for (const double x : v) texts.push_back(shortestNumberText(std::fabs(x)));
  timed("shortest", v.size(), [&] {
    std::size_t n = 0;
    for (const double x : v) n += shortestNumberText(x).size();
    return n;
  });
  for (const int decimals : {4, 12, 17}) {
    const std::string name = "fixed, " + std::to_string(decimals) + " decimals";
    timed(name.c_str(), moderate.size(), [&] {
      std::size_t n = 0;
      for (const double x : moderate) n += fixedNumberText(x, decimals).size();
      return n;
    });
  }
  timed("reading", texts.size(), [&] {
    double sum = 0;
    for (const std::string& s : texts) sum += numberFromText(s);
    return static_cast<std::size_t>(sum != 0);
  });
}
