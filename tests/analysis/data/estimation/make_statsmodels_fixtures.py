# Makes the statsmodels fixtures of the estimation tests: the ARMA fits by exact
# maximum likelihood of the series that make_r_fixtures.R wrote to series/.
# Run with Debian's python3-statsmodels in this directory:
#   /usr/bin/python3 make_statsmodels_fixtures.py
import warnings

import numpy as np
from statsmodels.tsa.arima.model import ARIMA

warnings.simplefilter("ignore")
names = ["lynx", "nile", "huron", "sunspots", "airpass"]
orders = [(1, 0), (2, 0), (0, 1), (1, 1), (2, 1), (3, 0)]


def num(values):
    return " ".join("%.17g" % v for v in values)


# name p q loglik sigma2 mean ar... ma... (statsmodels' signs, as R's)
lines = []
for name in names:
    x = np.loadtxt("series/%s.txt" % name)
    for p, q in orders:
        fit = ARIMA(x, order=(p, 0, q), trend="c").fit()
        params = fit.params
        mean, arma, sigma2 = params[0], params[1:1 + p + q], params[-1]
        lines.append("%s %d %d %s %s %s %s" % (name, p, q, num([fit.llf]), num([sigma2]),
                                              num([mean]), num(arma)))
with open("statsmodels_arma_fits.txt", "w") as f:
    f.write("\n".join(lines) + "\n")
