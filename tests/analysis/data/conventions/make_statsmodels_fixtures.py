# Makes statsmodels_fixtures.txt: numbers statsmodels gives for the model
# alpha(L) = 1 - 1.2L + 0.72L^2, mu(L) = 1 + 0.4L and for the fixed series
# x(t) = sin(0.7 t) + 0.37 cos(2.1 t) + 0.002 t^2, t = 0..47.
# Run: /usr/bin/python3 make_statsmodels_fixtures.py  (Debian's python3-statsmodels 0.13.5)
import numpy as np
from statsmodels.tsa.arima_process import ArmaProcess, arma_pacf, arma_periodogram
from statsmodels.tsa.stattools import pacf

ar = [1.0, -1.2, 0.72]
ma = [1.0, 0.4]
t = np.arange(48)
x = np.sin(0.7 * t) + 0.37 * np.cos(2.1 * t) + 0.002 * t**2

with open("statsmodels_fixtures.txt", "w") as out:
    def put(name, v):
        out.write(name + " " + " ".join("%.17g" % e for e in v) + "\n")
    put("acf", ArmaProcess(ar, ma).acf(11))
    put("arma_pacf", arma_pacf(ar, ma, lags=11))
    put("pacf_ldb", pacf(x, nlags=10, method="ldb"))
    w, sd = arma_periodogram(ar, ma, worN=9)
    put("arma_periodogram_w", w)
    put("arma_periodogram", sd)
