// The ARMA(p, q) fits of every order up to (P, Q), for choosing an order by AIC
// and BIC.
//
// Each order is fitted by exact maximum likelihood (arma_fit.h, SearchStarts::nested)
// with the fits of (p - 1, q), (p, q - 1) and (p - 1, q - 1), extended by zero
// coefficients, among its starts:
// a larger order nests the smaller ones, so its likelihood is never below
// theirs, and a search that would stop short of a nested order's optimum starts
// from it instead.
#pragma once

#include <array>
#include <span>

#include "analysis/arma_fit.h"

inline constexpr int kLargestTableOrder = 5;

struct ArmaOrderTable {
  int largestP = 0;
  int largestQ = 0;
  std::array<std::array<FitOutcome, kLargestTableOrder + 1>, kLargestTableOrder + 1> outcome{};
  std::array<std::array<FittedModel, kLargestTableOrder + 1>, kLargestTableOrder + 1> fit{};
};

// Fits every (p, q) with p <= largestP, q <= largestQ (each held to 0..5) to x,
// without standard errors; outcome[p][q] says whether each was fitted (orders
// past the largest are orderOutOfRange).
void fitArmaOrderTable(std::span<const double> x, int largestP, int largestQ, ArmaOrderTable& table);
