# Makes the fixture of the stepwise order search with drifts: the path that
# forecast 8.20's auto.arima takes with its defaults (allowdrift = TRUE) on the
# nine series of make_r_traces.R and on two more where it chooses a drift, with
# trace = TRUE, and the model it chooses. The series are in series/NAME.txt.
# Run with R 4.2 in this directory: Rscript make_r_drift_traces.R
#
# Options: approximation = FALSE, so that every criterion in the trace is the
# exact maximum-likelihood AICc; every other argument at its default, so that the
# constant is a mean where d + D = 0 and a drift where d + D = 1.
#
# Lines as r_traces.txt: "series NAME n N period S d D D D", then "model p d q P
# D Q constant AICc" for each model fitted in the order fitted (constant 1 with a
# mean or a drift; AICc Inf where auto.arima rejected the fit), then "chosen p d
# q P D Q constant".
suppressPackageStartupMessages(library(forecast))
options(digits = 15)
series <- list(wwwusage = WWWusage, lakehuron = LakeHuron, lynx = lynx,
               logair = log(AirPassengers), nottem = nottem, usdeaths = USAccDeaths,
               logukgas = log(UKgas), co2 = co2,
               short = ts(c(0.37, 1.21, -0.615, 0.88, 1.9, 0.42, -0.3, 1.05, 0.2)),
               # drifts chosen: d = 1 without a season, and D = 1 at period 4
               bjlead = BJsales.lead, logjj = log(JohnsonJohnson))
dir.create("series", showWarnings = FALSE)
parse <- function(line) {
  o <- as.integer(regmatches(line, gregexpr("[0-9]+", sub(":.*", "", sub("\\[.*", "", line))))[[1]])
  if (length(o) == 3) o <- c(o, 0, 0, 0)
  constant <- as.integer(grepl("non-zero mean|with drift", line))
  c(o, constant)
}
out <- c()
for (name in names(series)) {
  x <- series[[name]]
  s <- frequency(x)
  writeLines(sprintf("%.17g", as.numeric(x)), file.path("series", paste0(name, ".txt")))
  lines <- capture.output(fit <- auto.arima(x, approximation = FALSE, trace = TRUE))
  a <- fit$arma  # p q P Q s d D
  out <- c(out, sprintf("series %s n %d period %d d %d D %d", name, length(x), s, a[6], a[7]))
  for (line in lines) {
    if (!grepl("^ ARIMA", line)) next
    value <- trimws(sub(".*:", "", line))
    out <- c(out, paste("model", paste(parse(line), collapse = " "),
                        if (value == "Inf") "Inf" else value))
  }
  constant <- as.integer(any(c("intercept", "drift") %in% names(coef(fit))))
  out <- c(out, paste("chosen", a[1], a[6], a[2], a[3], a[7], a[4], constant))
}
writeLines(out, "r_drift_traces.txt")
