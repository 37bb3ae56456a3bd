#include "analysis/order_search.h"

#include <algorithm>

namespace {

struct Bounds {
  int p, q, seasonalP, seasonalQ;
};

Bounds boundsOf(int n, int period, const OrderSearchLimits& limits) {
  Bounds b{std::min(limits.largestP, n / 3), std::min(limits.largestQ, n / 3), 0, 0};
  if (period > 1) {
    b.seasonalP = std::min(limits.largestSeasonalP, n / (3 * period));
    b.seasonalQ = std::min(limits.largestSeasonalQ, n / (3 * period));
    if (b.seasonalP > 0) b.p = std::min(b.p, period - 1);
    if (b.seasonalQ > 0) b.q = std::min(b.q, period - 1);
  }
  b.p = std::max(b.p, 0);
  b.q = std::max(b.q, 0);
  b.seasonalP = std::max(b.seasonalP, 0);
  b.seasonalQ = std::max(b.seasonalQ, 0);
  return b;
}

bool within(const ArimaOrder& o, const Bounds& b) {
  return o.p >= 0 && o.q >= 0 && o.seasonalP >= 0 && o.seasonalQ >= 0 && o.p <= b.p &&
         o.q <= b.q && o.seasonalP <= b.seasonalP && o.seasonalQ <= b.seasonalQ;
}

// The models fitted so far, and the best of them.
class Search {
 public:
  Search(const Bounds& bounds, int largestModels, const ArimaCriterion& fit)
      : bounds_(bounds), largestModels_(largestModels), fit_(fit) {}

  bool found() const { return result_.found; }
  bool full() const { return static_cast<int>(result_.path.size()) >= largestModels_; }

  // Fits `order` if it is new and within the bounds; true when it became the best.
  bool tryModel(const ArimaOrder& order) {
    if (full() || !within(order, bounds_)) return false;
    for (const OrderSearchStep& step : result_.path) {
      if (step.order == order) return false;
    }
    const std::optional<double> aicc = fit_(order);
    result_.path.push_back({order, aicc});
    // a better model: a strictly smaller AICc
    if (!aicc || (result_.found && *aicc >= result_.aicc)) return false;
    result_.found = true;
    result_.chosen = order;
    result_.aicc = *aicc;
    base_ = order;
    return true;
  }

  // The moves go on from the best model's orders with the constant: where the
  // starting model without it is the best, auto.arima's next models keep it.
  void keepConstantInMoves() { base_.constant = true; }

  // The neighbours of the current model in the search's order; true at the first
  // that is better.
  bool improveOnce(bool seasonal, bool allowConstant) {
    static constexpr int kMoves[8][2] = {{-1, 0}, {0, -1}, {1, 0},  {0, 1},
                                         {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    const ArimaOrder current = base_;
    if (seasonal) {
      for (const auto& move : kMoves) {
        ArimaOrder next = current;
        next.seasonalP += move[0];
        next.seasonalQ += move[1];
        if (tryModel(next)) return true;
      }
    }
    for (const auto& move : kMoves) {
      ArimaOrder next = current;
      next.p += move[0];
      next.q += move[1];
      if (tryModel(next)) return true;
    }
    if (allowConstant) {
      ArimaOrder next = current;
      next.constant = !current.constant;
      if (tryModel(next)) return true;
    }
    return false;
  }

  OrderSearchResult take() { return std::move(result_); }

 private:
  Bounds bounds_;
  int largestModels_;
  const ArimaCriterion& fit_;
  OrderSearchResult result_;
  ArimaOrder base_;  // the orders the neighbours are taken from
};

}  // namespace

bool constantAllowed(int d, int seasonalD, bool allowDrift) {
  return d + seasonalD == 0 || (d + seasonalD == 1 && allowDrift);
}

OrderSearchResult searchOrders(int n, int d, int seasonalD, int period, bool allowConstant,
                               const OrderSearchLimits& limits, const ArimaCriterion& fit) {
  const bool seasonal = period > 1;
  const Bounds bounds = boundsOf(n, seasonal ? period : 1, limits);
  Search search(bounds, limits.largestModels, fit);
  const auto model = [&](int p, int q, int sp, int sq, bool constant) {
    return ArimaOrder{std::min(p, bounds.p),
                      d,
                      std::min(q, bounds.q),
                      seasonal ? std::min(sp, bounds.seasonalP) : 0,
                      seasonal ? seasonalD : 0,
                      seasonal ? std::min(sq, bounds.seasonalQ) : 0,
                      seasonal ? period : 1,
                      constant};
  };
  // the starting models (auto.arima begins a series of fewer than 10 values at
  // p = q = 1)
  const int startP = n < 10 ? std::min(limits.startP, 1) : limits.startP;
  const int startQ = n < 10 ? std::min(limits.startQ, 1) : limits.startQ;
  search.tryModel(model(startP, startQ, limits.startSeasonalP, limits.startSeasonalQ,
                        allowConstant));
  search.tryModel(model(0, 0, 0, 0, allowConstant));
  search.tryModel(model(1, 0, 1, 0, allowConstant));
  search.tryModel(model(0, 1, 0, 1, allowConstant));
  if (allowConstant && search.tryModel(model(0, 0, 0, 0, false))) search.keepConstantInMoves();
  // the neighbours, until none is better
  if (search.found()) {
    while (search.improveOnce(seasonal, allowConstant)) {
    }
  }
  return search.take();
}
