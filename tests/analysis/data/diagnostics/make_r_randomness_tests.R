# Makes the fixtures of the tests of randomness: on seven series and on the
# residuals of R's ar() fits of them (../estimation/r_ar_residuals.txt), the
# statistics, degrees of freedom and p-values of R's Box.test (Ljung-Box and
# Box-Pierce, and Ljung-Box of the squares for McLeod and Li's test),
# tseries::jarque.bera.test, the turning point, difference-sign and rank tests by
# Brockwell and Davis's formulas (Introduction to Time Series and Forecasting,
# 2nd ed., section 1.6), and the order that ar() chooses by AIC.
# Run with R 4.2 in this directory: Rscript make_r_randomness_tests.R
library(tseries)
names <- c("lynx", "nile", "huron", "sunspots", "airpass", "lh", "wwwusage")
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
samples <- lapply(setNames(names, names), function(name)
  list(values = scan(file.path("..", "estimation", "series", paste0(name, ".txt")), quiet = TRUE),
       residuals = FALSE, fitted = 0))
# the residuals of the Yule-Walker autoregressions of orders 1 and 3
for (line in readLines(file.path("..", "estimation", "r_ar_residuals.txt"))) {
  f <- strsplit(line, " ")[[1]]
  if (f[2] != "yw" || !(f[3] %in% c("1", "3"))) next
  samples[[paste(f[1], f[2], f[3], sep = "-")]] <-
    list(values = as.numeric(f[-(1:3)]), residuals = TRUE, fitted = as.integer(f[3]))
}
normal <- function(statistic, mean, variance) {
  z <- (statistic - mean) / sqrt(variance)
  c(statistic, z, 2 * pnorm(-abs(z)))
}
# sample test lag df statistic p-value; sample test statistic z p-value (the
# tests against the normal); sample jarque-bera statistic df p-value; sample
# aic-order order
out <- c()
for (key in names(samples)) {
  s <- samples[[key]]; x <- s$values; n <- length(x)
  squares <- if (s$residuals) x^2 else (x - mean(x))^2
  for (lag in c(1, 5, 10, 20)) {
    for (type in c("Ljung-Box", "Box-Pierce")) {
      fitdf <- if (lag > s$fitted) s$fitted else 0
      b <- Box.test(x, lag = lag, type = type, fitdf = fitdf)
      out <- c(out, paste(key, if (type == "Ljung-Box") "ljung-box" else "box-pierce", lag, fitdf,
                          b$parameter, num(b$statistic), num(b$p.value)))
    }
    b <- Box.test(squares, lag = lag, type = "Ljung-Box")
    out <- c(out, paste(key, "mcleod-li", lag, 0, b$parameter, num(b$statistic), num(b$p.value)))
  }
  i <- 2:(n - 1)
  turns <- sum((x[i] > x[i - 1] & x[i] > x[i + 1]) | (x[i] < x[i - 1] & x[i] < x[i + 1]))
  out <- c(out, paste(key, "turning-points", num(normal(turns, 2 * (n - 2) / 3, (16 * n - 29) / 90))))
  rises <- sum(diff(x) > 0)
  out <- c(out, paste(key, "difference-sign", num(normal(rises, (n - 1) / 2, (n + 1) / 12))))
  pairs <- sum(outer(x, x, function(a, b) b > a)[upper.tri(diag(n))])
  out <- c(out, paste(key, "rank", num(normal(pairs, n * (n - 1) / 4, n * (n - 1) * (2 * n + 5) / 72))))
  jb <- jarque.bera.test(x)
  out <- c(out, paste(key, "jarque-bera", num(jb$statistic), jb$parameter, num(jb$p.value)))
  fit <- ar(x, aic = TRUE, order.max = min(20, n - 1, floor(10 * log10(n))), method = "yule-walker")
  out <- c(out, paste(key, "aic-order", fit$order, num(fit$var.pred)))
}
writeLines(out, "r_randomness_tests.txt")
