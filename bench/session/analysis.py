# The analysis of the scripted Varelo session (varelo_session.txt) done in Python as
# a user of numpy, statsmodels and matplotlib would do it: the same model, lag
# count, sample size, frequencies and trend degree, one PostScript file per figure
# (the 12 of the session), the parameters and the data saved.
#
#   /usr/bin/python3 analysis.py      (writes its files into the current directory)
#
# The model is alpha(L) y(t) = mu(L) e(t) with alpha(L) = 1 - 1.2L + 0.72L^2 (poles
# 0.6 +- 0.6i) and mu(L) = 1 + 0.4L (zero -0.4); statsmodels takes the lag
# polynomials themselves: ar = [1, -1.2, 0.72], ma = [1, 0.4].
import matplotlib

matplotlib.use("ps")
import matplotlib.pyplot as plt
import numpy as np
from statsmodels.tsa.arima_process import ArmaProcess
from statsmodels.tsa.stattools import acf, pacf

ar = np.array([1.0, -1.2, 0.72])
ma = np.array([1.0, 0.4])
lags = 50
n = 500
ordinates = 511
degree = 12
process = ArmaProcess(ar, ma)


# A figure of the page frame the session asks for: 18 cm by 12 cm.
def figure():
    return plt.figure(figsize=(18 / 2.54, 12 / 2.54))


def save(fig, name):
    fig.savefig(name, format="ps")
    plt.close(fig)


# The pole-zero diagram: the roots of z^2 - 1.2z + 0.72 and z + 0.4.
poles = np.roots([1.0, -1.2, 0.72])
zeros = np.roots([1.0, 0.4])
fig = figure()
ax = fig.add_subplot()
ax.add_patch(plt.Circle((0, 0), 1, fill=False))
ax.axhline(0, linestyle=":")
ax.axvline(0, linestyle=":")
ax.plot(poles.real, poles.imag, "x")
ax.plot(zeros.real, zeros.imag, "o", fillstyle="none")
ax.set_xlim(-1.2, 1.2)
ax.set_ylim(-1.2, 1.2)
ax.set_aspect("equal")
ax.set_title("Poles and zeros")
save(fig, "poles.ps")

# 500 simulated values, plotted.
x = process.generate_sample(nsample=n, distrvs=np.random.default_rng(4711).standard_normal)
fig = figure()
fig.add_subplot().plot(np.arange(n), x)
fig.axes[0].set_title("500 observations on a simulated series")
save(fig, "series.ps")

# Theoretical and sample autocorrelations and partial autocorrelations to lag 50.
tacf = process.acf(lags + 1)
tpacf = process.pacf(lags + 1)[1:]
sacf = acf(x, nlags=lags, fft=True)
spacf = pacf(x, nlags=lags, method="ldb")[1:]


def bars(name, lag, values, title, beside=None):
    fig = figure()
    ax = fig.add_subplot()
    ax.vlines(lag, 0, values, linewidth=3)
    if beside is not None:
        ax.plot(lag, beside, ".")
    ax.axhline(0)
    ax.set_title(title)
    save(fig, name)


bars("tacf.ps", np.arange(lags + 1), tacf, "Theoretical autocorrelation function")
bars("tacf-sim.ps", np.arange(lags + 1), tacf, "Theoretical and sample autocorrelations", sacf)
bars("tpacf.ps", np.arange(1, lags + 1), tpacf, "Theoretical partial autocorrelation function")
bars("tpacf-sim.ps", np.arange(1, lags + 1), tpacf,
     "Theoretical and sample partial autocorrelations", spacf)
bars("sacf.ps", np.arange(lags + 1), sacf, "Sample autocorrelation function")
bars("spacf.ps", np.arange(1, lags + 1), spacf, "Sample partial autocorrelation function")

# The spectral density |mu(e^iw)|^2 / |alpha(e^iw)|^2 at 511 frequencies in [0, pi].
w = np.linspace(0, np.pi, ordinates)
e = np.exp(-1j * w)
density = np.abs(np.polyval(ma[::-1], e)) ** 2 / np.abs(np.polyval(ar[::-1], e)) ** 2
fig = figure()
fig.add_subplot().plot(w, density)
fig.axes[0].set_title("Spectral density function")
save(fig, "density.ps")

# The periodogram of the 500 values by the FFT: |sum (x_t - mean) e^(-i w_j t)|^2 / n.
half = np.arange(1, n // 2 + 1)
periodogram = np.abs(np.fft.fft(x - x.mean())) ** 2 / n
fig = figure()
fig.add_subplot().plot(2 * np.pi * half / n, periodogram[half])
fig.axes[0].set_title("Periodogram")
save(fig, "periodogram.ps")

# A polynomial trend of degree 12 and its residuals (on a scaled time axis, as R's
# poly() does, so the fit is well conditioned).
t = np.arange(n)
trend = np.polynomial.Polynomial.fit(t, x, degree)(t)
fig = figure()
ax = fig.add_subplot()
ax.plot(t, x)
ax.plot(t, trend, linewidth=2)
ax.set_title("Polynomial trend of degree 12")
save(fig, "trend.ps")
fig = figure()
fig.add_subplot().plot(t, x - trend)
fig.axes[0].set_title("Residuals")
save(fig, "residuals.ps")

# The parameters and the data.
with open("model.txt", "w") as out:
    out.write("alpha\n" + "\n".join(f"{v:g}" for v in ar) + "\n")
    out.write("mu\n" + "\n".join(f"{v:g}" for v in ma) + "\n")
    out.write("poles\n" + "\n".join(str(v) for v in poles) + "\n")
    out.write("zeros\n" + "\n".join(str(v) for v in zeros) + "\n")
# and the model's numbers in full precision beside them, as label,value rows
with open("model.txt.csv", "w") as out:
    out.write(f"label,value\np,{len(ar) - 1}\nq,{len(ma) - 1}\n")
    out.write("".join(f"alpha({j}),{repr(float(v))}\n" for j, v in enumerate(ar)))
    out.write("".join(f"mu({j}),{repr(float(v))}\n" for j, v in enumerate(ma)))
np.savetxt("data.txt", np.column_stack([np.arange(1, n + 1), x]), fmt=["%d", "%.17g"])
