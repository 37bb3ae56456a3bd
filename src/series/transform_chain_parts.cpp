/*
 * Works from the end of a chain of transforms, so that trailing differences can be split off,
 * undone and taken out of the series name. chainParts finds where that trailing run begins and
 * judges the steps before it; its lags then guide nameBeforeDifferences, while
 * valuesBeforeDifferences walks the chain itself. The chain and the series are only read, and the
 * results are new objects.
 */
#include "series/transform_chain_parts.h"

#include <string>
#include <string_view>

namespace {

bool isDifference(const TransformStep& step) {
  return step.kind == TransformKind::difference || step.kind == TransformKind::seasonalDifference;
}

bool isPower(const TransformStep& step) {
  return step.kind == TransformKind::logarithm || step.kind == TransformKind::squareRoot ||
         step.kind == TransformKind::boxCox;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

ChainParts chainParts(const TransformChain& chain) {
  ChainParts parts;
  // With logarithm, difference and seasonal difference at lag 12, first falls from 3 to 1: the
  // lags are 1 and 12, and the logarithm is the single step before them.
  int first = chain.count;
  while (first > 0 && isDifference(chain.step[first - 1])) --first;
  for (int i = first; i < chain.count; ++i) parts.differenceLags.push_back(chain.step[i].lag);
  parts.stepsBefore = first;
  if (first == 1 && isPower(chain.step[0])) {
    parts.havePower = true;
    parts.power = chain.step[0];
  }
  parts.backToData = chain.complete && (first == 0 || parts.havePower);
  return parts;
}

std::vector<double> valuesBeforeDifferences(const TransformChain& chain,
                                            std::span<const double> values) {
  std::vector<double> now(values.begin(), values.end());
  for (int k = chain.count - 1; k >= 0 && isDifference(chain.step[k]); --k) {
    const TransformStep& step = chain.step[k];
    const auto lag = static_cast<std::size_t>(step.lag);
    std::vector<double> before(now.size() + lag);
    for (std::size_t i = 0; i < lag; ++i) before[i] = chain.dropped[step.firstDropped + i];
    // Must run upwards, because before[i - lag] has to be filled already: 2, 4 with 3 dropped at
    // lag 1 gives 3, 2 + 3 = 5, 4 + 5 = 9.
    for (std::size_t i = lag; i < before.size(); ++i) before[i] = now[i - lag] + before[i - lag];
    now.swap(before);
  }
  return now;
}

Text nameBeforeDifferences(const Text& name, const ChainParts& parts) {
  static constexpr std::string_view kFirst = "the first differences of ";
  static constexpr std::string_view kSecond = "the second differences of ";
  std::string text(name.view());
  // a second difference renames the first words "first" it meets, so the words
  // of the differences stand in any order: each leading one is taken off
  std::size_t remaining = parts.differenceLags.size();
  while (remaining > 0) {
    bool taken = false;
    for (const int lag : parts.differenceLags) {
      const std::string seasonal = "the seasonal differences at lag " + std::to_string(lag) + " of ";
      if (startsWith(text, seasonal)) {
        text.erase(0, seasonal.size());
        --remaining;
        taken = true;
        break;
      }
    }
    if (taken) continue;
    if (startsWith(text, kFirst)) {
      text.erase(0, kFirst.size());
      --remaining;
    } else if (startsWith(text, kSecond) && remaining >= 2) {
      // This prefix stands for two differences, so it uses up two of the count.
      text.erase(0, kSecond.size());
      remaining -= 2;
    } else if (startsWith(text, kSecond)) {
      // Only one difference is to come off, so one of the two named stays.
      text.replace(0, kSecond.size(), kFirst);
      --remaining;
    } else {
      // No known prefix leads the name, as after a renaming; the rest is kept.
      break;
    }
  }
  return Text(text);
}
