// Whole-program robustness: thousands of seeded random answer scripts through the
// built program, headless, each bounded in time, several at once. Every run must
// end with status 0 (the exit entry) or 2 (the input ended), never crash or hang,
// leave no file in its directory that the script did not name (but the CSV file
// beside one it named), and show no NaN or
// infinity on the console or in any file.
//
// The scripts come from a model of a user who mostly answers what the program
// asks, so that runs get deep into the dialogues (the model, the correlograms, the
// periodogram, the transforms, saving), mixed with refused answers (which the
// program asks again for, so the script stays in step), wild answers (which put it
// out of step: from there on any line may meet any prompt), very long lines,
// control characters, numbers of every kind and an early end of input.
//
// A failing script is printed and written to the test's working directory; saved
// under data/robustness/ it is replayed by every later run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "end_to_end/non_finite.h"
#include "shell/shared_dialogues.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

#if defined(__SANITIZE_ADDRESS__)
#define VARELO_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARELO_SANITIZED_BUILD 1
#endif
#endif

namespace {

// The main menu's last entry.
constexpr int kLastMainEntry = dialogue::kExploreEntry;

namespace fs = std::filesystem;

constexpr std::uint64_t kSeed = 0x7A3E1105;
#if defined(VARELO_SANITIZED_BUILD)
constexpr int kScripts = 1500;
#else
constexpr int kScripts = 8000;
#endif
constexpr int kWorkers = 8;
constexpr int kSecondsPerRun = 30;
constexpr std::size_t kMaxLine = 255;
constexpr int kScriptsShownInFull = 3;

// ---------------------------------------------------------------------------
// The data files every run finds in its directory, and what reading each one asks.

struct DataFile {
  std::string name;
  std::string contents;
  int pauses;     // pauses of the reader's dialogue
  bool decide;    // the reader asks whether to join the lines (no pauses then)
  int n;          // values read (after a yes to the joining question)
  bool constant;  // all values equal
  bool positive;  // all values above zero
};

std::string repeated(char c, std::size_t count) { return std::string(count, c); }

std::vector<DataFile> makeDataFiles() {
  std::vector<DataFile> files;
  std::string works = "Output of the works, 1960 to 1999\r\n";
  for (int i = 0; i < 40; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%d,%.4f\r\n", 1960 + i, 100.0 + 3.7 * i + (i % 7) * 2.5);
    works += line;
  }
  files.push_back({"works.txt", works, 3, false, 40, false, true});
  files.push_back({"kew.txt", "31.5\n28.25\n35.75\n30\n26.5\n33.25\n29.75\n34\n", 1, false, 8,
                   false, true});
  std::string wide;
  for (int i = 0; i < 4; ++i) wide += "1.5 2.25 -0.75 4 0.5 3.125\n";
  files.push_back({"wide.txt", wide, 0, true, 24, false, false});
  std::string flat;
  for (int i = 0; i < 30; ++i) flat += "2.5\n";
  files.push_back({"flat.txt", flat, 1, false, 30, true, true});
  std::string lengthy;
  for (int i = 0; i < 600; ++i) lengthy += std::to_string((i * 37) % 101 - 50) + ".25\n";
  files.push_back({"long.txt", lengthy, 1, false, 501, false, false});
  std::string broken;
  for (int i = 0; i < 12; ++i) broken += std::to_string(10 + i % 5) + "\n";
  broken += "end of the readings\n1\n2\n";
  files.push_back({"broken.txt", broken, 2, false, 12, false, true});
  // the largest and the smallest magnitudes a line of 255 characters can hold
  const std::string nines = repeated('9', kMaxLine);
  const std::string tiny = "0." + repeated('0', kMaxLine - 3) + "1";
  const std::string tiny3 = "0." + repeated('0', kMaxLine - 3) + "3";
  std::string huge;
  std::string small;
  for (int i = 0; i < 20; ++i) {
    huge += (i % 3 == 1 ? "-" + nines.substr(1) : nines) + "\n";
    small += (i % 2 == 0 ? tiny : tiny3) + "\n";
  }
  files.push_back({"huge.txt", huge, 1, false, 20, false, false});
  files.push_back({"tiny.txt", small, 1, false, 20, false, true});
  std::string zeros;
  for (int i = 0; i < 20; ++i) zeros += "0\n";
  files.push_back({"zero.txt", zeros, 1, false, 20, true, false});
  files.push_back({"empty.txt", "", 1, false, 0, true, false});
  return files;
}

const std::vector<DataFile>& dataFiles() {
  static const std::vector<DataFile> files = makeDataFiles();
  return files;
}

// Names the scripts give to the files the program writes.
constexpr std::array<std::string_view, 6> kOutputNames = {"a.ps", "b.ps",  "c.tex",
                                                          "d.txt", "e.dat", "results"};

// ---------------------------------------------------------------------------
// A small generator of its own (splitmix64), the same on every platform.

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. n - 1
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool percent(int p) { return below(100) < p; }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
  }

 private:
  std::uint64_t state_;
};

// ---------------------------------------------------------------------------
// Lines of garbage. None holds '/' (a path into a directory that does not exist is
// a legitimate file failure), and random letters leave out 'n' and 'N', so no typed
// name can spell "nan" or "inf".

constexpr std::string_view kLetters =
    "abcdefghijklmopqrstuvwxyzABCDEFGHIJKLMOPQRSTUVWXYZ0123456789 .,;:-+*()[]{}<>=?!@#$%^&_~'\"\\|`";

std::string randomText(Random& random, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    text += kLetters[static_cast<std::size_t>(random.below(static_cast<int>(kLetters.size())))];
  }
  return text;
}

std::string controlText(Random& random) {
  std::string text;
  const int length = random.between(1, 12);
  for (int i = 0; i < length; ++i) {
    switch (random.below(4)) {
      case 0: {
        const char c = static_cast<char>(random.between(1, 31));  // no NUL here
        text += c == '\n' ? '\r' : c;                            // nor a line end
        break;
      }
      case 1: text += static_cast<char>(random.between(0x7f, 0xff)); break;
      case 2: text += "\x1b[2J"; break;
      default: text += kLetters[static_cast<std::size_t>(random.below(20))]; break;
    }
  }
  return text;
}

// Numbers in forms the readers accept and refuse, from the tiny to the huge.
std::string numberText(Random& random) {
  static constexpr std::array<std::string_view, 28> kForms = {
      "0",   "1",    "-1",    "7",     "12",     "0.37",  "-0.615", "5.",  ".5",  "-.5",
      ".",   "-",    "-.",    "007",   "99999",  "-9999", "32767",  "1e5", "+1",  "1,5",
      "12.3.4", "- 5", "  3.25\t", "123456", "0.999", "-0.999", "50", "51"};
  switch (random.below(6)) {
    case 0: return "1" + repeated('0', static_cast<std::size_t>(random.between(20, 254)));
    case 1: return "0." + repeated('0', static_cast<std::size_t>(random.between(20, 252))) + "7";
    case 2: return "-" + repeated('9', static_cast<std::size_t>(random.between(1, 254)));
    case 3: return std::to_string(random.between(-40000, 40000));
    default: return std::string(random.pick(kForms));
  }
}

std::string garbageLine(Random& random) {
  switch (random.below(10)) {
    case 0: return "";
    case 1: return randomText(random, static_cast<std::size_t>(random.between(1, 20)));
    case 2:
      if (random.percent(2)) return repeated('7', 200000);  // far past any line the program keeps
      return randomText(random, static_cast<std::size_t>(random.between(250, 3000)));
    case 3: return controlText(random);
    case 4: return "   \t ";
    case 5: return random.percent(3) ? std::string("x\0y", 3) : "?";
    default: return numberText(random);
  }
}

// ---------------------------------------------------------------------------
// The user model: follows the program's dialogues closely enough that most lines
// meet the prompt they were meant for.

class ScriptWriter {
 public:
  explicit ScriptWriter(std::uint64_t seed) : random_(seed) {}

  std::string write() {
    if (random_.percent(4)) {
      // nothing but garbage, for breadth
      const int lines = random_.between(1, 60);
      for (int i = 0; i < lines; ++i) line(garbageLine(random_));
      return std::move(script_);
    }
    line(random_.percent(80) ? "" : garbageLine(random_));  // the introduction
    const int commands = random_.between(1, 28);
    for (int i = 0; i < commands && !quit_; ++i) command();
    const int end = random_.below(100);
    if (!quit_ && end < 75) {
      menu(1, kLastMainEntry, 8);
      menu(1, 4, 4);
    }
    if (random_.percent(15)) line(garbageLine(random_));
    if (end >= 90 && !script_.empty()) {
      script_.resize(static_cast<std::size_t>(random_.below(static_cast<int>(script_.size()))));
    }
    return std::move(script_);
  }

 private:
  // -- lines and prompts ----------------------------------------------------

  void line(std::string_view text) {
    script_ += text;
    script_ += random_.percent(5) ? "\r\n" : "\n";
  }

  // Now and then an answer that meets a prompt it was not meant for.
  bool wild() {
    if (!random_.percent(2)) return false;
    line(random_.percent(50) ? garbageLine(random_) : std::to_string(random_.between(0, 9)));
    return true;
  }

  void pause() {
    if (wild()) return;
    line(random_.percent(85) ? "" : garbageLine(random_));
  }

  std::string integerForm(int v) {
    const std::string plain = std::to_string(v);
    if (v >= 0 && plain.size() < 5 && random_.percent(10)) return "0" + plain;
    return plain;
  }

  // readIntegerInRange(lo, hi): refused lines first now and then, then the choice.
  void menu(int lo, int hi, int choice) {
    if (wild()) return;
    while (random_.percent(15)) {
      switch (random_.below(7)) {
        case 0: line(""); break;
        case 1: line(std::to_string(hi + random_.between(1, 30000))); break;
        case 2: if (lo > -9999) line(std::to_string(lo - random_.between(1, std::min(9999 + lo, 500)))); break;
        case 3: line("123456"); break;
        case 4: line(" " + std::to_string(choice)); break;
        case 5: line("+" + std::to_string(choice)); break;
        default: line("x" + randomText(random_, 4)); break;
      }
    }
    line(integerForm(choice));
  }

  void yesNo(bool yes) {
    if (wild()) return;
    static constexpr std::array<std::string_view, 6> kRefused = {"", " y", "x", "1", "?", "\tn"};
    while (random_.percent(10)) line(random_.pick(kRefused));
    static constexpr std::array<std::string_view, 5> kYes = {"y", "Y", "yes", "yellow", "Yes please"};
    static constexpr std::array<std::string_view, 5> kNo = {"n", "N", "no", "Nein", "no thanks"};
    line(yes ? random_.pick(kYes) : random_.pick(kNo));
  }

  // readReal: refused forms first now and then, then the value.
  void real(const std::string& value) {
    if (wild()) return;
    static constexpr std::array<std::string_view, 10> kRefused = {
        "", "1e5", "+1", "1,5", "12.3.4", "- 5", "abc", "..", "1-2", "   "};
    while (random_.percent(10)) line(random_.pick(kRefused));
    line(random_.percent(10) ? "  " + value + "\t" : value);
  }

  // askLagCount: refused counts first now and then.
  void lagCount() {
    if (wild()) return;
    static constexpr std::array<std::string_view, 9> kRefused = {"51", "0", "-3", "-", "40000",
                                                                 "123456", "x", " 5", "99999"};
    while (random_.percent(12)) line(random_.pick(kRefused));
    static constexpr std::array<int, 8> kLags = {1, 2, 5, 10, 20, 25, 49, 50};
    line(integerForm(random_.percent(70) ? random_.pick(kLags) : random_.between(1, 50)));
  }

  // A name for a file the program writes, or an empty answer (no file).
  void outputName() {
    if (wild()) return;
    const int kind = random_.below(100);
    if (kind < 25) {
      line("");
    } else if (kind < 85) {
      line(random_.pick(kOutputNames));
    } else if (kind < 90) {
      line(dataFiles()[static_cast<std::size_t>(random_.below(static_cast<int>(dataFiles().size())))].name);
    } else if (kind < 94) {
      line("x" + randomText(random_, static_cast<std::size_t>(random_.between(250, 400))));
    } else if (kind < 99 || random_.percent(70)) {
      line("name with blanks " + controlText(random_));
    } else {
      line(std::string("nul\0inside.ps", 13));  // a name no file can have: status 3
    }
  }

  void postScriptName() {
    if (wantPostScript_) outputName();
  }

  // -- the program's dialogues ------------------------------------------------

  void command() {
    const int c = random_.below(100);
    if (c < 6) {
      menu(1, kLastMainEntry, 1);
      pageParameters();
    } else if (c < 18) {
      menu(1, kLastMainEntry, 2);
      modelCommand();
    } else if (c < 34) {
      menu(1, kLastMainEntry, 3);
      acquireData();
    } else if (c < 48) {
      menu(1, kLastMainEntry, 4);
      transformData();
    } else if (c < 68) {
      menu(1, kLastMainEntry, 5);
      correlograms();
    } else if (c < 77) {
      menu(1, kLastMainEntry, 6);
      spectralDensity();
    } else if (c < 88) {
      menu(1, kLastMainEntry, 7);
      periodogram();
    } else if (c < 94) {
      menu(1, kLastMainEntry, dialogue::kExploreEntry);
      explore();
    } else {
      menu(1, kLastMainEntry, 8);
      saveAndExit();
    }
  }

  // The explore entry's menu: an item or a few, then back to the main menu.
  void explore() {
    const int items = random_.between(1, 3);
    for (int i = 0; i < items; ++i) {
      const int choice = random_.between(1, 5);
      menu(1, 6, choice);
      if (!modelSpecified_) modelCommand();
      if (choice != 1) ensurePageParameters();
      switch (choice) {
        case 1:
          pause();
          pause();
          pause();
          break;
        case 2:
          menu(1, 2, random_.between(1, 2));
          sampleSizes();
          lagCount();
          pause();
          graph();
          break;
        case 3:
          sampleSizes();
          pause();
          graph();
          break;
        case 4:
          if (p_ + q_ == 0 || p_ + q_ > 10) {  // refused: nothing to fit, or too much
            pause();
            break;
          }
          fitSizes();
          pause();
          graph();
          break;
        default:
          lagCount();
          graph();
          break;
      }
    }
    menu(1, 6, 6);
  }

  // n and K of the sampling variability, K kept small so that runs stay short.
  void sampleSizes() {
    if (random_.percent(10)) menu(16, 500, random_.percent(50) ? 15 : 501);  // refused
    menu(16, 500, random_.between(16, 500));
    if (random_.percent(10)) menu(10, 1000, random_.percent(50) ? 9 : 1001);  // refused
    menu(10, 1000, random_.between(10, 40));
  }

  // n and K of the fitted roots: every sample is fitted by maximum likelihood,
  // so both stay small enough for a run under the sanitizers.
  void fitSizes() {
    if (random_.percent(10)) menu(16, 500, 15);  // refused
    menu(16, 500, random_.between(16, 40));
    menu(10, 1000, 10);
  }

  std::string frameSize(bool width) {
    static constexpr std::array<std::string_view, 12> kOdd = {
        "25", "1", "-3", "0", ".", "-", "5.", "3", "18.0001", "0.0000001", "12.5", "4.99"};
    if (random_.percent(70)) return width ? std::to_string(random_.between(5, 18)) : std::to_string(random_.between(3, 12));
    if (random_.percent(20)) return repeated('9', kMaxLine);
    return std::string(random_.pick(kOdd));
  }

  void pageParameters() {
    const bool ps = random_.percent(75);
    yesNo(ps);
    if (ps) yesNo(random_.percent(30));
    wantPostScript_ = ps;
    real(frameSize(true));
    real(frameSize(false));
    pagePending_ = false;
  }

  void ensurePageParameters() {
    if (pagePending_) pageParameters();
  }

  void graph() {
    pause();
    postScriptName();
  }

  void modelCommand() {
    bool specify = true;
    if (modelSpecified_) {
      specify = random_.percent(60);
      yesNo(specify);
    }
    if (specify) specifyModel();
    modelSpecified_ = true;
    simulated_ = false;
    ensurePageParameters();
    graph();
  }

  void specifyModel() {
    const bool poles = random_.percent(70);
    yesNo(poles);
    const int p = poles ? specifyOperator(true) : 0;
    const bool zeros = random_.percent(50);
    yesNo(zeros);
    const int q = zeros ? specifyOperator(false) : 0;
    p_ = p;
    q_ = q;
    if (p > 0) pause();
    if (q > 0) pause();
  }

  int modelOrder() {
    const int r = random_.below(100);
    if (r < 30) return 1;
    if (r < 60) return 2;
    if (r < 80) return random_.between(3, 5);
    if (r < 90) return 0;
    return random_.between(6, 20);
  }

  // A real in (-limit, limit) with up to four decimals.
  std::string smallReal(int limitThousandths) {
    const int v = random_.between(-limitThousandths, limitThousandths);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v / 1000.0);
    return text;
  }

  // A value for a root that need not lie inside the unit circle.
  std::string anyRootValue() {
    if (random_.percent(60)) return smallReal(3000);
    return numberText(random_);
  }

  int specifyOperator(bool check) {
    const int form = random_.below(3);  // polar, Cartesian, coefficients
    yesNo(form == 0);
    if (form != 0) yesNo(form == 1);
    const int order = modelOrder();
    if (form == 2) {
      coefficients(order, check);
      return order;
    }
    menu(0, 20, order);
    int pairs = 0;
    if (order > 1) {
      while (random_.percent(10)) menu(0, 25, random_.between(order / 2 + 1, 25));  // asked again
      pairs = random_.between(0, order / 2);
      menu(0, 25, pairs);
    }
    for (int c = 1; c <= order; c += c <= 2 * pairs ? 2 : 1) {
      const bool pair = c <= 2 * pairs;
      if (!check) {
        root(form, pair, RootKind::kAny);
        continue;
      }
      if (random_.percent(15)) root(form, pair, RootKind::kOutside);  // refused, asked again
      root(form, pair, RootKind::kInside);
    }
    pause();
    pause();
    return order;
  }

  enum class RootKind { kInside, kOutside, kAny };

  // One root, or one pair, of a root form (0 polar, 1 Cartesian).
  void root(int form, bool pair, RootKind kind) {
    static constexpr std::array<std::string_view, 5> kOutside = {"1", "-1", "1.5", "-2.25",
                                                                 "1.0000001"};
    if (form == 0) {
      if (pair) {
        static constexpr std::array<std::string_view, 8> kAngles = {
            "30", "-45", "0", "180", "720", "90", "123.456", "0.000000000001"};
        real(random_.percent(80) ? std::string(random_.pick(kAngles)) : numberText(random_));
      }
      switch (kind) {
        case RootKind::kInside:
          real(random_.percent(10) ? std::string(random_.percent(50) ? "0.999" : "-0.999")
                                   : smallReal(980));
          break;
        case RootKind::kOutside: real(std::string(random_.pick(kOutside))); break;
        case RootKind::kAny: real(anyRootValue()); break;
      }
      return;
    }
    // Cartesian: parts below 0.7 keep the modulus below one
    switch (kind) {
      case RootKind::kInside: real(smallReal(700)); break;
      case RootKind::kOutside: real(std::string(random_.pick(kOutside))); break;
      case RootKind::kAny: real(anyRootValue()); break;
    }
    if (pair) real(kind == RootKind::kAny ? anyRootValue() : smallReal(700));
  }

  // The coefficients of prod (1 - r_i z) for real roots r_i, times a positive scale.
  std::vector<double> coefficientsOf(const std::vector<double>& roots, double scale) {
    std::vector<double> c(roots.size() + 1, 0.0);
    c[0] = 1.0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
      for (std::size_t k = i + 1; k >= 1; --k) c[k] -= roots[i] * c[k - 1];
    }
    for (double& v : c) v *= scale;
    return c;
  }

  void typeCoefficients(const std::vector<double>& c) {
    for (std::size_t i = 0; i < c.size(); ++i) {
      char text[64];
      std::snprintf(text, sizeof text, "%.10f", c[i]);
      if (i == 0 && random_.percent(10)) real("0");  // refused: a leading zero
      real(text);
    }
  }

  void coefficients(int order, bool check) {
    menu(0, 20, order);
    if (!check) {
      std::vector<double> c;
      c.push_back(random_.percent(80) ? 1.0 : 2.5);
      for (int i = 1; i <= order; ++i) c.push_back(std::stod(smallReal(2000)));
      if (random_.percent(20)) {
        for (int i = 0; i <= order; ++i) real(i == 0 ? std::string("1") : anyRootValue());
        return;
      }
      typeCoefficients(c);
      return;
    }
    const double scale = random_.percent(80) ? 1.0 : (random_.percent(50) ? 2.5 : 0.001);
    if (order > 0 && random_.percent(15)) {
      // refused as unstable, then asked again from gamma[0]
      typeCoefficients(coefficientsOf(std::vector<double>(static_cast<std::size_t>(order), 1.5), 1.0));
    }
    std::vector<double> roots;
    for (int i = 0; i < order; ++i) roots.push_back(random_.between(-850, 850) / 1000.0);
    typeCoefficients(coefficientsOf(roots, scale));
  }

  // The reader's dialogue for one of the data files, or for a missing one.
  void readDataFile() {
    const int which = random_.below(static_cast<int>(dataFiles().size()) + 1);
    if (which == static_cast<int>(dataFiles().size())) {
      line(random_.percent(50) ? "missing.txt" : garbageLine(random_));
      pause();
      n_ = 0;
      fileRead_ = false;
      return;
    }
    const DataFile& file = dataFiles()[static_cast<std::size_t>(which)];
    line(file.name);
    for (int i = 0; i < file.pauses; ++i) pause();
    n_ = file.n;
    if (file.decide) {
      const bool join = random_.percent(80);
      yesNo(join);
      if (!join) {
        pause();
        n_ = 0;
      }
    }
    fileRead_ = true;
    constant_ = file.constant;
    positive_ = file.positive;
  }

  // The data graph after an acquisition.
  void dataGraph() {
    if (!present_ || n_ <= 1) return;
    ensurePageParameters();
    graph();
  }

  void acquireData() {
    const int choice = present_ ? random_.between(1, 3) : random_.between(1, 2);
    menu(1, present_ ? 3 : 2, choice);
    if (choice == 1) {
      readDataFile();
      if (fileRead_) {
        present_ = true;
        simulated_ = false;
      }
    } else if (choice == 2) {
      if (!modelSpecified_) modelCommand();
      static constexpr std::array<int, 8> kSizes = {16, 17, 100, 199, 200, 256, 500, 60};
      const int size = random_.percent(70) ? random_.pick(kSizes) : random_.between(16, 500);
      if (random_.percent(10)) menu(16, 500, random_.percent(50) ? 15 : 501);  // refused
      menu(16, 500, size);
      n_ = size;
      present_ = true;
      simulated_ = true;
      constant_ = false;
      positive_ = false;
    }
    dataGraph();
  }

  // readDataSeries: the reader, the interval question, the naming.
  void readAndName() {
    readDataFile();
    static constexpr std::array<std::string_view, 4> kRefused = {"", "x", "1", " a"};
    while (random_.percent(10)) line(random_.pick(kRefused));
    static constexpr std::array<std::string_view, 8> kIntervals = {"a", "Q", "m", "n", "annual", "M", "quarterly", "N"};
    line(random_.pick(kIntervals));
    present_ = n_ > 0;
    if (present_) {
      const bool rename = random_.percent(50);
      yesNo(rename);
      if (rename) line(seriesName());
    }
    simulated_ = false;
    logs_ = false;
    differences_ = 0;
  }

  std::string seriesName() {
    static constexpr std::array<std::string_view, 6> kNames = {
        "Kew rainfall", "", "the Output of the Works", "$x_t$ & {y} # 100% ~ ^_\\", "a b", "Zürich"};
    if (random_.percent(20)) return randomText(random_, static_cast<std::size_t>(random_.between(1, 400)));
    return std::string(random_.pick(kNames));
  }

  void transformData() {
    if (!present_) readAndName();
    const int choice = random_.between(1, 4);
    menu(1, 4, choice);
    switch (choice) {
      case 1:
        pause();
        if (!logs_ && present_ && n_ > 0 && positive_) {
          logs_ = true;
          positive_ = false;
        }
        break;
      case 2:
        if (differences_ == 1) {
          const bool again = random_.percent(70);
          yesNo(again);
          if (!again) break;
        }
        pause();
        if (differences_ < 2 && n_ >= 2) {
          ++differences_;
          --n_;
          positive_ = false;
        }
        break;
      case 3: fitTrend(); break;
      default: break;
    }
  }

  void fitTrend() {
    ensurePageParameters();
    if (!present_) readAndName();
    if (!present_ || n_ < 1) {
      pause();
      return;
    }
    const int highest = std::min(12, n_ - 1);
    if (random_.percent(10)) menu(0, highest, highest + 1);  // refused
    menu(0, highest, random_.between(0, highest));
    graph();
    graph();
    const bool replace = random_.percent(40);
    yesNo(replace);
    if (replace) {
      constant_ = false;
      positive_ = false;
    }
  }

  void correlograms() {
    ensurePageParameters();
    const int choice = random_.between(1, 4);
    menu(1, 4, choice);
    if (choice <= 2) {
      if (!present_) {
        acquireData();
        if (choice == 1 && present_ && n_ >= 2) {
          for (bool correct = false; !correct;) {
            line(seriesName());
            correct = random_.percent(80);
            yesNo(correct);
          }
        }
      }
      if (!present_ || n_ < 2 || constant_) {
        pause();
        return;
      }
      lagCount();
      graph();
      return;
    }
    if (!modelSpecified_) modelCommand();
    lagCount();
    graph();
    if (simulated_ && present_ && n_ >= 2) graph();
  }

  void spectralDensity() {
    if (!modelSpecified_) modelCommand();
    ensurePageParameters();
    graph();
  }

  void periodogram() {
    if (!present_) acquireData();
    ensurePageParameters();
    pause();
    if (!present_ || n_ < 16) return;
    graph();
  }

  void saveAndExit() {
    const int choice = random_.between(1, 4);
    menu(1, 4, choice);
    switch (choice) {
      case 1:
        if (modelSpecified_) {
          outputName();
        } else {
          pause();
        }
        break;
      case 2:
        if (present_) {
          yesNo(random_.percent(50));
          outputName();
        } else {
          pause();
        }
        break;
      case 3: break;
      default: quit_ = true; break;
    }
  }

  Random random_;
  std::string script_;
  bool quit_ = false;
  bool pagePending_ = true;
  bool wantPostScript_ = false;
  bool modelSpecified_ = false;
  int p_ = 0, q_ = 0;  // the orders of the model specified last
  bool present_ = false;
  bool fileRead_ = false;
  bool simulated_ = false;
  bool constant_ = false;
  bool positive_ = false;
  bool logs_ = false;
  int differences_ = 0;
  int n_ = 0;
};

std::string scriptFor(int index) {
  return ScriptWriter(kSeed * 1000003ULL + static_cast<std::uint64_t>(index)).write();
}

// ---------------------------------------------------------------------------
// Checking one run.

// The lines of a script as the program reads them: cut to 255 characters, with or
// without a carriage return at the end.
std::set<std::string> typedLines(const std::string& script) {
  std::set<std::string> lines;
  std::istringstream in(script);
  for (std::string raw; std::getline(in, raw);) {
    std::string cut = raw.substr(0, kMaxLine);
    lines.insert(cut);
    if (!raw.empty() && raw.back() == '\r') {
      raw.pop_back();
      lines.insert(raw.substr(0, kMaxLine));
    }
  }
  return lines;
}

std::string around(const std::string& text, std::size_t at) {
  const std::size_t from = at < 60 ? 0 : at - 60;
  return text.substr(from, 120);
}

// The legitimate file failures a script can provoke: a name the system cannot
// create (a directory such as "." or "..", a name holding a NUL), and a name longer
// than the 255 characters read, which from a script ends the run instead of being
// cut to name another file.
bool isUncreatableName(const std::string& name) {
  return name == "." || name == ".." || name.find('\0') != std::string::npos;
}

bool endsForAnUncreatableName(const ProgramRun& run, const std::set<std::string>& lines) {
  for (const std::string& name : lines) {
    if (name.size() == kMaxLine &&
        run.err == "varelo: cannot create " + name + "...: File name too long\n") {
      return true;
    }
    if (!isUncreatableName(name)) continue;
    std::string shownName;  // the message shows a NUL as "\0"
    for (const char c : name) shownName += c == '\0' ? std::string("\\0") : std::string(1, c);
    if (run.err.starts_with("varelo: cannot create " + shownName + ": ")) return true;
  }
  return false;
}

// What is wrong with one run in `directory`, or an empty text.
std::string faultOf(const ProgramRun& run, const std::string& script, const fs::path& directory) {
  if (run.timedOut) return "no end within " + std::to_string(kSecondsPerRun) + " s";
  const std::set<std::string> lines = typedLines(script);
  const bool fileFailure = run.status == 3 && endsForAnUncreatableName(run, lines);
  if (run.status != 0 && run.status != 2 && !fileFailure) {
    return "status " + std::to_string(run.status) + ", standard error:\n" + run.err;
  }
  if (run.status == 0 && !run.err.empty()) return "status 0 with standard error:\n" + run.err;
  if (run.status == 2 && run.err != "varelo: the input ended\n") {
    return "status 2 with standard error:\n" + run.err;
  }
  if (const std::size_t at = nonFiniteAt(run.out); at != std::string::npos) {
    return "NaN or infinity on the console: ..." + around(run.out, at) + "...";
  }
  std::set<std::string> allowed = lines;
  // the parameters and the results have their numbers in a CSV file beside them
  for (const std::string& line : lines) allowed.insert(line + ".csv");
  for (const DataFile& file : dataFiles()) allowed.insert(file.name);
  // a LaTeX figure's graphics beside it, named like it
  for (const std::string& line : lines) {
    if (line.size() > 4 && line.ends_with(".tex")) {
      const std::string base = line.substr(0, line.size() - 4);
      allowed.insert(base + ".eps");
      allowed.insert(base + ".pdf");
    }
  }
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    if (allowed.count(name) == 0) return "a file the script did not name: '" + name + "'";
    if (!entry.is_regular_file()) return "not a regular file: '" + name + "'";
    if (!holdsNumbersAsText(name)) continue;
    const std::string contents = readWholeFile(entry.path().string());
    if (const std::size_t at = nonFiniteAt(contents); at != std::string::npos) {
      return "NaN or infinity in " + name + ": ..." + around(contents, at) + "...";
    }
  }
  return "";
}

void placeDataFiles(const fs::path& directory) {
  for (const DataFile& file : dataFiles()) {
    std::ofstream(directory / file.name, std::ios::binary) << file.contents;
  }
}

// Runs one script in a fresh directory under `root`; the fault, or an empty text.
std::string runScript(const std::string& script, const fs::path& root, const std::string& label) {
  const fs::path directory = root / label;
  fs::create_directories(directory);
  placeDataFiles(directory);
  const ProgramRun run = runProgram(VARELO_BINARY, script, directory.string(), kSecondsPerRun);
  std::string fault = faultOf(run, script, directory);
  std::error_code ignored;
  fs::remove_all(directory, ignored);
  return fault;
}

// The script with its unprintable bytes escaped, one line per line.
std::string shown(const std::string& script) {
  std::string text;
  for (const char ch : script) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      text += "\\n\n";
    } else if (c == '\\') {
      text += "\\\\";
    } else if (c < 32 || c >= 127) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      text += escaped;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

struct Failure {
  int index;
  std::string fault;
};

// Runs scripts first..last-1 with kWorkers processes, each taking every
// kWorkers-th script; each writes its faults to a report file of its own.
std::vector<Failure> runScripts(int first, int last, const fs::path& root) {
  std::vector<pid_t> workers;
  for (int w = 0; w < kWorkers; ++w) {
    const pid_t pid = fork();
    if (pid < 0) {
      ADD_FAILURE() << "fork failed";
      break;
    }
    if (pid == 0) {
      std::ofstream report(root / ("report-" + std::to_string(w)), std::ios::binary);
      for (int i = first + w; i < last; i += kWorkers) {
        const std::string fault = runScript(scriptFor(i), root, "run-" + std::to_string(i));
        if (!fault.empty()) {
          std::string oneLine = fault;
          std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
          report << i << '\t' << oneLine << '\n' << std::flush;
        }
      }
      report.close();
      _exit(0);
    }
    workers.push_back(pid);
  }
  for (const pid_t pid : workers) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a worker ended with " << status;
  }
  std::vector<Failure> failures;
  for (int w = 0; w < kWorkers; ++w) {
    std::ifstream report(root / ("report-" + std::to_string(w)));
    for (std::string entry; std::getline(report, entry);) {
      const std::size_t tab = entry.find('\t');
      failures.push_back({std::stoi(entry.substr(0, tab)), entry.substr(tab + 1)});
    }
  }
  std::sort(failures.begin(), failures.end(),
            [](const Failure& a, const Failure& b) { return a.index < b.index; });
  return failures;
}

TEST(Robustness, SeededRandomScriptsEndWellAndWriteOnlyNamedFiles) {
  ScratchDirectory scratch;
  const std::vector<Failure> failures = runScripts(0, kScripts, scratch.path(""));
  std::ostringstream summary;
  int shownInFull = 0;
  for (const Failure& failure : failures) {
    summary << "script " << failure.index << ": " << failure.fault << '\n';
    if (shownInFull++ >= kScriptsShownInFull) continue;
    const std::string script = scriptFor(failure.index);
    const std::string saved = "robustness-failure-" + std::to_string(failure.index) + ".txt";
    std::ofstream(saved, std::ios::binary) << script;
    summary << "  written to " << (fs::current_path() / saved).string()
            << " (save it under tests/end_to_end/data/robustness/ to replay it), script:\n"
            << shown(script) << '\n';
  }
  EXPECT_TRUE(failures.empty()) << "seed " << kSeed << ", " << kScripts << " scripts; "
                                << failures.size() << " failed:\n"
                                << summary.str();
}

// Scripts that once failed, replayed as they were saved.
TEST(Robustness, SavedScriptsEndWellAndWriteOnlyNamedFiles) {
  ScratchDirectory scratch;
  const fs::path saved = fs::path(VARELO_TEST_DATA) / "robustness";
  ASSERT_TRUE(fs::is_directory(saved)) << saved;
  for (const auto& entry : fs::directory_iterator(saved)) {
    const std::string script = readWholeFile(entry.path().string());
    const std::string fault = runScript(script, scratch.path(""), entry.path().filename().string());
    EXPECT_EQ(fault, "") << entry.path() << ":\n" << shown(script);
  }
}

}  // namespace
