# Makes the fixtures of the smoothed spectra: for seven series, the series as the
# program's periodogram takes it (the deviations from the mean, cut to the
# program's trimmed length n': the largest even n' <= n whose half has at least
# three prime factors, none above 23), R's spec.pgram of it with modified Daniell
# spans, untapered and as it stands (its spectrum, degrees of freedom and
# bandwidth), and spec.ar of the Yule-Walker autoregression ar() chooses by AIC
# up to order min(20, n - 1, 10 log10 n), at 201 frequencies from 0 to 1/2.
# Run with R 4.2 in this directory: Rscript make_r_spectra.R
names <- c("lynx", "nile", "huron", "sunspots", "airpass", "lh", "wwwusage")
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
# The estimate's ordinates: the field after its frequencies in what spec.pgram and
# spec.ar return, one value for each frequency.
ordinatesOf <- function(estimate) {
  ordinates <- estimate[[2]]
  stopifnot(length(ordinates) == length(estimate$freq))
  ordinates
}
primeFactors <- function(s) {
  f <- c(); d <- 2
  while (s > 1) { while (s %% d == 0) { f <- c(f, d); s <- s %/% d }; d <- d + 1 }
  f
}
trimmed <- function(n) {
  for (m in seq(n - n %% 2, 2, by = -2)) {
    f <- primeFactors(m / 2)
    if (length(f) >= 3 && max(f) <= 23) return(m)
  }
  0
}
spanSets <- list(c(3), c(3, 5), c(5, 7), c(7, 9, 11), c(9))
out <- c()
for (name in names) {
  x <- scan(file.path("..", "estimation", "series", paste0(name, ".txt")), quiet = TRUE)
  n <- length(x); m <- trimmed(n)
  xc <- (x - mean(x))[1:m]
  out <- c(out, paste(name, "trimmed", m))
  for (spans in spanSets) {
    s <- spec.pgram(ts(xc), spans = spans, taper = 0, detrend = FALSE, demean = FALSE,
                    fast = FALSE, plot = FALSE)
    key <- paste(name, paste(spans, collapse = ","))
    out <- c(out, paste(key, "df", num(s$df)), paste(key, "bandwidth", num(s$bandwidth)),
             paste(key, "ordinates", num(ordinatesOf(s))))
  }
  fit <- ar(x, aic = TRUE, order.max = min(20, n - 1, floor(10 * log10(n))), method = "yule-walker")
  a <- spec.ar(fit, n.freq = 201, plot = FALSE)
  out <- c(out, paste(name, "ar", "order", fit$order), paste(name, "ar", "ordinates", num(ordinatesOf(a))))
}
writeLines(out, "r_spectra.txt")
