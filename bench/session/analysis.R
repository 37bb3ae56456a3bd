# The analysis of the scripted Varelo session (varelo_answers.txt), done in R as a
# user of R would do it: the same model, lag count, sample size, frequencies and
# trend degree, one PostScript file per figure, the parameters and the data saved.
#
#   Rscript --vanilla --default-packages=stats,graphics,grDevices,utils analysis.R
#
# (writes its files into the current directory; the packages are those it calls,
# which the bench attaches instead of R's whole default set).
#
# The model is alpha(L) y(t) = mu(L) e(t) with alpha(L) = 1 - 1.2L + 0.72L^2 (poles
# 0.6 +- 0.6i) and mu(L) = 1 + 0.4L (zero -0.4); in R's signs ar = (1.2, -0.72),
# ma = 0.4.

ar <- c(1.2, -0.72)
ma <- 0.4
lags <- 50
n <- 500
ordinates <- 511
degree <- 12

# A figure of the page frame the session asks for: 18 cm by 12 cm.
figure <- function(name) {
  postscript(name, width = 18 / 2.54, height = 12 / 2.54, horizontal = FALSE,
             onefile = FALSE, paper = "special")
}

# The pole-zero diagram: the roots of the auxiliary polynomials z^2 - 1.2z + 0.72
# and z + 0.4, inside the unit circle.
poles <- polyroot(c(0.72, -1.2, 1))
zeros <- polyroot(c(0.4, 1))
figure("poles.ps")
plot(NA, xlim = c(-1.2, 1.2), ylim = c(-1.2, 1.2), asp = 1, xlab = "", ylab = "",
     main = "Poles and zeros")
symbols(0, 0, circles = 1, inches = FALSE, add = TRUE)
abline(h = 0, v = 0, lty = 3)
points(Re(poles), Im(poles), pch = 4)
points(Re(zeros), Im(zeros), pch = 1)
invisible(dev.off())

# 500 simulated values, plotted.
x <- arima.sim(list(ar = ar, ma = ma), n = n)
figure("series.ps")
plot(0:(n - 1), x, type = "l", xlab = "", ylab = "",
     main = "500 observations on a simulated series")
invisible(dev.off())

# Theoretical autocorrelations and partial autocorrelations to lag 50, each alone
# and beside the sample ones of the simulated series.
tacf <- ARMAacf(ar = ar, ma = ma, lag.max = lags)
tpacf <- ARMAacf(ar = ar, ma = ma, lag.max = lags, pacf = TRUE)
sacf <- acf(x, lag.max = lags, plot = FALSE)$acf[, 1, 1]
spacf <- pacf(x, lag.max = lags, plot = FALSE)$acf[, 1, 1]

bars <- function(name, lag, values, title, beside = NULL) {
  figure(name)
  plot(lag, values, type = "h", lwd = 3, xlab = "", ylab = "", main = title,
       ylim = range(c(values, beside, 0)))
  if (!is.null(beside)) points(lag, beside, pch = 20)
  abline(h = 0)
  invisible(dev.off())
}
bars("tacf.ps", 0:lags, tacf, "Theoretical autocorrelation function")
bars("tacf-sim.ps", 0:lags, tacf, "Theoretical and sample autocorrelations", sacf)
bars("tpacf.ps", 1:lags, tpacf, "Theoretical partial autocorrelation function")
bars("tpacf-sim.ps", 1:lags, tpacf, "Theoretical and sample partial autocorrelations", spacf)
bars("sacf.ps", 0:lags, sacf, "Sample autocorrelation function")
bars("spacf.ps", 1:lags, spacf, "Sample partial autocorrelation function")

# The spectral density |mu(e^iw)|^2 / |alpha(e^iw)|^2 at 511 frequencies in [0, pi].
w <- seq(0, pi, length.out = ordinates)
e <- exp(-1i * w)
density <- Mod(1 + ma * e)^2 / Mod(1 - ar[1] * e - ar[2] * e^2)^2
figure("density.ps")
plot(w, density, type = "l", xlab = "", ylab = "", main = "Spectral density function")
invisible(dev.off())

# The periodogram of the 500 values, by the FFT.
# I(w_j) = |sum (x_t - mean) e^(-i w_j t)|^2 / n at w_j = 2 pi j / n, j = 1 .. n / 2.
half <- seq_len(n %/% 2)
ordinates <- Mod(fft(x - mean(x)))^2 / n
figure("periodogram.ps")
plot(2 * pi * half / n, ordinates[half + 1], type = "l", xlab = "", ylab = "", main = "Periodogram")
invisible(dev.off())

# A polynomial trend of degree 12 and its residuals.
t <- 0:(n - 1)
fit <- lm(x ~ poly(t, degree))
figure("trend.ps")
plot(t, x, type = "l", xlab = "", ylab = "", main = "Polynomial trend of degree 12")
lines(t, fitted(fit), lwd = 2)
invisible(dev.off())
figure("residuals.ps")
plot(t, residuals(fit), type = "l", xlab = "", ylab = "", main = "Residuals")
invisible(dev.off())

# The parameters and the data.
writeLines(c("alpha", format(c(1, -ar)), "mu", format(c(1, ma)),
             "poles", format(poles), "zeros", format(zeros)), "model.txt")
# and the model's numbers in full precision beside them, as label,value rows
alpha <- c(1, -ar)
mu <- c(1, ma)
writeLines(c("label,value", paste0("p,", length(ar)), paste0("q,", length(ma)),
             paste0("alpha(", seq_along(alpha) - 1, "),", format(alpha, digits = 17)),
             paste0("mu(", seq_along(mu) - 1, "),", format(mu, digits = 17))), "model.txt.csv")
write.table(data.frame(t = 1:n, x = as.numeric(x)), "data.txt", row.names = FALSE,
            col.names = FALSE)
