# Makes the fixtures of the order AIC chooses where this program's cap of 20 binds:
# series whose autoregressive structure reaches past lag 20 (a coefficient at lag
# 22 or 24), long enough that R's own largest order, floor(10 log10 n), exceeds 20.
# For each, the order and var.pred of ar(x, method = "yule-walker") with R's
# default order.max, and with order.max = 20, the program's cap.
# Run with R 4.2 in this directory: Rscript make_r_aic_cap.R
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
set.seed(2030)
lagged <- function(n, lag, phi) {
  e <- rnorm(n + 200); x <- numeric(n + 200)
  for (t in (lag + 1):(n + 200)) x[t] <- phi * x[t - lag] + e[t]
  x[201:(n + 200)]
}
samples <- list(lag22 = lagged(400, 22, 0.6), lag24 = lagged(640, 24, -0.5),
                seasonal = lagged(250, 24, 0.7) + 0.3 * rnorm(250))
out <- c()
for (name in names(samples)) {
  x <- samples[[name]]; n <- length(x)
  own <- ar(x, method = "yule-walker")
  capped <- ar(x, aic = TRUE, order.max = 20, method = "yule-walker")
  stopifnot(own$order > 20)
  out <- c(out, paste(name, "values", num(x)),
           paste(name, "r-default", floor(10 * log10(n)), own$order, num(own$var.pred)),
           paste(name, "capped", 20, capped$order, num(capped$var.pred)))
}
writeLines(out, "r_aic_cap.txt")
