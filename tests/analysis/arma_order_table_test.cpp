#include "analysis/arma_order_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimation_fixtures.h"

namespace {

using namespace estimation_fixtures;

// The table of every order up to (5, 5) on each of the six series: every order
// fitted, each reaching the better of R's and statsmodels' optima, and none below
// the orders nested in it (as a search that stops short on a lesser optimum can
// be: LakeHuron's ARMA(5, 5) from its own starts ends below its ARMA(5, 4)).
TEST(ArmaOrderTable, EveryOrderReachesThePeersAndItsNestedOrders) {
  const OrderPeers peers;
  for (const char* name : kOrderSeries) {
    SCOPED_TRACE(name);
    const std::vector<double> x = seriesNamed(name);
    ArmaOrderTable table;
    fitArmaOrderTable(x, 5, 5, table);
    EXPECT_EQ(table.largestP, 5);
    EXPECT_EQ(table.largestQ, 5);
    for (int p = 0; p <= 5; ++p) {
      for (int q = 0; q <= 5; ++q) {
        const std::string key = orderKey(name, p, q);
        SCOPED_TRACE(key);
        ASSERT_EQ(table.outcome[p][q], FitOutcome::fitted);
        const FitStatistics& statistics = table.fit[p][q].statistics;
        EXPECT_EQ(table.fit[p][q].operators.p, p);
        EXPECT_EQ(table.fit[p][q].operators.q, q);
        EXPECT_FALSE(statistics.haveErrors);
        EXPECT_GE(statistics.logLikelihood, peers.better(key) - 1e-6)
            << "short by " << peers.better(key) - statistics.logLikelihood;
        // a nested order's optimum, extended by a zero, is a point of this order:
        // the likelihood here is at least its (to the rounding of the transform)
        if (p > 0) {
          EXPECT_GE(statistics.logLikelihood, table.fit[p - 1][q].statistics.logLikelihood - 1e-9);
        }
        if (q > 0) {
          EXPECT_GE(statistics.logLikelihood, table.fit[p][q - 1].statistics.logLikelihood - 1e-9);
        }
      }
    }
  }
}

// A smaller table fits only its orders; the rest are marked as not asked for, and
// largest orders beyond 5 are held to 5.
TEST(ArmaOrderTable, FitsOnlyTheOrdersAskedFor) {
  const std::vector<double> x = seriesNamed("nile");
  struct Case {
    int largestP, largestQ, heldP, heldQ;
  };
  const Case cases[] = {{1, 2, 1, 2}, {0, 0, 0, 0}, {7, -1, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.largestP) + " " + std::to_string(c.largestQ));
    ArmaOrderTable table;
    fitArmaOrderTable(x, c.largestP, c.largestQ, table);
    EXPECT_EQ(table.largestP, c.heldP);
    EXPECT_EQ(table.largestQ, c.heldQ);
    for (int p = 0; p <= 5; ++p) {
      for (int q = 0; q <= 5; ++q) {
        const bool asked = p <= c.heldP && q <= c.heldQ;
        EXPECT_EQ(table.outcome[p][q], asked ? FitOutcome::fitted : FitOutcome::orderOutOfRange)
            << p << " " << q;
      }
    }
  }
}

}  // namespace
