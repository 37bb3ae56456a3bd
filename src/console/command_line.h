// The command line: what the run was asked to do, and the texts it answers with.
//
//   varelo               the interactive program
//   varelo --seed N      the same, every simulation drawing from seed N (0..714024)
//                        instead of the time of day
//   varelo --textbook-signs  partial autocorrelations with R's and the textbooks' sign
//   varelo --log-spectra     spectra drawn on a logarithmic ordinate
//   varelo --no-axis-titles  figure files without the titles of their axes
//   varelo --help        what the program does, how to replay answers, exit statuses
//   varelo --version     the program's name and version
// Anything else is a usage error (status 64, kUsageLine on standard error).
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kExitUsage = 64;
inline constexpr std::int32_t kLargestSeed = 714024;  // the generator's states are 0..714024

enum class Request { run, help, version, usageError };

struct CommandLine {
  Request request = Request::run;
  std::int32_t seed = -1;  // -1: the time of day seeds the generator
  bool textbookSigns = false;
  bool logSpectra = false;
  bool noAxisTitles = false;
  std::string problem;     // for a usage error: what was wrong, one line
};

// Reads argv[1..argc-1]. "--seed N", "--seed=N", "--textbook-signs", "--log-spectra",
// "--no-axis-titles", "--help", "-h", "--version" and
// "--" (end of options, nothing may follow) are known; each option at most once,
// --help and --version alone.
CommandLine parseCommandLine(int argc, const char* const* argv);

// "usage: varelo [--seed N] [--textbook-signs] [--log-spectra] [--no-axis-titles] | --help |
// --version"
extern const char kUsageLine[];

// The text of --help and of --version, each ending in a line end.
std::string helpText();
std::string versionText();
