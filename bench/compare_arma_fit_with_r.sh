#!/usr/bin/env bash
# The maximum-likelihood fit of an ARMA(2, 1) to 500 values, Varelo beside R's
# arima(method = "ML") on the same data in one run: R simulates the series (a fixed
# seed), times its own fit (the median over batches of 10 fits in one R process,
# so R's start-up is not counted) and writes the series; bench_arma_fit times Varelo's fit
# of it the same way. Prints both medians, both log-likelihoods and the ratio.
# Then every ARMA(p, q) up to (5, 5) on LakeHuron (98 values), R's arima beside
# Varelo's fit (bench_arma_fit --orders), the median of repeated fits of each, and
# Varelo's whole AIC/BIC table of the 36 orders. Between them, the AIC/BIC table up
# to (5, 5) of the 500 values, R looping arima over the grid beside Varelo's.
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

# The AIC/BIC table up to (5, 5) on the same 500 values: R looping arima over the
# grid (one pass: it takes seconds), beside Varelo's table (the median of repeated
# tables).
Rscript --vanilla - "$work/series.txt" > "$work/r_table.txt" 2>/dev/null <<'RCODE'
x <- as.numeric(readLines(commandArgs(trailingOnly = TRUE)[1]))
t0 <- proc.time()[["elapsed"]]
for (p in 0:5) for (q in 0:5) {
  fit <- tryCatch(arima(x, order = c(p, 0, q), method = "ML"), error = function(e) NULL)
}
cat(sprintf("%.9g\n", proc.time()[["elapsed"]] - t0))
RCODE
read -r r_table < "$work/r_table.txt"
read -r v_table v_monotone < <("$program" --table "$work/series.txt")
awk -v rs="$r_table" -v vs="$v_table" -v m="$v_monotone" 'BEGIN {
  printf "\nThe AIC/BIC table up to (5, 5), the same 500 values\n"
  printf "  R arima over the grid: %9.1f ms\n", rs * 1000
  printf "  Varelo table:          %9.1f ms   %s in nesting\n", vs * 1000, m
  if (vs > 0) printf "  Varelo is %.1f times faster\n", rs / vs
}'

Rscript --vanilla - "$work/huron.txt" > "$work/r_orders.txt" 2>/dev/null <<'RCODE'
path <- commandArgs(trailingOnly = TRUE)[1]
x <- as.numeric(LakeHuron)
writeLines(sprintf("%.17g", x), path)
for (p in 0:5) for (q in 0:5) {
  seconds <- c()
  loglik <- NA
  start <- proc.time()[["elapsed"]]
  while (length(seconds) < 3 || proc.time()[["elapsed"]] - start < 0.3) {
    t0 <- proc.time()[["elapsed"]]
    for (i in 1:5) loglik <- tryCatch(arima(x, order = c(p, 0, q), method = "ML")$loglik,
                                      error = function(e) NA)
    seconds <- c(seconds, (proc.time()[["elapsed"]] - t0) / 5)
  }
  cat(sprintf("%d %d %.9g %.10g\n", p, q, median(seconds), loglik))
}
RCODE
"$program" --orders "$work/huron.txt" > "$work/v_orders.txt"
echo
echo "Every ARMA(p, q) up to (5, 5) on LakeHuron, 98 values (median of repeated fits)"
printf "  %-8s %11s %14s %11s %14s\n" "order" "R arima" "R logL" "Varelo" "Varelo logL"
paste -d ' ' "$work/r_orders.txt" <(grep -v '^table' "$work/v_orders.txt") | awk '{
  printf "  (%d, %d)   %8.3f ms %14.6f %8.3f ms %14.6f\n", $1, $2, $3 * 1000, $4, $7 * 1000, $8
  r += $3; v += $7 }
  END { printf "  all 36   %8.1f ms %14s %8.1f ms\n", r * 1000, "", v * 1000 }'
awk '/^table/ { printf "  Varelo AIC/BIC table of the 36 orders: %.1f ms\n", $2 * 1000 }' "$work/v_orders.txt"
