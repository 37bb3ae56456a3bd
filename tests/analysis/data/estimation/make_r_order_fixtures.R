# Makes the R fixtures of the tests over the grid of orders: every ARMA(p, q) with
# p, q <= 5 fitted by arima(method = "ML") to six series, and the two series this
# grid adds to series/ (the others are written by make_r_fixtures.R).
# Run with R 4.2 in this directory: Rscript make_r_order_fixtures.R
series <- list(
  huron = as.numeric(LakeHuron),
  wwwusage = as.numeric(diff(WWWusage)),
  lh = as.numeric(lh),
  airpass = as.numeric(diff(log(AirPassengers))),
  nile = as.numeric(Nile),
  lynx = log10(as.numeric(lynx)))
for (name in c("wwwusage", "lh"))
  writeLines(sprintf("%.17g", series[[name]]), file.path("series", paste0(name, ".txt")))
for (name in names(series)) {
  # the series the tests read are these very values
  stored <- scan(file.path("series", paste0(name, ".txt")), quiet = TRUE)
  stopifnot(identical(stored, series[[name]]))
}

# name p q loglik (NA where arima gives no fit)
lines <- c()
for (name in names(series)) for (p in 0:5) for (q in 0:5) {
  x <- series[[name]]
  loglik <- tryCatch(arima(x, order = c(p, 0, q), method = "ML")$loglik,
                     error = function(e) NA)
  lines <- c(lines, sprintf("%s %d %d %.17g", name, p, q, loglik))
}
writeLines(lines, "r_order_fits.txt")
