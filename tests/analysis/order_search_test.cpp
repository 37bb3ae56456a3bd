#include "analysis/order_search.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The fixtures (data/order_search/) are made by make_r_traces.R (allowdrift =
// FALSE) and make_r_drift_traces.R (allowdrift = TRUE, the default) beside them:
// auto.arima's trace on each series, the models in the order it fitted them.
namespace {

struct Trace {
  std::string name;
  int n = 0, period = 1, d = 0, seasonalD = 0;
  std::vector<OrderSearchStep> path;
  ArimaOrder chosen;
};

ArimaOrder readOrder(std::istringstream& fields, int period) {
  ArimaOrder o;
  int constant = 0;
  fields >> o.p >> o.d >> o.q >> o.seasonalP >> o.seasonalD >> o.seasonalQ >> constant;
  o.period = period;
  o.constant = constant != 0;
  return o;
}

std::vector<Trace> readTraces(const std::string& file) {
  std::ifstream in(std::string(VARELO_TEST_DATA) + "/order_search/" + file);
  std::vector<Trace> traces;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind, word;
    fields >> kind;
    if (kind == "series") {
      Trace t;
      fields >> t.name >> word >> t.n >> word >> t.period >> word >> t.d >> word >> t.seasonalD;
      traces.push_back(t);
    } else if (kind == "model") {
      Trace& t = traces.back();
      OrderSearchStep step{readOrder(fields, t.period), std::nullopt};
      fields >> word;
      if (word != "Inf") step.aicc = std::stod(word);
      t.path.push_back(step);
    } else if (kind == "chosen") {
      traces.back().chosen = readOrder(fields, traces.back().period);
    }
  }
  return traces;
}

std::string textOf(const ArimaOrder& o) {
  std::ostringstream s;
  s << "(" << o.p << "," << o.d << "," << o.q << ")(" << o.seasonalP << "," << o.seasonalD << ","
    << o.seasonalQ << ")" << o.period << (o.constant ? " with constant" : "");
  return s.str();
}

// A fitter that answers with R's AICc for the models R fitted, and records a
// model R never fitted as a failure of the path.
ArimaCriterion fitterFrom(const Trace& trace) {
  return [&trace](const ArimaOrder& order) -> std::optional<double> {
    for (const OrderSearchStep& step : trace.path) {
      if (step.order == order) return step.aicc;
    }
    ADD_FAILURE() << "the search fitted " << textOf(order) << ", which auto.arima did not";
    return std::nullopt;
  };
}

// Without drifts and with them (a drift is the constant where d + D = 1).
struct Fixture {
  const char* file;
  bool allowDrift;
  std::size_t series;
};
constexpr Fixture kFixtures[] = {{"r_traces.txt", false, 9}, {"r_drift_traces.txt", true, 11}};

TEST(OrderSearch, TakesAutoArimasPathStepForStepAndItsChoice) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.file);
    const std::vector<Trace> traces = readTraces(fixture.file);
    ASSERT_EQ(traces.size(), fixture.series);
    for (const Trace& trace : traces) {
      SCOPED_TRACE(trace.name);
      const bool constant = constantAllowed(trace.d, trace.seasonalD, fixture.allowDrift);
      const OrderSearchResult result =
          searchOrders(trace.n, trace.d, trace.seasonalD, trace.period, constant,
                       OrderSearchLimits{}, fitterFrom(trace));
      ASSERT_EQ(result.path.size(), trace.path.size());
      for (std::size_t i = 0; i < trace.path.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textOf(result.path[i].order), textOf(trace.path[i].order));
        EXPECT_EQ(result.path[i].aicc, trace.path[i].aicc);
      }
      ASSERT_TRUE(result.found);
      EXPECT_EQ(textOf(result.chosen), textOf(trace.chosen));
    }
  }
}

TEST(OrderSearch, AllowsAConstantWhereAutoArimaDoes) {
  EXPECT_TRUE(constantAllowed(0, 0, false));
  EXPECT_FALSE(constantAllowed(1, 0, false));
  EXPECT_TRUE(constantAllowed(1, 0, true));
  EXPECT_TRUE(constantAllowed(0, 1, true));
  EXPECT_FALSE(constantAllowed(1, 1, true));
}

// Every model rejected: the five starting models are fitted and nothing is chosen.
TEST(OrderSearch, FindsNothingWhenEveryFitIsRejected) {
  int fits = 0;
  const OrderSearchResult result =
      searchOrders(100, 0, 0, 1, true, OrderSearchLimits{}, [&fits](const ArimaOrder&) {
        ++fits;
        return std::optional<double>{};
      });
  EXPECT_FALSE(result.found);
  EXPECT_EQ(fits, 5);
  ASSERT_EQ(result.path.size(), 5u);
  EXPECT_EQ(textOf(result.path[0].order), "(2,0,2)(0,0,0)1 with constant");
  EXPECT_EQ(textOf(result.path[4].order), "(0,0,0)(0,0,0)1");
}

// A criterion that falls with every order climbs to the bounds and stops there:
// p and q at most 5 and n / 3, and never more fits than largestModels (seven:
// the four starting models, then p - 1, q - 1 and p + 1 from (2, 1, 2)).
TEST(OrderSearch, StaysWithinItsBoundsAndItsNumberOfModels) {
  struct Case {
    int n;
    int largestModels;
    int largestP;  // the largest p and q reached
  };
  for (const Case c : {Case{100, 94, 5}, Case{12, 94, 4}, Case{100, 7, 3}}) {
    SCOPED_TRACE(c.n);
    OrderSearchLimits limits;
    limits.largestModels = c.largestModels;
    const OrderSearchResult result =
        searchOrders(c.n, 1, 0, 1, false, limits, [](const ArimaOrder& o) {
          return std::optional<double>(100.0 - 3.0 * o.p - 2.0 * o.q);
        });
    EXPECT_LE(static_cast<int>(result.path.size()), c.largestModels);
    int largest = 0;
    for (const OrderSearchStep& step : result.path) {
      largest = std::max({largest, step.order.p, step.order.q});
    }
    EXPECT_EQ(largest, c.largestP);
    if (c.largestModels == 94) {
      EXPECT_EQ(result.chosen.p, c.largestP);
      EXPECT_EQ(result.chosen.q, c.largestP);
    }
  }
}

}  // namespace
