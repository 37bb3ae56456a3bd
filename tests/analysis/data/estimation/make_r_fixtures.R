# Makes the R fixtures of the estimation tests: the series, the autoregressions
# fitted by Yule-Walker and Burg, the ARMA fits by exact maximum likelihood, and,
# from R's own parameters, the residuals, the Ljung-Box statistics and the
# forecasts. Run with R 4.2 in this directory: Rscript make_r_fixtures.R
series <- list(
  lynx = log10(as.numeric(lynx)),
  nile = as.numeric(Nile),
  huron = as.numeric(LakeHuron),
  sunspots = sqrt(as.numeric(sunspot.year)),
  airpass = as.numeric(diff(log(AirPassengers))))
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
dir.create("series", showWarnings = FALSE)
for (name in names(series))
  writeLines(sprintf("%.17g", series[[name]]), file.path("series", paste0(name, ".txt")))

# name method p var.pred coefficients (R's sign: x(t) = sum a_j x(t-j) + e(t))
ar <- c()
for (name in names(series)) for (p in 1:3) {
  x <- series[[name]]
  yw <- ar.yw(x, aic = FALSE, order.max = p, demean = TRUE)
  bg <- ar.burg(x, aic = FALSE, order.max = p, demean = TRUE)
  ar <- c(ar, paste(name, "yw", p, num(yw$var.pred), num(yw$ar)),
          paste(name, "burg", p, num(bg$var.pred), num(bg$ar)))
}
writeLines(ar, "r_ar_fits.txt")

# name p q loglik sigma2 mean ar... ma... (R's signs)
orders <- list(c(1, 0), c(2, 0), c(0, 1), c(1, 1), c(2, 1), c(3, 0))
fits <- c(); boxes <- c(); forecasts <- c(); residuals <- c()
for (name in names(series)) for (o in orders) {
  x <- series[[name]]
  fit <- arima(x, order = c(o[1], 0, o[2]), method = "ML")
  cf <- coef(fit)
  k <- o[1] + o[2]
  arma <- if (k > 0) cf[1:k] else c()
  fits <- c(fits, paste(name, o[1], o[2], num(fit$loglik), num(fit$sigma2),
                        num(cf[["intercept"]]), num(arma)))
  # the residuals and forecasts of R's own parameters
  r <- residuals(fit)
  residuals <- c(residuals, paste(name, o[1], o[2], num(r)))
  for (lag in c(10, 20)) {
    b <- Box.test(r, lag = lag, type = "Ljung-Box", fitdf = k)
    boxes <- c(boxes, paste(name, o[1], o[2], lag, b$parameter, num(b$statistic), num(b$p.value)))
  }
  f <- predict(fit, n.ahead = 20)
  forecasts <- c(forecasts, paste(name, o[1], o[2], "pred", num(f$pred)),
                 paste(name, o[1], o[2], "se", num(f$se)))
}
writeLines(fits, "r_arma_fits.txt")
writeLines(residuals, "r_residuals.txt")
writeLines(boxes, "r_ljung_box.txt")
writeLines(forecasts, "r_forecasts.txt")
