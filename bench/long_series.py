#!/usr/bin/python3
# The time and memory of a series of 10,000 values (the capacity of a series):
# reading it, each graph of it on the screen and as a figure file, the periodogram
# and maximum-likelihood fits, each measured as a whole run of Varelo (headless,
# answers on standard input) and written to bench/long_series.md.
#
#   /usr/bin/python3 bench/long_series.py [build-bench]
#
# Every run starts with the page parameters (figures wanted, the widest frame,
# 18 x 12 cm) and reads the same file of 10,000 values; a step's own time is the
# median over the rounds of its run's time less that of the run that only read in
# the same round (the first step: less a start-and-exit run). Peak memory is the run's largest resident set (GNU time).
import datetime
import math
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-bench"))
VARELO = os.path.join(BUILD, "varelo")
OUTPUT = os.path.join(HERE, "long_series.md")
ROUNDS = int(os.environ.get("VARELO_BENCH_ROUNDS", "15"))
VALUES = 10000

PAGE = "\n1\ny\nn\n18\n12\n"             # introduction, page parameters with figures
READ = "3\n1\nlong.txt\n\n\n"            # the file, the single column's note, the graph
END = "8\n4\n"

# (what, the answers after reading, the figure file it writes or None)
STEPS = [
    ("read 10,000 values and show their graph", "\n", None),
    ("the series graph as PostScript", "series.ps\n", "series.ps"),
    ("the series graph as PDF", "series.pdf\n", "series.pdf"),
    ("the series graph as SVG", "series.svg\n", "series.svg"),
    ("the series graph as PNG", "series.png\n", "series.png"),
    ("sample autocorrelations, 50 lags, PostScript", "\n5\n1\n50\n\nsacf.ps\n", "sacf.ps"),
    ("sample partial autocorrelations, 50 lags, PostScript", "\n5\n2\n50\n\nspacf.ps\n",
     "spacf.ps"),
    ("periodogram (5,001 ordinates), PostScript", "\n7\n\n\nperiodogram.ps\n", "periodogram.ps"),
    ("AR(2) by maximum likelihood", "\n9\n3\n2\n0\nn\n7\n", None),
    ("ARMA(1, 1) by maximum likelihood", "\n9\n3\n1\n1\nn\n7\n", None),
    ("ARMA(2, 2) by maximum likelihood", "\n9\n3\n2\n2\nn\n7\n", None),
    ("all of the above in one run", None, None),
]


def series_file(path):
    """An AR(1), alpha_1 = -0.6, driven by a deterministic irregular sequence."""
    y = 0.0
    with open(path, "w") as f:
        for t in range(VALUES):
            y = 0.6 * y + math.sin(0.37 * t * t) + 0.5 * math.cos(1.3 * t)
            f.write("%.6f\n" % y)


def answers(step):
    if step[1] is not None:
        return PAGE + READ + step[1] + END
    # the series graph as PostScript, then every step after the figure forms
    rest = "".join(s[1][1:] for s in STEPS if s[1] and s[1].startswith("\n") and s is not STEPS[0])
    return PAGE + READ + "series.ps\n" + rest + END


def run_once(text, work):
    """Wall time in seconds and peak resident memory in KiB of one run. The peak is
    GNU time's (%M): a child forked from this Python would carry the Python's
    resident set in its own peak."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M", VARELO], cwd=work, input=text.encode(),
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          env={k: v for k, v in os.environ.items() if k != "DISPLAY"})
    elapsed = time.perf_counter() - start
    err = done.stderr.decode().strip().splitlines()
    if done.returncode != 0 or not err:
        sys.exit(f"varelo ended with status {done.returncode}: {' '.join(err)}")
    return elapsed, int(err[-1])


def figure_points(path):
    """The points of a PostScript figure's longest path ("n {lineto} repeat")."""
    most = 0
    with open(path) as f:
        for line in f:
            if line.endswith(" {lineto} repeat\n"):
                most = max(most, int(line.split()[0]) + 1)
    return most


def main():
    if not os.path.exists(VARELO):
        sys.exit(f"{VARELO} is missing: build it first (make bench builds build-bench)")
    work = tempfile.mkdtemp()
    try:
        series_file(os.path.join(work, "long.txt"))
        base = PAGE + END
        times = {i: [] for i in range(len(STEPS))}
        memory = {i: [] for i in range(len(STEPS))}
        starts = []
        for _ in range(ROUNDS):
            starts.append(run_once(base, work)[0])
            for i, step in enumerate(STEPS):
                seconds, kib = run_once(answers(step), work)
                times[i].append(seconds)
                memory[i].append(kib)
        sizes = {}
        for step in STEPS:
            if step[2]:
                path = os.path.join(work, step[2])
                sizes[step[2]] = (os.path.getsize(path),
                                  figure_points(path) if step[2].endswith(".ps") else None)
    finally:
        shutil.rmtree(work)

    start = statistics.median(starts)
    rows = []
    for i, step in enumerate(STEPS):
        whole = statistics.median(times[i])
        # the median of the round-by-round differences: the rounds share the machine's moods
        before = starts if i == 0 else times[0]
        own = statistics.median(t - b for t, b in zip(times[i], before))
        peak = max(memory[i]) / 1024
        file_text = ""
        if step[2]:
            size, points = sizes[step[2]]
            file_text = f"{size / 1024:.1f} KiB" + (f", {points} points" if points else "")
        rows.append(f"| {step[0]} | {whole * 1000:.1f} ms | {own * 1000:.1f} ms | {peak:.1f} MiB |"
                    f" {file_text} |")

    cpu = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    with open(OUTPUT, "w") as out:
        out.write("# A series of 10,000 values\n\n")
        out.write(f"Measured on {datetime.date.today()} with `bench/long_series.py` "
                  f"({os.path.relpath(BUILD, ROOT)}, {cpu}, {os.cpu_count()} cores, shared "
                  f"machine), {ROUNDS} alternating rounds.\n\n")
        out.write("Each row is a whole run of Varelo, headless, answers on standard input: the page\n"
                  "parameters (figures wanted, the widest frame, 18 x 12 cm), the file of 10,000\n"
                  "values read (one a line) with its graph on the screen, then the step. *Run* is\n"
                  "the median time of its runs; *own* the median over the rounds of a run less\n"
                  "the run that only read in the same round (the first row: less start-and-exit,\n"
                  f"{start * 1000:.1f} ms); the memory is the largest peak\n"
                  "resident set of the step's runs. A curve keeps the first, lowest, highest and\n"
                  "last value of each half point of the frame (plot/column_extremes.h): the\n"
                  "series figure's points below.\n\n")
        out.write("| step | run | own | peak memory | figure file |\n|---|---:|---:|---:|---|\n")
        out.write("\n".join(rows) + "\n")
    print(open(OUTPUT).read())


if __name__ == "__main__":
    main()
