# Makes the statsmodels fixtures of the tests over the grid of orders: every
# ARMA(p, q) with p, q <= 5 fitted by exact maximum likelihood (the state-space
# ARIMA with a mean, its AR part held stationary and its MA part invertible) to
# the six series of make_r_order_fixtures.R. Run with Debian's
# python3-statsmodels in this directory, after the R script:
#   /usr/bin/python3 make_statsmodels_order_fixtures.py
import warnings

import numpy as np
from statsmodels.tsa.arima.model import ARIMA

warnings.simplefilter("ignore")
names = ["huron", "wwwusage", "lh", "airpass", "nile", "lynx"]

# name p q loglik (nan where the fit fails)
lines = []
for name in names:
    x = np.loadtxt("series/%s.txt" % name)
    for p in range(6):
        for q in range(6):
            try:
                llf = ARIMA(x, order=(p, 0, q), trend="c").fit().llf
            except Exception:
                llf = float("nan")
            lines.append("%s %d %d %.17g" % (name, p, q, llf))
with open("statsmodels_order_fits.txt", "w") as f:
    f.write("\n".join(lines) + "\n")
