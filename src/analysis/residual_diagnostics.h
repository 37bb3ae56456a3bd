// What the residual panel of a fit shows, as R's tsdiag() of an arima fit with
// qqnorm() of its standardized residuals: the residuals divided by the standard
// deviation of the innovations, the p-values of the Ljung-Box test at lags 1..m
// and the normal scores the Q-Q plot sets them against.
#pragma once

#include <array>
#include <span>

#include "core/records.h"

// out[t] = e[t] / sqrt(sigma2); false (out untouched) unless sigma2 is positive
// and finite. out holds e.size() values.
bool standardizedResiduals(std::span<const double> e, double sigma2, std::span<double> out);

// p[k] for k = 1..lags (at most 50) the p-value of ljungBox(e, k, fitted), with
// k - fitted degrees of freedom (tsdiag() itself takes k); have[k] false where the
// lag leaves no degree of freedom or reaches the number of residuals.
void ljungBoxPValues(std::span<const double> e, int lags, int fitted, CoefficientVector& p,
                     std::array<bool, kMaxLag + 1>& have);

// The normal scores of qqnorm(): out[i] = Phi^{-1}((i + 1 - a) / (n + 1 - 2a)),
// i = 0..n-1, a = 3/8 for n <= 10 and 1/2 above (R's ppoints()).
void normalScores(std::span<double> out);
