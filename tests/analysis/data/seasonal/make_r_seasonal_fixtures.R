# Makes the R fixtures of the seasonal ARIMA tests. Run with R 4.2 and forecast
# 8.20 in this directory: Rscript make_r_seasonal_fixtures.R
#
# Step 1 writes the series (as read, before any transform) and R's own fits by
# exact maximum likelihood (r_seasonal_fits.txt). Step 2 reads the program's
# estimates from program_estimates.txt (written by the analysis tests run with
# VARELO_PROGRAM_ESTIMATES=<this directory>/program_estimates.txt) and writes R's
# log-likelihood there (arima(..., fixed = )) and forecast's forecasts from them
# (r_seasonal_at_program.txt).
suppressMessages(library(forecast))
cases <- list(
  airpass = list(x = AirPassengers, lambda = 0, order = c(0, 1, 1), seasonal = c(0, 1, 1), s = 12, h = 12),
  co2 = list(x = co2, lambda = NULL, order = c(0, 1, 1), seasonal = c(0, 1, 1), s = 12, h = 12),
  nottem = list(x = nottem, lambda = NULL, order = c(1, 0, 0), seasonal = c(2, 1, 0), s = 12, h = 12),
  ukgas = list(x = UKgas, lambda = 0, order = c(0, 1, 1), seasonal = c(0, 1, 1), s = 4, h = 8),
  usaccdeaths = list(x = USAccDeaths, lambda = NULL, order = c(0, 1, 1), seasonal = c(0, 1, 1), s = 12, h = 12),
  wwwusage = list(x = WWWusage, lambda = NULL, order = c(1, 1, 1), seasonal = c(0, 0, 0), s = 1, h = 10),
  airpassboxcox = list(x = AirPassengers, lambda = -0.3, order = c(0, 1, 1), seasonal = c(0, 1, 1), s = 12, h = 12),
  ldeaths = list(x = ldeaths, lambda = NULL, order = c(1, 0, 0), seasonal = c(1, 0, 0), s = 12, h = 12))
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
dir.create("series", showWarnings = FALSE)
fitOf <- function(case, fixed = NULL)
  Arima(case$x, order = case$order, seasonal = list(order = case$seasonal, period = case$s),
        lambda = case$lambda, method = "ML", fixed = fixed, transform.pars = is.null(fixed))

# name loglik sigma2 aic aicc bic k coefficients... standard errors... (R's signs)
fits <- c()
for (name in names(cases)) {
  case <- cases[[name]]
  writeLines(sprintf("%.17g", as.numeric(case$x)), file.path("series", paste0(name, ".txt")))
  fit <- fitOf(case)
  fits <- c(fits, paste(name, num(c(fit$loglik, fit$sigma2, fit$aic, fit$aicc, fit$bic,
                                    length(coef(fit)), coef(fit), sqrt(diag(fit$var.coef))))))
}
writeLines(fits, "r_seasonal_fits.txt")
writeLines(sprintf("%.17g", as.numeric(lynx)), file.path("series", "lynx.txt"))
# AirPassengers as a data file with its index, for the session of the end-to-end test
write.table(data.frame(time = as.numeric(time(AirPassengers)), passengers = as.numeric(AirPassengers)),
            file.path("series", "airpassengers_indexed.txt"), row.names = FALSE)

# The ARMA(2, 1) with a mean fitted by the program to w = diff(log(lynx)), forecast
# as log lynx: the ARMA filter's state at the end of w (arima(..., fixed = )), the
# last log lynx beside it, KalmanForecast on the integrated model of
# y(t) = z(t) - m t (whose differences are w - m), then m t added back.
lynxForecasts <- function(est, h = 10) {
  z <- log(as.numeric(lynx)); w <- diff(z); n <- length(z)
  fit <- arima(w, order = c(2, 0, 1), fixed = est, transform.pars = FALSE, method = "ML")
  s2 <- sum(residuals(fit)^2) / (length(w) - length(est))
  mod <- makeARIMA(est[1:2], est[3], Delta = 1)
  r <- length(fit$model$a)
  mod$a <- c(fit$model$a, z[n - 1] - est[4] * (n - 1))
  mod$P <- matrix(0, r + 1, r + 1)
  mod$P[1:r, 1:r] <- fit$model$P
  kf <- KalmanForecast(h, mod)
  mean <- kf$pred + est[4] * (n + 1:h)
  se <- sqrt(kf$var * s2)
  out <- c()
  for (i in 1:h) {
    b <- mean[i] + qnorm(c(0.9, 0.975)) %o% c(-1, 1) * se[i]
    out <- c(out, paste("lynx step", i, num(c(exp(mean[i]), exp(b[1, 1]), exp(b[1, 2]),
                                           exp(b[2, 1]), exp(b[2, 2]), exp(mean[i]) * (1 + se[i]^2 / 2)))))
  }
  out
}

# Step 2: name then the program's coefficients in R's order and signs.
if (file.exists("program_estimates.txt")) {
  out <- c()
  for (line in readLines("program_estimates.txt")) {
    words <- strsplit(line, " ")[[1]]
    name <- words[1]
    est <- as.numeric(words[-1])
    if (name == "lynx") {
      out <- c(out, lynxForecasts(est))
      next
    }
    case <- cases[[name]]
    fit <- fitOf(case, fixed = est)
    # forecast's variance of a fit whose coefficients were estimated (with every
    # coefficient fixed it would divide by the number of observations alone)
    fit$sigma2 <- sum(residuals(fit)^2) / (fit$nobs - length(est))
    f <- forecast(fit, h = case$h, level = c(80, 95))
    fb <- forecast(fit, h = case$h, level = c(80, 95), biasadj = TRUE)
    out <- c(out, paste(name, "loglik", num(c(fit$loglik, fit$sigma2, fit$aic, fit$aicc, fit$bic))))
    for (i in seq_len(case$h))
      out <- c(out, paste(name, "step", i, num(c(f$mean[i], f$lower[i, 1], f$upper[i, 1],
                                              f$lower[i, 2], f$upper[i, 2], fb$mean[i]))))
  }
  writeLines(out, "r_seasonal_at_program.txt")
}
