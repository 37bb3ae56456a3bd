#!/usr/bin/env bash
# The explore entry's sampling variability of the correlations (K = 1000 series of
# n = 500 values, autocorrelations to lag 20 and 50, 5-95% quantiles at each lag)
# measured in one run beside the same work in R.
#
#   bench/compare_variability_with_r.sh [build-bench]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-bench}"
"$build/bench/bench_explore" --benchmark_filter=CorrelationVariability \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null | grep median
if command -v Rscript >/dev/null; then
  Rscript --vanilla "$here/variability.R"
else
  echo "Rscript missing: the comparison with R is skipped (apt-get install r-base-core)"
fi
