# Makes the fixture of the stepwise order search: the path that forecast 8.20's
# auto.arima takes on nine series (their values in series/NAME.txt), with
# trace = TRUE, and the model it chooses.
# Run with R 4.2 in this directory: Rscript make_r_traces.R
#
# Options: approximation = FALSE, so that every criterion in the trace is the
# exact maximum-likelihood AICc (the default approximates it above 150 values);
# allowdrift = FALSE, so that a model with one difference (d + D = 1) has no
# constant, as in the program, and the constant is toggled only where d + D = 0;
# every other argument at its default (stepwise, ic = "aicc", max.p = max.q = 5,
# max.P = max.Q = 2, start.p = start.q = 2, start.P = start.Q = 1, d by ndiffs
# with the KPSS test, D by nsdiffs with the seasonal strength).
#
# Lines: "series NAME n N period S d D D D" for each series, then one line per
# model fitted, "model p d q P D Q constant AICc" (constant 1 with a mean, 0
# without; AICc Inf where auto.arima rejected the fit), in the order fitted, then
# "chosen p d q P D Q constant".
suppressPackageStartupMessages(library(forecast))
options(digits = 15)
series <- list(wwwusage = WWWusage, lakehuron = LakeHuron, lynx = lynx,
               logair = log(AirPassengers), nottem = nottem, usdeaths = USAccDeaths,
               logukgas = log(UKgas), co2 = co2,
               # fewer than 10 values: auto.arima starts from p = q = 1
               short = ts(c(0.37, 1.21, -0.615, 0.88, 1.9, 0.42, -0.3, 1.05, 0.2)))
dir.create("series", showWarnings = FALSE)
# "ARIMA(p,d,q)(P,D,Q)[s] with non-zero mean : value" as fields
parse <- function(line, s) {
  o <- as.integer(regmatches(line, gregexpr("[0-9]+", sub(":.*", "", sub("\\[.*", "", line))))[[1]])
  if (length(o) == 3) o <- c(o, 0, 0, 0)
  constant <- as.integer(grepl("non-zero mean", line))
  c(o, constant)
}
out <- c()
for (name in names(series)) {
  x <- series[[name]]
  s <- frequency(x)
  writeLines(sprintf("%.17g", as.numeric(x)), file.path("series", paste0(name, ".txt")))
  lines <- capture.output(fit <- auto.arima(x, approximation = FALSE, allowdrift = FALSE,
                                            trace = TRUE))
  a <- fit$arma  # p q P Q s d D
  out <- c(out, sprintf("series %s n %d period %d d %d D %d", name, length(x), s, a[6], a[7]))
  for (line in lines) {
    if (!grepl("^ ARIMA", line)) next
    value <- trimws(sub(".*:", "", line))
    out <- c(out, paste("model", paste(parse(line, s), collapse = " "),
                        if (value == "Inf") "Inf" else value))
  }
  constant <- as.integer("intercept" %in% names(coef(fit)))
  out <- c(out, paste("chosen", a[1], a[6], a[2], a[3], a[7], a[4], constant))
}
writeLines(out, "r_traces.txt")
