# Makes the statsmodels fixtures of the ADF tests: statistic, p-value, lag chosen,
# observations and the 1%, 5% and 10% critical values of adfuller(x, maxlag =
# trunc((n - 1)^(1/3)), regression = "c" or "ct", autolag = "AIC") on the series
# that make_r_fixtures.R writes. Run with Debian's python3 in this directory:
# python3 make_statsmodels_fixtures.py
import math
from statsmodels.tsa.stattools import adfuller

names = ["logair", "co2", "nottem", "ukgas", "usdeaths", "wwwusage", "nile", "lh"]
with open("statsmodels_adf.txt", "w") as out:
    for name in names:
        with open(f"series/{name}.txt") as f:
            x = [float(line) for line in f]
        maxlag = math.trunc((len(x) - 1) ** (1.0 / 3.0))
        for regression in ["c", "ct"]:
            stat, p, lag, nobs, crit, _ = adfuller(x, maxlag=maxlag, regression=regression,
                                                   autolag="AIC")
            out.write(" ".join([name, regression, repr(stat), repr(p), str(lag), str(nobs),
                                repr(crit["1%"]), repr(crit["5%"]), repr(crit["10%"])]) + "\n")
