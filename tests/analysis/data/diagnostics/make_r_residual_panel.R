# Makes the fixtures of the residual panel: for ARMA fits by exact maximum
# likelihood of five series, R's residuals(), the standardized residuals as
# tsdiag() plots them (residuals / sqrt(sigma2)), the Ljung-Box p-values at lags
# 1..20 with lag - p - q degrees of freedom (and tsdiag()'s own, with lag), and
# qnorm(ppoints(n)), the normal scores of qqnorm(), for several n.
# Run with R 4.2 in this directory: Rscript make_r_residual_panel.R
names <- c("lynx", "nile", "huron", "sunspots", "airpass")
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
orders <- list(c(1, 0), c(2, 1), c(0, 1), c(1, 1))
out <- c()
for (name in names) for (o in orders) {
  x <- scan(file.path("..", "estimation", "series", paste0(name, ".txt")), quiet = TRUE)
  fit <- arima(x, order = c(o[1], 0, o[2]), method = "ML",
               optim.control = list(reltol = 1e-15, maxit = 2000))
  key <- paste(name, o[1], o[2])
  r <- as.numeric(residuals(fit))
  out <- c(out, paste(key, "sigma2", num(fit$sigma2)))
  out <- c(out, paste(key, "residuals", num(r)))
  out <- c(out, paste(key, "standardized", num(r / sqrt(fit$sigma2))))
  k <- o[1] + o[2]
  ours <- sapply(1:20, function(lag)
    if (lag > k) Box.test(r / sqrt(fit$sigma2), lag, type = "Ljung-Box", fitdf = k)$p.value else NA)
  tsdiags <- sapply(1:20, function(lag) Box.test(r / sqrt(fit$sigma2), lag, type = "Ljung-Box")$p.value)
  out <- c(out, paste(key, "p-values", num(ours)))
  out <- c(out, paste(key, "tsdiag-p-values", num(tsdiags)))
}
for (n in c(1, 2, 5, 10, 11, 48, 100, 289)) out <- c(out, paste("scores", n, 0, "scores", num(qnorm(ppoints(n)))))
writeLines(out, "r_residual_panel.txt")
