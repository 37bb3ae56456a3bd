# Makes the fixtures of the cumulative periodogram test and of Fisher's g test: on
# seven series, a sample of white noise and the residuals of two of R's ar() fits, what R's cpgram(x, taper = 0) draws
# (the frequencies and cumulative values of its steps, and the two lines of its
# 95% band, recorded as the plot draws them), checked against the definition
#   U(k) = sum_{j=1..k} I(j) / sum_{j=1..K} I(j),  I(j) = |sum_t (x_t - mean) e^(-2 pi i j t / n)|^2,
# at the frequencies k / n, k = 0..K, K = floor(n / 2) less one where floor(n / 2) + 1
# is even (the Nyquist frequency is then left out); the band's half-width
#   c = 1.358 / (sqrt(K) + 0.12 + 0.11 / sqrt(K));
# the largest vertical distance D of the steps from the diagonal from (0, 0) to
# (1/2, 1), at the corners of the steps; and its p-value from the Kolmogorov
# distribution, P(K > (sqrt(K) + 0.12 + 0.11 / sqrt(K)) D) with
#   P(K > l) = 2 sum_{k>=1} (-1)^(k-1) exp(-2 k^2 l^2).
# Fisher's g on the program's periodogram of the series (the deviations from the
# mean, cut to the trimmed length n' as in make_r_spectra.R): the ordinates at
# j = 1..m, m = n'/2 - 1, g = max I(j) / sum I(j) and its exact p-value
#   P(g > x) = sum_{j=1..floor(1/x)} (-1)^(j-1) choose(m, j) (1 - j x)^(m-1).
# Run with R 4.2 in this directory: Rscript make_r_cumulative_periodogram.R
names <- c("lynx", "nile", "huron", "sunspots", "airpass", "lh", "wwwusage")
num <- function(v) paste(sprintf("%.17g", v), collapse = " ")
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
# What cpgram draws: each call of plot.xy, its points and its type.
recorded <- new.env()
drawn <- function(x) {
  recorded$calls <- list()
  trace("plot.xy", quote(recorded$calls[[length(recorded$calls) + 1]] <-
                           list(x = xy$x, y = xy$y, type = type)),
        print = FALSE, where = graphics::plot.xy)
  pdf(NULL)
  cpgram(x, taper = 0)
  dev.off()
  untrace("plot.xy", where = graphics::plot.xy)
  recorded$calls
}
kolmogorovTail <- function(l) {
  k <- 1:200
  min(1, max(0, 2 * sum((-1)^(k - 1) * exp(-2 * k^2 * l^2))))
}
fisherTail <- function(g, m) {
  j <- 1:floor(1 / g)
  sum((-1)^(j - 1) * choose(m, j) * (1 - j * g)^(m - 1))
}
set.seed(30)
samples <- lapply(setNames(names, names), function(name)
  scan(file.path("..", "estimation", "series", paste0(name, ".txt")), quiet = TRUE))
samples[["noise"]] <- rnorm(203)
# the residuals of R's ar() Yule-Walker fits of order 3 (../estimation/r_ar_residuals.txt)
for (line in readLines(file.path("..", "estimation", "r_ar_residuals.txt"))) {
  f <- strsplit(line, " ")[[1]]
  if (f[2] != "yw" || f[3] != "3" || !(f[1] %in% c("lynx", "nile"))) next
  samples[[paste(f[1], f[2], f[3], sep = "-")]] <- as.numeric(f[-(1:3)])
}
out <- c()
for (name in names(samples)) {
  x <- samples[[name]]; n <- length(x)
  if (!(name %in% names)) out <- c(out, paste(name, "values", num(x)))
  calls <- drawn(x)
  steps <- calls[[1]]; upper <- calls[[2]]; lower <- calls[[3]]
  stopifnot(steps$type == "s", upper$type == "l", lower$type == "l")
  # the definition
  K <- floor(n / 2); if ((K + 1) %% 2 == 0) K <- K - 1
  I <- Mod(fft(x - mean(x)))^2
  U <- c(0, cumsum(I[2:(K + 1)])) / sum(I[2:(K + 1)])
  f <- (0:K) / n
  stopifnot(length(steps$x) == K + 1, max(abs(steps$x - f)) < 1e-15,
            max(abs(steps$y - U)) < 1e-12)
  c95 <- 1.358 / (sqrt(K) + 0.12 + 0.11 / sqrt(K))
  stopifnot(abs(upper$y[1] - c95) < 1e-15)
  diagonal <- function(v) v / 0.5
  D <- max(abs(U - diagonal(f)), abs(U[1:K] - diagonal(f[2:(K + 1)])))
  out <- c(out, paste(name, "n", n), paste(name, "steps", K),
           paste(name, "frequencies", num(steps$x)), paste(name, "cumulative", num(steps$y)),
           paste(name, "upper", num(c(upper$x, upper$y))), paste(name, "lower", num(c(lower$x, lower$y))),
           paste(name, "band", num(c95)), paste(name, "statistic", num(D)),
           paste(name, "p-value", num(kolmogorovTail((sqrt(K) + 0.12 + 0.11 / sqrt(K)) * D))))
  # Fisher's g on the trimmed periodogram
  nt <- trimmed(n)
  xc <- (x - mean(x))[1:nt]
  It <- (2 / nt) * Mod(fft(xc))^2
  m <- nt / 2 - 1
  ordinates <- It[2:(m + 1)]
  g <- max(ordinates) / sum(ordinates)
  out <- c(out, paste(name, "fisher", nt, m, which.max(ordinates), num(g), num(fisherTail(g, m))))
}
writeLines(out, "r_cumulative_periodogram.txt")
