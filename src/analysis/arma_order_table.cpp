/*
 * Fills the table in one pass, p outside and q inside, so the smaller neighbours of an order are
 * settled before it and those that were fitted seed its search.
 */
#include "analysis/arma_order_table.h"

#include <algorithm>
#include <vector>

#include "analysis/scaled_fit.h"

void fitArmaOrderTable(std::span<const double> x, int largestP, int largestQ,
                       ArmaOrderTable& table) {
  table.largestP = std::clamp(largestP, 0, kLargestTableOrder);
  table.largestQ = std::clamp(largestQ, 0, kLargestTableOrder);
  // Resets the whole grid, so a reused table keeps no outcome from an earlier, larger request.
  for (auto& row : table.outcome) row.fill(FitOutcome::orderOutOfRange);  // orders not asked for
  for (int p = 0; p <= table.largestP; ++p) {
    for (int q = 0; q <= table.largestQ; ++q) {
      // the nested orders fitted before this one: (p - 1, q), (p, q - 1), (p - 1, q - 1)
      std::vector<ArmaOperators> lower;
      if (p > 0 && table.outcome[p - 1][q] == FitOutcome::fitted) {
        lower.push_back(table.fit[p - 1][q].operators);
      }
      if (q > 0 && table.outcome[p][q - 1] == FitOutcome::fitted) {
        lower.push_back(table.fit[p][q - 1].operators);
      }
      if (p > 0 && q > 0 && table.outcome[p - 1][q - 1] == FitOutcome::fitted) {
        lower.push_back(table.fit[p - 1][q - 1].operators);
      }
      FitOptions options;
      options.errors = StandardErrors::skipped;
      // A span over lower's elements: taken after the last push_back, which could move them, and
      // lower outlives the fit below.
      options.lowerOrders = lower;
      options.starts = SearchStarts::nested;
      table.fit[p][q] = FittedModel{};
      table.outcome[p][q] =
          fitAtAnyScale(FitMethod::maximumLikelihood, x, p, q, table.fit[p][q], options);
    }
  }
}
