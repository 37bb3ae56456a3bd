# Makes the numbers of the spectral estimates' screen for lynx with the spans 3 and
# 5: spec.pgram's degrees of freedom and bandwidth on the program's trimmed series
# (as make_r_spectra.R), the factors of the 95% interval df / qchisq(0.975, df) and
# df / qchisq(0.025, df), and the order and var.pred of the autoregression ar()
# chooses by AIC up to order min(20, n - 1, floor(10 log10 n)).
# Run with R 4.2 in this directory: Rscript make_r_spectral_screen.R
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
x <- scan(file.path("..", "estimation", "series", "lynx.txt"), quiet = TRUE)
n <- length(x); m <- 112  # the trimmed length of 114 values (make_r_spectra.R)
s <- spec.pgram((x - mean(x))[1:m], spans = c(3, 5), taper = 0, detrend = FALSE, fast = FALSE,
                plot = FALSE)
fit <- ar(x, aic = TRUE, order.max = min(20, n - 1, floor(10 * log10(n))), method = "yule-walker")
writeLines(c(paste("df", num(s$df)), paste("bandwidth", num(s$bandwidth)),
             paste("interval", num(c(s$df / qchisq(0.975, s$df), s$df / qchisq(0.025, s$df)))),
             paste("ar", fit$order, num(fit$var.pred))),
           "r_spectral_screen.txt")
