# Makes r_fixtures.txt: numbers R gives for the model alpha(L) = 1 - 1.2L + 0.72L^2,
# mu(L) = 1 + 0.4L (R's ar = c(1.2, -0.72), ma = 0.4) and for the fixed series
# x(t) = sin(0.7 t) + 0.37 cos(2.1 t) + 0.002 t^2, t = 0..47.
# Run: Rscript make_r_fixtures.R  (R 4.2, Debian's r-base-core)
ar <- c(1.2, -0.72)
ma <- 0.4
t <- 0:47
x <- sin(0.7 * t) + 0.37 * cos(2.1 * t) + 0.002 * t^2
out <- file("r_fixtures.txt", "w")
put <- function(name, v) writeLines(paste(name, paste(sprintf("%.17g", v), collapse = " ")), out)
put("ARMAacf", ARMAacf(ar = ar, ma = ma, lag.max = 10))
put("ARMAacf_pacf", ARMAacf(ar = ar, ma = ma, lag.max = 10, pacf = TRUE))
put("series", x)
put("pacf", pacf(x, lag.max = 10, plot = FALSE)$acf)
fit <- list(order = 2L, ar = ar, var.pred = 1, x.freq = 1, frequency = 1)
class(fit) <- "ar"
# The estimate's ordinates: the field after its frequencies in what spec.ar and
# spec.pgram return, one value for each frequency.
ordinatesOf <- function(estimate) {
  ordinates <- estimate[[2]]
  stopifnot(length(ordinates) == length(estimate$freq))
  ordinates
}
s <- spec.ar(fit, n.freq = 9, plot = FALSE)
put("ar_density_freq", s$freq)
put("ar_density", ordinatesOf(s))
p <- spec.pgram(x, taper = 0, detrend = FALSE, fast = FALSE, plot = FALSE)
put("raw_periodogram_freq", p$freq)
put("raw_periodogram", ordinatesOf(p))
close(out)
