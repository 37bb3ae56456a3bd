# Makes the fixture of the fits with a drift: forecast 8.20's
# Arima(..., include.drift = TRUE, method = "ML") on three series with d + D = 1
# (the models auto.arima chooses on them). Run with R 4.2 in this directory:
# Rscript make_r_drift_fits.R
#
# Lines as r_seasonal_fits.txt: name loglik sigma2 aic aicc bic k coefficients...
# standard errors... (R's signs, the drift last); the series in series/NAME.txt as
# read, before any transform. Then "NAME step h forecast standard-error" for the
# first four forecasts of the series fitted without a transform (forecast(), its
# standard error from the 80% interval). Then "NAME loglik L parameters..." for each
# series: R's log-likelihood with every parameter fixed at R's estimates rounded to
# two decimals (the drift to four), the function R maximises away from its optimum.
suppressMessages(library(forecast))
cases <- list(
  bjlead = list(x = BJsales.lead, lambda = NULL, order = c(0, 1, 1), seasonal = c(0, 0, 0), s = 1),
  ukgas = list(x = UKgas, lambda = 0, order = c(1, 0, 0), seasonal = c(0, 1, 0), s = 4),
  johnsonjohnson = list(x = JohnsonJohnson, lambda = 0, order = c(2, 0, 0), seasonal = c(1, 1, 0), s = 4),
  wwwusage = list(x = WWWusage, lambda = NULL, order = c(1, 1, 1), seasonal = c(0, 0, 0), s = 1))
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
dir.create("series", showWarnings = FALSE)
fits <- c()
for (name in names(cases)) {
  case <- cases[[name]]
  writeLines(sprintf("%.17g", as.numeric(case$x)), file.path("series", paste0(name, ".txt")))
  fit <- Arima(case$x, order = case$order, seasonal = list(order = case$seasonal, period = case$s),
               lambda = case$lambda, include.drift = TRUE, method = "ML")
  stopifnot(names(coef(fit))[length(coef(fit))] == "drift")
  fits <- c(fits, paste(name, num(c(fit$loglik, fit$sigma2, fit$aic, fit$aicc, fit$bic,
                                    length(coef(fit)), coef(fit), sqrt(diag(fit$var.coef))))))
  at <- coef(fit)
  at[] <- c(round(at[-length(at)], 2), round(at[length(at)], 4))
  fixedFit <- Arima(case$x, order = case$order, seasonal = list(order = case$seasonal, period = case$s),
                    lambda = case$lambda, include.drift = TRUE, method = "ML", fixed = at,
                    transform.pars = FALSE)
  fits <- c(fits, paste(name, "loglik", num(c(fixedFit$loglik, at))))
  if (is.null(case$lambda)) {
    f <- forecast(fit, h = 4, level = 80)
    se <- (f$upper[, 1] - f$mean) / qnorm(0.9)
    for (h in 1:4) fits <- c(fits, paste(name, "step", h, num(c(f$mean[h], se[h]))))
  }
}
writeLines(fits, "r_drift_fits.txt")
