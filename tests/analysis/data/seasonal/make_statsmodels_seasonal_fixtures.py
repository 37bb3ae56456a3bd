# Makes the statsmodels fixture of the seasonal ARIMA tests: the log-likelihood
# SARIMAX reaches where nothing is differenced (its diffuse start of a differenced
# model is another likelihood than R's). Run with Debian's python3-statsmodels in
# this directory: /usr/bin/python3 make_statsmodels_seasonal_fixtures.py
import numpy as np
from statsmodels.tsa.statespace.sarimax import SARIMAX

cases = [("ldeaths", (1, 0, 0), (1, 0, 0, 12))]
with open("statsmodels_seasonal_fits.txt", "w") as out:
    for name, order, seasonal in cases:
        x = np.loadtxt("series/%s.txt" % name)
        model = SARIMAX(x, order=order, seasonal_order=seasonal, trend="c")
        start = model.fit(disp=False, maxiter=2000, method="nm")
        fit = model.fit(start.params, disp=False, maxiter=2000)
        out.write("%s %.17g\n" % (name, fit.llf))
