# Makes the fixtures of the residual check at lags of one's choosing: the
# residuals of the autoregressions fitted by R's ar() (Yule-Walker and Burg), their
# Ljung-Box tests, and the ARMA fits by exact maximum likelihood with the
# Ljung-Box tests of their residuals. Reads the series that make_r_fixtures.R wrote to
# series/. Run with R 4.2 in this directory: Rscript make_r_residual_tests.R
names <- c("lynx", "nile", "huron", "sunspots", "airpass")
series <- lapply(setNames(names, names),
                 function(name) scan(file.path("series", paste0(name, ".txt")), quiet = TRUE))
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
lags <- c(4, 8, 10, 12, 15, 20, 24, 36)
box <- function(r, lag, k) {
  b <- Box.test(r, lag = lag, type = "Ljung-Box", fitdf = k)
  paste(lag, b$parameter, num(b$statistic), num(b$p.value))
}

# name method p, then the residuals of t = p + 1 .. n (R's ar() leaves the first p
# missing); and name method p lag df statistic p-value
residuals <- c(); boxes <- c()
for (name in names) for (method in c("yule-walker", "burg")) for (p in c(1, 2, 3, 6)) {
  x <- series[[name]]
  fit <- ar(x, order.max = p, aic = FALSE, method = method)
  key <- paste(name, if (method == "burg") "burg" else "yw", p)
  residuals <- c(residuals, paste(key, num(fit$resid[(p + 1):length(x)])))
  for (lag in lags[lags > p]) boxes <- c(boxes, paste(key, box(fit$resid, lag, p)))
}
writeLines(residuals, "r_ar_residuals.txt")
writeLines(boxes, "r_ar_ljung_box.txt")

# The ARMA fits by exact maximum likelihood, R's optimiser run to a relative
# tolerance of 1e-15 (its default, 1e-8, stops up to 1e-3 short in the Ljung-Box
# statistic): name p q loglik sigma2 mean ar... ma... (R's signs), and name p q lag
# df statistic p-value of their residuals().
orders <- list(c(1, 0), c(2, 0), c(0, 1), c(1, 1), c(2, 1), c(3, 0))
fits <- c(); boxes <- c()
for (name in names) for (o in orders) {
  x <- series[[name]]
  fit <- arima(x, order = c(o[1], 0, o[2]), method = "ML",
               optim.control = list(reltol = 1e-15, maxit = 2000))
  cf <- coef(fit)
  k <- o[1] + o[2]
  fits <- c(fits, paste(name, o[1], o[2], num(fit$loglik), num(fit$sigma2),
                        num(cf[["intercept"]]), num(if (k > 0) cf[1:k] else c())))
  for (lag in lags[lags > k]) boxes <- c(boxes, paste(name, o[1], o[2], box(residuals(fit), lag, k)))
}
writeLines(fits, "r_arma_precise_fits.txt")
writeLines(boxes, "r_arma_ljung_box_lags.txt")
