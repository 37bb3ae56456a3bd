#!/usr/bin/python3
# `make bench`: every performance figure of the README from one run on this
# machine, written to bench/performance.md and copied into the README's
# performance section, and every goal printed with its measured ratio and whether
# it holds.
#
#   /usr/bin/python3 bench/report.py [build-bench [build-web]]
#
# What it runs, in this order:
#   - the floors: static programs that write the bytes Varelo writes (its
#     transcript, and for the session its 14 files through a temporary file and a
#     rename), built here from one run of Varelo (bench/floor.c);
#   - start-and-exit, Varelo beside its floor, and the whole scripted session
#     (bench/session/) of Varelo beside its floor, R and Python (numpy,
#     statsmodels, matplotlib), all in alternating rounds in the same run with the
#     peak resident memory of every run (bench/alternate_runs);
#   - the kernels (bench_kernels), the FFT beside direct DFTs (bench_fft) and
#     beside FFTW (bench_fft_fftw), Google Benchmark medians;
#   - the maximum-likelihood fits beside R's arima: ARMA(2, 1) on 500 values, the
#     order table up to (5, 5) beside R looping arima over the grid, every order of
#     LakeHuron (compare_arma_fit_with_r.sh);
#   - the explore entry's items 2 to 4 (bench_explore) beside the same
#     correlations in R (variability.R);
#   - the page (make web, in build-web/page): its WebAssembly on the session under
#     node beside the native program's work (bench/web_session_time.js), and the
#     session typed into the page in headless Chromium, every RETURN's wait for the
#     prompt after it (bench/web_prompts.js).
# The session's R peer attaches only the packages it calls, and R's bare start
# with them is timed beside it.
# A peer that is missing is reported as skipped; `make bench` installs them first.
import datetime
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-bench"))
VARELO = os.path.join(BUILD, "varelo")
BENCH = os.path.join(BUILD, "bench")
WEB_BUILD = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build-web"))
WEB_PAGE = os.path.join(WEB_BUILD, "page")
OUTPUT = os.path.join(HERE, "performance.md")
README = os.path.join(ROOT, "README.md")
ROUNDS = int(os.environ.get("VARELO_BENCH_ROUNDS", "15"))
START_ROUNDS = int(os.environ.get("VARELO_BENCH_START_ROUNDS", "51"))
# The packages the R peer of the session calls: arima.sim, acf, spectrum and lm (stats),
# plot and lines (graphics), postscript (grDevices), write.table (utils).
R_PACKAGES = "stats,graphics,grDevices,utils"
BEGIN_MARK = "<!-- The figures below are bench/performance.md, written by `make bench`. -->"
END_MARK = "<!-- End of bench/performance.md. -->"

commands = []  # every command whose figures the report shows
goals = []     # (goal, measured, holds)


WORK = [None]  # the run's temporary directory, shown as $WORK in the commands


def shown(word):
    if WORK[0]:
        word = word.replace(WORK[0], "$WORK")
    word = re.sub(r"/tmp/tmp\w+\.json", "$OUT.json", word)
    return os.path.relpath(word, ROOT) if word.startswith(ROOT) else word


def run(command, **options):
    """Runs a command, echoing it; returns its standard output."""
    line = " ".join(shown(w) for w in command)
    if line not in commands:  # a command of many rounds listed once
        commands.append(line)
    print("==", line, flush=True)
    done = subprocess.run(command, stdout=subprocess.PIPE, text=True, **options)
    if done.returncode != 0:
        sys.exit(f"{command[0]} ended with status {done.returncode}")
    return done.stdout


def session_answers():
    """The answers of bench/session/varelo_session.txt as typed."""
    answers = []
    with open(os.path.join(HERE, "session", "varelo_session.txt")) as f:
        for line in f:
            if line.startswith("##"):
                continue
            answers.append(line.split("#", 1)[0].rstrip())
    return "\n".join(answers) + "\n"


def c_bytes(data):
    return '"' + "".join(f"\\x{b:02x}" for b in data) + '"'


def build_floor(name, answers_path, work, dynamic_too=False):
    """A static program writing what Varelo writes for these answers (and, when
    asked, the same program linked dynamically)."""
    directory = tempfile.mkdtemp(dir=work)
    with open(answers_path, "rb") as answers:
        transcript = subprocess.run([VARELO], stdin=answers, stdout=subprocess.PIPE, cwd=directory,
                                    env={k: v for k, v in os.environ.items() if k != "DISPLAY"},
                                    check=True).stdout
    files = sorted(os.listdir(directory))
    header = os.path.join(work, name + ".h")
    with open(header, "w") as h:
        h.write(f"static const char transcript[] = {c_bytes(transcript)};\n")
        h.write(f"static const unsigned long transcriptSize = {len(transcript)};\n")
        h.write("static const struct FloorFile files[] = {\n")
        for f in files:
            with open(os.path.join(directory, f), "rb") as data:
                content = data.read()
            h.write(f"  {{{c_bytes(f.encode())}, {c_bytes(content)}, {len(content)}}},\n")
        if not files:
            h.write('  {"", "", 0},\n')
        h.write("};\n")
        h.write(f"static const unsigned long fileCount = {len(files)};\n")
    program = os.path.join(BENCH, name)
    source = os.path.join(HERE, "floor.c")
    run(["cc", "-O2", "-static", f'-DFLOOR_DATA="{header}"', source, "-o", program])
    if dynamic_too:
        # linked to the C library and its mathematics as Varelo is (libm loaded though unused)
        run(["cc", "-O2", f'-DFLOOR_DATA="{header}"', source, "-o", program + "_dynamic",
             "-Wl,--no-as-needed", "-lm"])
    return program, len(files)


def alternate(rounds, programs):
    """Runs the programs in alternating rounds; name -> (times in ms, peak KiB)."""
    command = [os.path.join(BENCH, "alternate_runs"), str(rounds)]
    for name, answers, files, argv in programs:
        command += ["--", name, answers, str(files)] + argv
    results = {name: ([], []) for name, *_ in programs}
    for line in run(command).splitlines():
        name, round_, micros, kib = line.split()
        if int(round_) > 0:
            results[name][0].append(int(micros) / 1000.0)
            results[name][1].append(int(kib))
    return results


def median(values):
    return statistics.median(values)


def ms(value):
    return f"{value:.2f} ms" if value < 10 else f"{value:.1f} ms" if value < 100 else f"{value:.0f} ms"


def mib(kib):
    return f"{max(kib) / 1024:.1f} MiB"


def goal(text, measured, holds):
    goals.append((text, measured, holds))


def benchmark_json(program, *arguments, printed=None):
    """Google Benchmark medians of a program: name -> nanoseconds (what it printed
    besides goes to the list `printed`, when given)."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        text = run([program, f"--benchmark_out={out.name}", "--benchmark_out_format=json"] + list(arguments),
                   stderr=subprocess.DEVNULL)
        data = json.load(open(out.name))
    if printed is not None:
        printed.append(text)
    medians = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median" or ("aggregate_name" not in b and b["name"] not in medians):
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            key = "/".join(part for part in b["run_name"].split("/") if ":" not in part)
            medians[key] = b["real_time"] * scale
    return medians


def web_work(answers, lazy=False):
    """Milliseconds from main to the end of the page's program under node."""
    flags = [] if lazy else ["--no-wasm-lazy-compilation"]
    out = run(["node"] + flags + [os.path.join(HERE, "web_session_time.js"), WEB_PAGE, answers])
    ms_, status, _ = out.split()
    if status != "0":
        sys.exit(f"the page's program ended with status {status}")
    return float(ms_)


def page_section(native_work, answers, start_answers):
    """The page's figures and goals, or why they are missing."""
    if not os.path.exists(os.path.join(WEB_PAGE, "varelo.wasm")):
        return f"The page: not measured, it is not built in {shown(WEB_PAGE)} (make web).\n"
    if not shutil.which("node"):
        return "The page: not measured, node is missing.\n"
    rounds = {"session": [], "start": [], "session-lazy": [], "start-lazy": []}
    for _ in range(ROUNDS):
        rounds["session"].append(web_work(answers))
        rounds["start"].append(web_work(start_answers))
        rounds["session-lazy"].append(web_work(answers, lazy=True))
        rounds["start-lazy"].append(web_work(start_answers, lazy=True))
    m = {k: median(v) for k, v in rounds.items()}
    work, lazy = m["session"] - m["start"], m["session-lazy"] - m["start-lazy"]
    goal("the page's WebAssembly at most 3 times the native program's work on the session (node, start-up "
         "excluded on both sides)", f"{work / native_work:.1f} ({ms(work)} / {ms(native_work)})",
         work <= 3 * native_work)
    text = (f"The page's program (`{shown(WEB_PAGE)}`, the same C++ built by emscripten) on the session under "
            f"node as its Web Worker runs it (`bench/web_session_time.js`), from main to its end, medians "
            f"of {ROUNDS} rounds; the work is the session's time less that of start and exit, on both "
            "sides, so that neither side's start-up counts:\n\n"
            "| | session | start and exit | work |\n|---|---:|---:|---:|\n"
            f"| WebAssembly, compiled before main | {ms(m['session'])} | {ms(m['start'])} | {ms(work)} |\n"
            f"| WebAssembly, each function compiled at its first call (V8's default) | "
            f"{ms(m['session-lazy'])} | {ms(m['start-lazy'])} | {ms(lazy)} |\n"
            f"| native (the whole process, above) | | | {ms(native_work)} |\n\n"
            f"The page's WebAssembly takes {work / native_work:.1f} times the native program's work "
            f"(goal: at most 3); compiled as V8 does by default, {lazy / native_work:.1f} times.\n")
    chromium = shutil.which("chromium")
    puppeteer = os.path.join(WEB_BUILD, "test-npm", "node_modules")
    if not chromium or not os.path.isdir(os.path.join(puppeteer, "puppeteer-core")):
        return text + ("\nThe prompts on the page: not measured, Chromium or puppeteer-core (tools/test-web "
                       "installs it) is missing.\n")
    out = run(["node", os.path.join(HERE, "web_prompts.js"), WEB_PAGE, chromium, "3"],
              env=dict(os.environ, NODE_PATH=puppeteer))
    waits = [[float(w) for w in line.split()[2:]] for line in out.splitlines() if line.startswith("round ")]
    slowest = max(max(r) for r in waits)
    where = max(range(len(waits[0])), key=lambda k: max(r[k] for r in waits))
    typical = median([median(r) for r in waits])
    goal("every prompt after a RETURN within 50 ms on the page (the slowest of the session's, headless "
         "Chromium)", f"{slowest:.1f} ms (RETURN {where + 1})", slowest <= 50)
    return text + (f"\nThe session typed into the page in headless Chromium (`bench/web_prompts.js`, 3 rounds): "
                   f"from each RETURN's key going down to the page's hearing that the program waits for the "
                   f"next line, its output already there, the slowest of the {len(waits[0])} RETURNs of every "
                   f"round took {slowest:.1f} ms (RETURN {where + 1}), the median one {typical:.1f} ms "
                   "(goal: every one within 50 ms).\n")


def nanos(value):
    if value < 1e3:
        return f"{value:.0f} ns"
    if value < 1e6:
        return f"{value / 1e3:.1f} µs" if value < 1e5 else f"{value / 1e3:.0f} µs"
    return f"{value / 1e6:.2f} ms"


def machine():
    cpu = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    compiler = subprocess.run(["c++", "--version"], stdout=subprocess.PIPE, text=True).stdout.splitlines()[0]
    return cpu, os.cpu_count(), platform.release(), compiler


def main():
    if not os.access(VARELO, os.X_OK):
        sys.exit(f"no program at {VARELO}: build it first (make bench)")
    started = datetime.datetime.now(datetime.timezone.utc)
    cpu, cores, kernel, compiler = machine()
    work = tempfile.mkdtemp(prefix="varelo-report-")
    WORK[0] = work
    sections = []
    try:
        answers = os.path.join(work, "answers")
        with open(answers, "w") as f:
            f.write(session_answers())
        start_answers = os.path.join(work, "start")
        with open(start_answers, "w") as f:
            f.write("\n8\n4\n")
        floor_start, _ = build_floor("floor_start", start_answers, work, dynamic_too=True)
        floor_session, files = build_floor("floor_session", answers, work)

        # Start and exit.
        start = alternate(START_ROUNDS, [("varelo", start_answers, 0, [VARELO]),
                                         ("floor", start_answers, 0, [floor_start]),
                                         ("dynamic", start_answers, 0, [floor_start + "_dynamic"])])
        v, f = median(start["varelo"][0]), median(start["floor"][0])
        d = median(start["dynamic"][0])
        goal("start-and-exit at most 1.15 times the dynamically linked floor (libc and libm)",
             f"{v / d:.2f} ({ms(v)} / {ms(d)})", v / d <= 1.15)
        sections.append(
            f"Start and exit (the introduction, the main menu, the exit entry; no display), medians of "
            f"{START_ROUNDS} alternating rounds:\n\n"
            "| | time | peak memory |\n|---|---:|---:|\n"
            f"| Varelo | {ms(v)} | {mib(start['varelo'][1])} |\n"
            f"| static floor (the same bytes written) | {ms(f)} | {mib(start['floor'][1])} |\n"
            f"| the same floor linked dynamically (libc and libm) | {ms(d)} | {mib(start['dynamic'][1])} |\n\n"
            f"Varelo takes {v / d:.2f} times the dynamically linked floor (goal: at most 1.15) and "
            f"{v / f:.2f} times the static one; the dynamic floor itself takes {d / f:.2f} times the static "
            "one: loading the C libraries alone.\n")

        # The whole session beside its floor and its peers.
        programs = [("varelo", answers, files, [VARELO]), ("floor", answers, files, [floor_session])]
        rscript = shutil.which("Rscript")
        if rscript:
            # R attaching the packages the analysis calls, not R's whole default set
            # (methods and datasets among them), and R's bare start with the same
            # packages: a script of one empty expression
            r_packages = "--default-packages=" + R_PACKAGES
            programs.append(("R", answers, files,
                             [rscript, "--vanilla", r_packages, os.path.join(HERE, "session", "analysis.R")]))
            programs.append(("R-start", answers, 0, [rscript, "--vanilla", r_packages, "-e", "invisible()"]))
        python_ok = subprocess.run(["/usr/bin/python3", "-c", "import numpy, statsmodels, matplotlib"],
                                   stderr=subprocess.DEVNULL).returncode == 0
        if python_ok:
            programs.append(("Python", answers, files,
                             ["/usr/bin/python3", os.path.join(HERE, "session", "analysis.py")]))
        session = alternate(ROUNDS, programs)
        v, f = median(session["varelo"][0]), median(session["floor"][0])
        goal("whole session at most 2 times the static floor", f"{v / f:.2f} ({ms(v)} / {ms(f)})", v / f <= 2.0)
        rows = [f"| Varelo | {ms(v)} | 1 | {mib(session['varelo'][1])} |",
                f"| static floor (the same bytes to the same {files} files) | {ms(f)} | {f / v:.2f} | "
                f"{mib(session['floor'][1])} |"]
        peers = []
        for name, least in (("R", 80), ("Python", 400)):
            if name in session:
                p = median(session[name][0])
                goal(f"{name} at least {least} times as long as Varelo on the session (as the floor goal "
                     "implies)", f"{p / v:.0f}", p / v >= least)
        for name, label in (("R", f"R (`analysis.R`, `postscript()`; attaching {R_PACKAGES.replace(',', ', ')})"),
                            ("Python", "Python (`analysis.py`: numpy, statsmodels, matplotlib)")):
            if name in session:
                p = median(session[name][0])
                rows.append(f"| {label} | {ms(p)} | {p / v:.1f} | {mib(session[name][1])} |")
                peers.append(f"{name} takes {p / v:.0f} times as long")
            else:
                rows.append(f"| {label} | skipped (not installed) | | |")
            if name == "R" and "R-start" in session:
                p = median(session["R-start"][0])
                rows.append(f"| R's bare start (the same packages, no analysis) | {ms(p)} | {p / v:.1f} | "
                            f"{mib(session['R-start'][1])} |")
        sections.append(
            "A whole scripted session (`bench/session/varelo_session.txt`: page parameters with PostScript "
            "on, an ARMA(2,1) model and its diagram, 500 simulated values, theoretical ACF and PACF to lag 50 "
            "each beside the sample, sample ACF and PACF, the spectral density, the periodogram, a degree-12 "
            f"trend with its residuals, saving parameters and data: 12 PostScript files, 2 text files and the parameters' CSV), "
            "each program a whole process from start to exit in a fresh directory, beside the same analysis "
            "in R (`bench/session/analysis.R`) and in Python (`bench/session/analysis.py`), medians of "
            f"{ROUNDS} rounds in rotating order:\n\n"
            "| | whole session | time / Varelo's | peak resident memory |\n|---|---:|---:|---:|\n"
            + "\n".join(rows) + "\n\n"
            f"Varelo takes {v / f:.2f} times its floor (goal: at most 2)"
            + ("; " + ", ".join(peers) if peers else "") + ".\n")

        # The page beside the native program.
        native_work = median(session["varelo"][0]) - median(start["varelo"][0])
        sections.append(page_section(native_work, answers, start_answers))

        # The kernels.
        kernels = benchmark_json(os.path.join(BENCH, "bench_kernels"), "--benchmark_repetitions=10",
                                 "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_report_aggregates_only=true")
        names = [("BM_TheoreticalAutocovariances", "theoreticalAutocovariances", "ARMA(20,20), lag 50"),
                 ("BM_SampleAutocovariances", "sampleAutocovariances", "501 values, lag 50"),
                 ("BM_Autocorrelations", "autocorrelations", "lag 50"),
                 ("BM_PartialAutocorrelations", "partialAutocorrelations (Durbin-Levinson)", "order 50"),
                 ("BM_CoefficientAutocovariances", "coefficientAutocovariances", "both operators, degree 20"),
                 ("BM_TheoreticalCorrelations", "theoretical ACF and PACF (checked in __float128)",
                  "ARMA(20,20), lag 50"),
                 ("BM_Trend", "computeTrend", "degree 12, 501 points"),
                 ("BM_SimulateArma", "simulateArma", "ARMA(20,20), 501 values"),
                 ("BM_PeriodogramOrdinates", "periodogramOrdinates", "n′ = 500"),
                 ("BM_FindAllRoots", "findAllRoots", "degree 20"),
                 ("BM_CoefficientsToRoots", "coefficientsToRoots", "degree 20"),
                 ("BM_TestStability", "testStability", "p = 20"),
                 ("BM_SolveLinearSystem", "solveLinearSystem", "21 equations")]
        sections.append(
            "The numeric kernels at their largest sizes (medians of 10 interleaved repetitions):\n\n"
            "| Kernel | Size | Time |\n|---|---|---:|\n"
            + "\n".join(f"| {label} | {size} | {nanos(kernels[key])} |" for key, label, size in names
                        if key in kernels) + "\n")

        # The spectral density curve beside the cosine sums it replaced, and both
        # curves' accuracy against __float128 (the program prints the table first).
        printed = []
        density = benchmark_json(os.path.join(BENCH, "bench_spectral_density"), "--benchmark_repetitions=10",
                                 "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_report_aggregates_only=true", printed=printed)
        before = density["BM_SpectralDensityCurveCosineSums"]
        for key, form in (("BM_SpectralDensityCurveFromRoots", "typed as roots"),
                          ("BM_SpectralDensityCurveFromCoefficients", "typed as coefficients")):
            goal(f"spectral density ARMA(20,20) x 511, {form}, at least 20 times faster than the cosine sums",
                 f"{before / density[key]:.1f} ({nanos(before)} / {nanos(density[key])})",
                 before / density[key] >= 20)
        # the table the program prints before Google Benchmark's own report
        accuracy = [line for line in printed[0].splitlines()
                    if line.strip() and not line.startswith(("-", "Benchmark", "BM_"))]
        sections.append(
            "The spectral density curve of an ARMA(20,20) model, 511 ordinates (medians of 10 interleaved "
            "repetitions), beside the two cosine sums in extended precision it replaced:\n\n"
            "| Curve | Time |\n|---|---:|\n"
            f"| the cosine sums (before) | {nanos(before)} |\n"
            f"| from the roots, as typed | {nanos(density['BM_SpectralDensityCurveFromRoots'])} |\n"
            f"| from the coefficients, as typed | {nanos(density['BM_SpectralDensityCurveFromCoefficients'])} |\n\n"
            "Worst relative error against the density in __float128 (all poles at one modulus):\n\n"
            "```\n" + "\n".join(accuracy) + "\n```\n")

        # One redraw of moved roots beside the dialogue and the four commands of the
        # same picture.
        moved = benchmark_json(os.path.join(BENCH, "bench_move_roots"), "--benchmark_repetitions=10",
                               "--benchmark_report_aggregates_only=true")
        redraw = moved["BM_MovedRootsRedraw"]
        peer = moved["BM_ModelDialogueAndFourCommands"]
        goal("moving the roots: a redraw of the four views of an ARMA(20,20), 50 lags, within 5 ms",
             nanos(redraw), redraw <= 5e6)
        sections.append(
            "Moving the roots: one key's redraw (the model of the moved roots, its ACF and PACF to lag 50, "
            "its spectral density and the four panels on the canvas) of an ARMA(20,20), beside the same "
            "picture made the way it was before, the model typed into the dialogue in polar form and "
            "the theoretical ACF, the theoretical PACF, the spectral density and the pole-zero diagram each "
            "its own command, drawn headless (medians of 10 repetitions):\n\n"
            "| | Time |\n|---|---:|\n"
            f"| a redraw of the moved roots | {nanos(redraw)} |\n"
            f"| the model dialogue and the four commands | {nanos(peer)} |\n")

        # The FFT beside direct transforms.
        fft = benchmark_json(os.path.join(BENCH, "bench_fft"), "--benchmark_repetitions=10",
                             "--benchmark_report_aggregates_only=true")
        lengths = [16, 96, 198, 330, 490, 500]
        sections.append(
            "The real Fourier transform of the periodogram beside a direct O(n²) real DFT of the same length "
            "(medians of 10 repetitions):\n\n"
            "| n | realFourierTransform | direct DFT (cos/sin per term) | direct DFT (cosine table) |\n"
            "|---:|---:|---:|---:|\n"
            + "\n".join(f"| {n} | {nanos(fft[f'BM_RealFourierTransform/{n}'])} | "
                        f"{nanos(fft[f'BM_DirectRealDft/{n}'])} | {nanos(fft[f'BM_TabledRealDft/{n}'])} |"
                        for n in lengths) + "\n")

        # The FFT beside FFTW.
        fftw_program = os.path.join(BENCH, "bench_fft_fftw")
        if os.access(fftw_program, os.X_OK):
            fftw = benchmark_json(fftw_program)
            table = {}
            for name, t in fftw.items():
                kind, n = name.split("/")
                table.setdefault(int(n), {})[kind] = t
            ratios = {n: (k["BM_Ours"] / k["BM_FftwPlanAndExecute"], k["BM_Ours"] / k["BM_FftwExecute"])
                      for n, k in table.items()}
            worst = max(ratios, key=lambda n: ratios[n][0])
            goal("FFT at n' = 500 at most 7 times FFTW's execute-only time", f"{ratios[500][1]:.1f}",
                 ratios[500][1] <= 7)
            goal("FFT at most 0.45 of FFTW's plan-and-execute at every revised length",
                 f"{ratios[worst][0]:.2f} at worst (n' = {worst})", ratios[worst][0] <= 0.45)
            shown = sorted(set([16, 96, 198, 330, 490, 500, worst]))
            rows = []
            for n in shown:
                k = table[n]
                rows.append(f"| {n} | {k['BM_Ours']:.0f} ns | {k['BM_FftwPlanAndExecute']:.0f} ns | "
                            f"{k['BM_FftwExecute']:.0f} ns | {ratios[n][0]:.2f}"
                            f"{' (the worst)' if n == worst else ''} | {ratios[n][1]:.1f} |")
            low_plan = min(r[0] for r in ratios.values())
            low_exec, high_exec = min(r[1] for r in ratios.values()), max(r[1] for r in ratios.values())
            sections.append(
                "The same transform beside FFTW (Debian's libfftw3-dev, linked by `bench/bench_fft_fftw` only), "
                f"at all {len(table)} revised lengths from 16 to 500; FFTW plans (FFTW_ESTIMATE), executes and "
                "destroys the same real-to-complex transform (what a program pays that transforms once per "
                "command), or executes a plan made beforehand. Medians of 5 repetitions; selected lengths:\n\n"
                "| n' | ours | FFTW plan + execute | FFTW execute | ours / plan+execute | ours / execute |\n"
                "|---:|---:|---:|---:|---:|---:|\n" + "\n".join(rows) + "\n\n"
                f"Across all lengths ours takes {low_plan:.2f} to {ratios[worst][0]:.2f} of FFTW's "
                f"plan-and-execute time and {low_exec:.1f} to {high_exec:.1f} times its execute-only time.\n")
        else:
            sections.append("FFTW is not installed: the transform beside FFTW is skipped.\n")

        # The maximum-likelihood fit beside R.
        if rscript:
            out = run([os.path.join(HERE, "compare_arma_fit_with_r.sh"), os.path.join(BENCH, "bench_arma_fit")])
            r_line = re.search(r"R arima:\s+([\d.]+) ms\s+log-likelihood (\S+)", out)
            v_line = re.search(r"Varelo:\s+([\d.]+) ms\s+log-likelihood (\S+)", out)
            r_ms, v_ms = float(r_line.group(1)), float(v_line.group(1))
            goal("ML fit ARMA(2, 1) on 500 values at least 60 times faster than R's arima",
                 f"{r_ms / v_ms:.1f} ({ms(r_ms)} / {ms(v_ms)})", r_ms / v_ms >= 60)
            grid = re.search(r"R arima over the grid:\s+([\d.]+) ms\s+Varelo table:\s+([\d.]+) ms\s+(\S+)", out)
            if grid:
                rg, vg = float(grid.group(1)), float(grid.group(2))
                goal("the order table P = Q = 5 on 500 values at least 40 times faster than R looping arima, "
                     "monotone in nesting", f"{rg / vg:.1f} ({ms(rg)} / {ms(vg)}), {grid.group(3)}",
                     rg / vg >= 40 and grid.group(3) == "monotone")
            # the orders of LakeHuron: the slowest fit beside R's, and any below R's optimum
            orders = re.findall(r"\((\d), (\d)\)\s+([\d.]+) ms\s+(-?[\d.]+)\s+([\d.]+) ms\s+(-?[\d.]+)", out)
            if orders:
                slowest = max(orders, key=lambda o: float(o[4]) / float(o[2]))
                below = [f"({o[0]}, {o[1]})" for o in orders if float(o[5]) < float(o[3]) - 1e-6]
                goal("every LakeHuron fit up to (5, 5) within 10 times R's time",
                     f"at worst {float(slowest[4]) / float(slowest[2]):.2f} times R's, at ({slowest[0]}, {slowest[1]})",
                     all(float(o[4]) <= 10 * float(o[2]) for o in orders))
                goal("no LakeHuron fit up to (5, 5) below R's log-likelihood",
                     "none below" if not below else "below at " + ", ".join(below), not below)
            sections.append(
                "The maximum-likelihood fit of an ARMA(2, 1) to 500 values beside R's `arima(x, order = c(2, 0, "
                "1), method = \"ML\")` on the same series (R simulates it with a fixed seed), medians of "
                "repeated fits, each program in its own process so that R's start is not counted:\n\n"
                "| | one fit | log-likelihood |\n|---|---:|---:|\n"
                f"| R `arima` | {ms(r_ms)} | {r_line.group(2)} |\n"
                f"| Varelo | {ms(v_ms)} | {v_line.group(2)} |\n\n"
                f"Varelo is {r_ms / v_ms:.1f} times faster.\n")
            sections.append("The whole comparison (`bench/compare_arma_fit_with_r.sh`): the table of "
                            "36 orders up to (5, 5) on 500 values beside R looping `arima` over the grid, and "
                            "every order of LakeHuron beside R's fit of it:\n\n```\n" + out.strip() + "\n```\n")

        # The explore entry's sampling variability and fitted roots, with the same
        # correlations in R.
        explore = benchmark_json(os.path.join(BENCH, "bench_explore"),
                                 "--benchmark_filter=Variability|FittedRoots/",
                                 "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true")
        stopped = benchmark_json(os.path.join(BENCH, "bench_explore"),
                                 "--benchmark_filter=FittedRootsStoppedByTheTime")
        r_variability = {}
        if rscript:
            for line in run([rscript, "--vanilla", os.path.join(HERE, "variability.R")]).splitlines():
                m = re.match(r"R correlation variability, lag (\d+): ([\d.]+) ms", line)
                if m:
                    r_variability[int(m.group(1))] = float(m.group(2)) * 1e6
        lag20 = explore.get("BM_CorrelationVariability/20")
        fits500 = explore.get("BM_FittedRoots/500")
        slowest = stopped.get("BM_FittedRootsStoppedByTheTime")
        if lag20 is not None:
            goal("explore item 2, K = 1000 series of 500 values, autocorrelations to lag 20, within 100 ms",
                 nanos(lag20), lag20 < 100e6)
        if fits500 is not None:
            goal("explore item 4, K = 200 ARMA(2,1) fits of 500 values, within 2 s", nanos(fits500),
                 fits500 < 2e9)
        if slowest is not None:
            goal("explore item 4's slowest draw (1000 MA(10) samples, zeros at 0.999, stopped by its bound), "
                 "within 5 s", nanos(slowest), slowest < 5e9)
        rows = []
        for key, label, lags in (("BM_CorrelationVariability/20", "item 2, autocorrelations to lag 20", 20),
                                 ("BM_CorrelationVariability/50", "item 2, autocorrelations to lag 50", 50),
                                 ("BM_PeriodogramVariability", "item 3, periodograms at 251 frequencies", None),
                                 ("BM_FittedRoots/100", "item 4, 200 ARMA(2,1) fits of n = 100", None),
                                 ("BM_FittedRoots/500", "item 4, 200 ARMA(2,1) fits of n = 500", None),
                                 ("BM_FittedRootsStoppedByTheTime",
                                  "item 4, 1000 MA(10) fits of n = 500 stopped by the 4 s bound", None)):
            value = explore.get(key, stopped.get(key))
            if value is None:
                continue
            peer = nanos(r_variability[lags]) if lags in r_variability else ""
            rows.append(f"| {label} | {nanos(value)} | {peer} |")
        sections.append(
            "The explore entry (main-menu entry 9): items 2 and 3 with K = 1000 series of n = 500 values "
            "from the ARMA(2,1) model, item 4 with K = 200 series of it and its slowest draw "
            "(`bench/bench_explore`, medians of 5 repetitions; the last one run of 3 draws), beside the "
            "same correlations in R (`bench/variability.R`: `arima.sim`, `acf`, `quantile`):\n\n"
            "| | Varelo | R |\n|---|---:|---:|\n" + "\n".join(rows) + "\n")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    lines = [f"Measured by `make bench` on {started:%Y-%m-%d %H:%M} UTC: {cpu}, {cores} cores, Linux {kernel}, "
             f"{compiler}, Release build. The machine may be shared, so figures move by 10-20% from one "
             "run to the next; every comparison is between programs measured in the same run.", ""]
    lines.append("| goal | measured | holds |\n|---|---|---|")
    lines += [f"| {text} | {measured} | {'yes' if holds else 'NO'} |" for text, measured, holds in goals]
    lines.append("")
    for section in sections:
        lines += [section]
    lines.append("The commands of this run ($WORK holds the answers, `start` (RETURN, 8, 4) and `answers` "
                 "(the session's), and the floors' data, all made from one run of Varelo):\n")
    lines += ["    " + c for c in commands]
    report = "\n".join(lines) + "\n"
    with open(OUTPUT, "w") as f:
        f.write(report)
    readme = open(README).read()
    if BEGIN_MARK in readme and END_MARK in readme:
        head, rest = readme.split(BEGIN_MARK, 1)
        _, tail = rest.split(END_MARK, 1)
        with open(README, "w") as f:
            f.write(head + BEGIN_MARK + "\n\n" + report + "\n" + END_MARK + tail)
    print()
    print(f"written to {os.path.relpath(OUTPUT, ROOT)} and the README's performance section")
    for text, measured, holds in goals:
        print(f"GOAL {text}: {measured} - {'holds' if holds else 'DOES NOT HOLD'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
