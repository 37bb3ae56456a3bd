# Makes r_rejections.txt: for every model of auto.arima's traces (r_traces.txt, by
# make_r_traces.R), the same model fitted by forecast::Arima as auto.arima fits it
# (method "CSS-ML", with a mean where the trace has one), and what decides whether
# auto.arima keeps it: the smallest modulus of the roots of phi(z) Phi(z^s) and of
# theta(z) Theta(z^s) (R's signs; Inf for an operator of degree 0), whether the
# variances of the coefficients are all positive, and the trace's AICc (Inf where
# auto.arima set the model aside).
# Lines: "NAME p d q P D Q constant fitted AICc smallestAr smallestMa variances trace"
# (fitted 0 where Arima failed, the numbers then 0; variances 1 or 0).
# Run with R 4.2 and forecast 8.20 in this directory: Rscript make_r_rejections.R
suppressPackageStartupMessages(library(forecast))
series <- list()
traces <- readLines("r_traces.txt")
out <- c()
name <- NULL
for (line in traces) {
  f <- strsplit(line, " ")[[1]]
  if (f[1] == "series") {
    name <- f[2]
    x <- ts(scan(file.path("series", paste0(name, ".txt")), quiet = TRUE), frequency = as.integer(f[6]))
    next
  }
  if (f[1] != "model") next
  o <- as.integer(f[2:8])
  fit <- try(Arima(x, order = o[1:3], seasonal = list(order = o[4:6], period = frequency(x)),
                   include.mean = o[7] == 1, method = "CSS-ML"), silent = TRUE)
  if (inherits(fit, "try-error")) {
    out <- c(out, paste(name, paste(o, collapse = " "), 0, 0, 0, 0, 0, f[9]))
    next
  }
  smallest <- function(poly) if (length(poly) && any(poly != 0)) min(abs(polyroot(poly))) else Inf
  ar <- smallest(c(1, -fit$model$phi))
  ma <- smallest(c(1, fit$model$theta))
  variances <- as.integer(length(fit$var.coef) == 0 || all(diag(fit$var.coef) > 0))
  out <- c(out, paste(name, paste(o, collapse = " "), 1, sprintf("%.17g", fit$aicc),
                      sprintf("%.17g", ar), sprintf("%.17g", ma), variances, f[9]))
}
writeLines(out, "r_rejections.txt")
