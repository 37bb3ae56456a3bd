# Makes the R fixtures of the unit-root, difference, Box-Cox and AR-order tests:
# the series (one value a line, their period in periods.txt), the KPSS statistics,
# lags and p-values of tseries::kpss.test, forecast::ndiffs(x, test = "kpss") and
# forecast::nsdiffs(x), forecast::BoxCox.lambda(x, method = "guerrero") and the order
# that ar() chooses by AIC. Run with R 4.2 in this directory: Rscript make_r_fixtures.R
suppressPackageStartupMessages({ library(tseries); library(forecast) })
series <- list(
  logair = log(AirPassengers), co2 = co2, nottem = nottem, ukgas = UKgas,
  usdeaths = USAccDeaths, wwwusage = WWWusage, nile = Nile, lh = lh)
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
dir.create("series", showWarnings = FALSE)
periods <- c()
for (name in names(series)) {
  writeLines(sprintf("%.17g", as.numeric(series[[name]])), file.path("series", paste0(name, ".txt")))
  periods <- c(periods, paste(name, frequency(series[[name]])))
}
writeLines(periods, "periods.txt")

# name null statistic lag p-value
kpss <- c()
for (name in names(series)) for (null in c("Level", "Trend")) {
  k <- suppressWarnings(kpss.test(as.numeric(series[[name]]), null = null))
  kpss <- c(kpss, paste(name, null, num(k$statistic), k$parameter, num(k$p.value)))
}
writeLines(kpss, "r_kpss.txt")

# name d (ndiffs, KPSS test of a level) D (nsdiffs, seasonal strength; - without a period)
diffs <- c()
for (name in c("logair", "co2", "nottem", "wwwusage", "nile")) {
  x <- series[[name]]
  D <- if (frequency(x) > 1) nsdiffs(x) else "-"
  diffs <- c(diffs, paste(name, ndiffs(as.numeric(x), test = "kpss"), D))
}
writeLines(diffs, "r_ndiffs.txt")

# name lambda (Guerrero, the series' own period)
lambdas <- c()
for (name in c("co2", "nottem", "ukgas", "nile"))
  lambdas <- c(lambdas, paste(name, num(BoxCox.lambda(series[[name]], method = "guerrero"))))
lambdas <- c(lambdas, paste("air", num(BoxCox.lambda(AirPassengers, method = "guerrero"))))
writeLines(lambdas, "r_box_cox_lambdas.txt")
writeLines(sprintf("%.17g", as.numeric(AirPassengers)), file.path("series", "air.txt"))

# name method order (by AIC, order.max = min(n - 1, floor(10 log10 n)))
orders <- c()
for (name in c("nile", "lh", "wwwusage", "usdeaths")) for (method in c("yule-walker", "burg")) {
  x <- as.numeric(series[[name]])
  orders <- c(orders, paste(name, method, ar(x, method = method)$order))
}
writeLines(orders, "r_ar_orders.txt")
