# The explore entry's sampling variability of the autocorrelations done in R: K =
# 1000 series of n = 500 values from alpha(L) = 1 - 1.2L + 0.72L^2, mu(L) = 1 + 0.4L
# (R's ar = c(1.2, -0.72), ma = 0.4), the sample autocorrelations of each to lag L,
# and the 5% and 95% quantiles at each lag. Prints the median of 5 timings in ms for
# L = 20 and L = 50, as bench/bench_explore does for the program's own kernel.
#   Rscript --vanilla bench/variability.R
set.seed(4711)
once <- function(lags) {
  r <- replicate(1000, acf(arima.sim(list(ar = c(1.2, -0.72), ma = 0.4), n = 500),
                           lag.max = lags, plot = FALSE)$acf[-1])
  apply(r, 1, quantile, probs = c(0.05, 0.95))
}
for (lags in c(20, 50)) {
  times <- replicate(5, system.time(once(lags))[["elapsed"]])
  cat(sprintf("R correlation variability, lag %d: %.1f ms\n", lags, 1000 * median(times)))
}
