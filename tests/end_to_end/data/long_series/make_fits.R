# The maximum-likelihood fits of the long series of the course, as R 4.2's arima
# makes them, for the end-to-end test of long series (long_series_test.cpp): one
# line a fit, "name p q loglik" with the log-likelihood to 12 significant digits.
# The series are the reader's fixtures tests/series/data/r/treering_write.txt and
# sunspots_write.txt (write(), five values a line), read back here as the program
# reads them. Run from this directory: Rscript make_fits.R
fixtures <- "../../../series/data/r"
fits <- list(list("treering", 1, 1), list("sunspots", 2, 0))
lines <- character()
for (f in fits) {
  x <- scan(file.path(fixtures, paste0(f[[1]], "_write.txt")), quiet = TRUE)
  stopifnot(identical(x, as.numeric(get(f[[1]]))))
  fit <- arima(x, order = c(f[[2]], 0, f[[3]]), method = "ML")
  lines <- c(lines, sprintf("%s %d %d %.12g", f[[1]], f[[2]], f[[3]], fit$loglik))
}
writeLines(lines, "fits.txt")
