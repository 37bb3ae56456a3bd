/*
 * Turns the program's arguments into one CommandLine value and supplies the usage, help and
 * version texts. parseCommandLine reads from left to right and stops at the first problem, which
 * usageError returns as a request with its message; nothing here prints or exits, so acting on the
 * request is left to the caller. Each option may be given once, and a seed passes through
 * seedValue before it is accepted.
 */
#include "console/command_line.h"

#include <string_view>
#include <utility>

namespace {

constexpr char kVersion[] = "1.0";

// N in 0..kLargestSeed written in plain decimal digits, or -1.
std::int32_t seedValue(std::string_view text) {
  // Six digits at most keep the sum below at 999999, far inside int32, so it cannot overflow
  // before the range check. Leading zeros count as digits: "000042" gives 42, but "0000042" is
  // refused. Signs and blanks are refused by the digit test.
  if (text.empty() || text.size() > 6) return -1;
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = 10 * value + (c - '0');
  }
  return value <= kLargestSeed ? value : -1;
}

// Starts from a fresh CommandLine, so options read before the problem are not carried into the
// result.
CommandLine usageError(std::string problem) {
  CommandLine line;
  line.request = Request::usageError;
  line.problem = std::move(problem);
  return line;
}

}  // namespace

const char kUsageLine[] =
    "usage: varelo [--seed N] [--textbook-signs] [--log-spectra] [--no-axis-titles] | --help |"
    " --version";

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // Kept apart from line.seed so that a second --seed is refused even when it repeats the same
  // number.
  bool seedGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h" || argument == "--version") {
      // argc counts the program's name, so 2 means this argument stands alone. An earlier bad
      // argument is reported first, since the loop has not yet come this far.
      if (argc != 2) return usageError(std::string(argument) + " takes no other arguments");
      line.request = argument == "--version" ? Request::version : Request::help;
      return line;
    }
    if (argument == "--") {
      // "--" ends the options, and as the program takes no operands, it is accepted only as the
      // last argument.
      if (i + 1 < argc) return usageError("unexpected argument '" + std::string(argv[i + 1]) + "'");
      break;
    }
    if (argument == "--textbook-signs") {
      // The option's own field doubles as the record that it was seen, so it must start out false;
      // the two options below work the same way.
      if (line.textbookSigns) return usageError("--textbook-signs given twice");
      line.textbookSigns = true;
      continue;
    }
    if (argument == "--log-spectra") {
      if (line.logSpectra) return usageError("--log-spectra given twice");
      line.logSpectra = true;
      continue;
    }
    if (argument == "--no-axis-titles") {
      if (line.noAxisTitles) return usageError("--no-axis-titles given twice");
      line.noAxisTitles = true;
      continue;
    }
    std::string_view value;
    if (argument == "--seed") {
      if (i + 1 >= argc) return usageError("--seed needs a number");
      // The next argument is taken whatever it looks like and skipped by the loop: "--seed --help"
      // does not show the help but fails as a seed of "--help".
      value = argv[++i];
    } else if (argument.substr(0, 7) == "--seed=") {
      // The prefix has seven characters. "--seed=" alone leaves an empty value, which seedValue
      // refuses.
      value = argument.substr(7);
    } else {
      return usageError("unknown argument '" + std::string(argument) + "'");
    }
    // Checked before the value is parsed, so "--seed 1 --seed x" is reported as a repetition, not
    // as a bad number.
    if (seedGiven) return usageError("--seed given twice");
    seedGiven = true;
    line.seed = seedValue(value);
    // seedValue gives -1 for bad digits and for numbers out of range alike, so one message covers
    // both and quotes the text as typed.
    if (line.seed < 0) {
      return usageError("the seed must be a whole number from 0 to " +
                        std::to_string(kLargestSeed) + ", not '" + std::string(value) + "'");
    }
  }
  return line;
}

std::string helpText() {
  // The usage line has no newline of its own, so one is added here. The seed's upper limit is
  // written out in the text below, while the parser takes it from kLargestSeed; a change to the
  // constant, to an option or to a menu entry has to be repeated here by hand.
  return std::string(kUsageLine) + "\n"
         "\n"
         "Varelo teaches time-series analysis: specify an ARMA model by its roots or\n"
         "coefficients, read or simulate a data series, transform it, and look at its\n"
         "graphs (the data, sample and theoretical autocorrelations and partial\n"
         "autocorrelations, the spectral density, the periodogram, the pole-zero\n"
         "diagram); fit models and forecast; explore what a model's roots mean.\n"
         "Everything is chosen from the numbered entries of the main menu:\n"
         "   1  page parameters, and whether figure files are written\n"
         "   2  the model, by its roots or coefficients, and its pole-zero diagram\n"
         "   3  a data series read from a file or simulated from the model\n"
         "   4  transforms: logarithms, differences, a polynomial trend\n"
         "   5  sample and theoretical autocorrelations and partial autocorrelations\n"
         "   6  the spectral density of the model\n"
         "   7  the periodogram of the series\n"
         "   8  save the parameters or the data, and exit\n"
         "   9  estimate, check and forecast a model\n"
         "  10  explore the model: roots, cycles and sampling variability\n"
         "Each graph can be written as a figure file, its form chosen by the ending\n"
         "of the name typed: .pdf, .svg, .png, .csv (its numbers), anything else\n"
         "PostScript (EPS, or wrapped in TeX).\n"
         "\n"
         "Options:\n"
         "  --seed N    every simulation of the run draws from seed N (0 to 714024)\n"
         "              instead of the time of day: the same N gives the same series\n"
         "  --textbook-signs\n"
         "              partial autocorrelations drawn and printed with the sign of\n"
         "              R's pacf() and the textbooks (without it, the sign of alpha[k]:\n"
         "              their negative)\n"
         "  --log-spectra\n"
         "              the spectral density, the periodogram, the smoothed spectra and\n"
         "              the envelopes of sampled periodograms drawn on a logarithmic\n"
         "              ordinate, a tick at each power of ten\n"
         "  --no-axis-titles\n"
         "              figure files without the titles of their axes (by default each\n"
         "              graph's file names the quantity and the index, lag or frequency)\n"
         "  --help      this text\n"
         "  --version   the program's version\n"
         "\n"
         "Replaying a session: the answers are read from standard input, one per line,\n"
         "so `varelo < answers.txt` replays them. Into a pipe or a file the program\n"
         "writes plain text; a file that cannot be written then ends the run at once.\n"
         "\n"
         "Exit status:\n"
         "  0     after the exit entry: RETURN for the introduction, then 8 for the\n"
         "        SAVE and EXIT menu, then 4 (printf '\\n8\\n4\\n' | varelo)\n"
         "  1     no graphics could be initialised\n"
         "  2     the input ended before the exit entry\n"
         "  3     a file, the input or the output could not be created, opened, read\n"
         "        or written (the message on standard error names it), or memory ran\n"
         "        out (\"varelo: out of memory\") or another failure stopped the run\n"
         "  64    a wrong command line\n"
         "  128+n ended by signal n (2 interrupt, 1 hangup, 15 terminate)\n";
}

std::string versionText() { return std::string("varelo ") + kVersion + "\n"; }
