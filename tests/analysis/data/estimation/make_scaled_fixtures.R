# Makes r_scaled_fits.txt: R's fits of log10 lynx (series/lynx.txt) multiplied by
# 1e-160, 1, 1e153 and 1e300, by Yule-Walker and Burg (AR(2)) and by exact
# maximum likelihood (AR(2), ARMA(1, 1)); where R refuses a fit, the line says
# "refused". Run with R 4.2 in this directory: Rscript make_scaled_fixtures.R
x <- scan(file.path("series", "lynx.txt"), quiet = TRUE)
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
# method p q scale, then
#   yw, burg: var.pred x.mean coefficients (R's sign)
#   ml:       loglik sigma2 mean coefficients (R's signs: ar..., ma...)
lines <- c()
fit <- function(method, p, q, s) {
  y <- x * s
  r <- try(switch(method,
    yw = ar.yw(y, aic = FALSE, order.max = p, demean = TRUE),
    burg = ar.burg(y, aic = FALSE, order.max = p, demean = TRUE),
    ml = arima(y, order = c(p, 0, q), method = "ML")), silent = TRUE)
  head <- paste(method, p, q, sprintf("%g", s))
  if (inherits(r, "try-error")) return(paste(head, "refused"))
  if (method == "ml") {
    k <- length(coef(r))
    return(paste(head, "fitted", num(c(r$loglik, r$sigma2, coef(r)[k], coef(r)[-k]))))
  }
  paste(head, "fitted", num(c(r$var.pred, r$x.mean, r$ar)))
}
for (s in c(1e-160, 1, 1e153, 1e300)) {
  lines <- c(lines, fit("yw", 2, 0, s), fit("burg", 2, 0, s), fit("ml", 2, 0, s),
             fit("ml", 1, 1, s))
}
writeLines(lines, "r_scaled_fits.txt")
