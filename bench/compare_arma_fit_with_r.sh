#!/usr/bin/env bash
# The maximum-likelihood fit of an ARMA(2, 1) to 500 values, Varelo beside R's
# arima(method = "ML") on the same data in one run: R simulates the series (a fixed
# seed), times its own fit (the median over batches of 10 fits in one R process,
# so R's start-up is not counted) and writes the series; bench_arma_fit times Varelo's fit
# of it the same way. Prints both medians, both log-likelihoods and the ratio.
#
#   bench/compare_arma_fit_with_r.sh [path/to/bench_arma_fit]
#
# Default: build-bench/bench/bench_arma_fit (as `make bench` builds it). Needs
# Rscript (Debian's r-base-core).
set -euo pipefail

program="$(realpath "${1:-build-bench/bench/bench_arma_fit}")"
if [[ ! -x "$program" ]]; then
  echo "no program at $program: build it first (make bench)" >&2
  exit 1
fi
if ! command -v Rscript >/dev/null; then
  echo "Rscript missing: apt-get install r-base-core" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

Rscript --vanilla - "$work/series.txt" > "$work/r.txt" <<'RCODE'
path <- commandArgs(trailingOnly = TRUE)[1]
set.seed(4711)
x <- arima.sim(list(ar = c(1.2, -0.72), ma = 0.4), n = 500)
writeLines(sprintf("%.17g", x), path)
# batches of 10 fits: R's clock counts milliseconds
seconds <- c()
start <- proc.time()[["elapsed"]]
while (length(seconds) < 9 || proc.time()[["elapsed"]] - start < 3) {
  t0 <- proc.time()[["elapsed"]]
  for (i in 1:10) fit <- arima(x, order = c(2, 0, 1), method = "ML")
  seconds <- c(seconds, (proc.time()[["elapsed"]] - t0) / 10)
}
cat(sprintf("%.9g %.10g\n", median(seconds), fit$loglik))
RCODE
read -r r_seconds r_loglik < "$work/r.txt"
read -r v_seconds v_loglik < <("$program" "$work/series.txt")
awk -v rs="$r_seconds" -v rl="$r_loglik" -v vs="$v_seconds" -v vl="$v_loglik" 'BEGIN {
  printf "ARMA(2, 1) by exact maximum likelihood, 500 values (median of repeated fits)\n"
  printf "  R arima:  %9.3f ms   log-likelihood %.6f\n", rs * 1000, rl
  printf "  Varelo:   %9.3f ms   log-likelihood %.6f\n", vs * 1000, vl
  if (vs > 0) printf "  Varelo is %.1f times faster\n", rs / vs
}'
