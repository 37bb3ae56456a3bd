# Makes the fixtures of the STL decomposition and of the suggested number of
# seasonal differences: for each series, its values (series/NAME.txt, one a line),
# the components of stl(x, s.window = 11) (what forecast::mstl(x) gives for one
# period: its default s.window is 7 + 4 * seq(6), the first for the first period;
# R's other defaults: t.window = nextodd(ceiling(1.5 period / (1 - 1.5 / 11))),
# l.window = nextodd(period), degrees 0, 1, 1, jumps ceiling(window / 10), two
# inner passes, no outer ones) in stl_NAME.txt (seasonal trend remainder, one line
# a value), and in r_strengths.txt "NAME period strength nsdiffs", the strength
# max(0, 1 - var(remainder) / var(seasonal + remainder)) and forecast::nsdiffs(x)
# (its default test = "seas": D = 1 when the strength exceeds 0.64).
# Run with R 4.2 and forecast 8.20 in this directory: Rscript make_r_stl.R
suppressPackageStartupMessages(library(forecast))
series <- list(
  logair = log(AirPassengers), nottem = nottem, usdeaths = USAccDeaths, logukgas = log(UKgas),
  co2 = co2,
  # weak or no seasonality at the period given: the decision's other side
  nile12 = ts(as.numeric(Nile), frequency = 12), lakehuron4 = ts(as.numeric(LakeHuron), frequency = 4),
  wwwusage12 = ts(as.numeric(WWWusage), frequency = 12),
  # one value past two periods, a subseries shorter than the seasonal window
  short = ts(as.numeric(USAccDeaths)[1:25], frequency = 12))
dir.create("series", showWarnings = FALSE)
strengths <- c()
for (name in names(series)) {
  x <- series[[name]]
  writeLines(sprintf("%.17g", as.numeric(x)), file.path("series", paste0(name, ".txt")))
  s <- stl(x, s.window = 11)$time.series
  m <- mstl(x)
  stopifnot(max(abs(m[, 3] - s[, "seasonal"])) == 0)
  writeLines(sprintf("%.17g %.17g %.17g", s[, "seasonal"], s[, "trend"], s[, "remainder"]),
             paste0("stl_", name, ".txt"))
  r <- s[, "remainder"]
  strength <- max(0, 1 - var(r) / var(s[, "seasonal"] + r))
  strengths <- c(strengths, sprintf("%s %d %.17g %d", name, frequency(x), strength, nsdiffs(x)))
}
writeLines(strengths, "r_strengths.txt")
