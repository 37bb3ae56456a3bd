// The built program as a user runs it, timed from start to exit: a whole scripted
// session through all eight main-menu entries (session/varelo_session.txt), graphs
// headless (no DISPLAY), PostScript on, standard output to /dev/null, every run in a
// fresh temporary directory; beside it a run that only starts and exits. The peak
// resident memory of the runs is reported as a counter.
//
// The program is the varelo beside this benchmark's folder (build-bench/varelo), or
// the one named by the environment variable VARELO_BINARY.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path programPath() {
  if (const char* named = std::getenv("VARELO_BINARY")) return named;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "varelo";
}

// The answers of the session file: lines starting with "##" are notes, and on every
// other line the text from '#' on, with the blanks before it, is a comment.
std::string sessionAnswers() {
  std::ifstream in(fs::path(__FILE__).parent_path() / "session" / "varelo_session.txt");
  std::string answers;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("##", 0) == 0) continue;
    const std::size_t comment = line.find('#');
    if (comment != std::string::npos) line.erase(comment);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    answers += line + "\n";
  }
  return answers;
}

// The environment of the run: this one without DISPLAY.
std::vector<char*> headlessEnvironment() {
  std::vector<char*> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) environment.push_back(*e);
  }
  environment.push_back(nullptr);
  return environment;
}

struct Run {
  int status = -1;
  long peakKib = 0;
  double seconds = 0;
};

// Runs the program in `directory` with `input` on its standard input.
Run runProgram(const fs::path& program, const fs::path& input, const fs::path& directory,
               std::vector<char*>& environment) {
  Run run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || chdir(directory.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, environment.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child > 0 && wait4(child, &status, 0, &usage) == child) {
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKib = usage.ru_maxrss;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

int countFigures(const fs::path& directory) {
  int figures = 0;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().extension() == ".ps") ++figures;
  }
  return figures;
}

void timeSession(benchmark::State& state, const std::string& answers, int figures) {
  const fs::path program = programPath();
  if (!fs::exists(program)) {
    state.SkipWithError(("no program at " + program.string()).c_str());
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "varelo-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  const fs::path work = pattern;
  const fs::path input = work / "answers";
  std::ofstream(input) << answers;
  std::vector<char*> environment = headlessEnvironment();

  long peakKib = 0;
  int runs = 0;
  for (auto _ : state) {
    const fs::path directory = work / ("run" + std::to_string(runs++));
    fs::create_directory(directory);
    const Run run = runProgram(program, input, directory, environment);
    state.SetIterationTime(run.seconds);
    if (run.status != 0 || countFigures(directory) != figures) {
      state.SkipWithError(("the session ended with status " + std::to_string(run.status) +
                           " after " + std::to_string(countFigures(directory)) + " figures")
                              .c_str());
      break;
    }
    if (run.peakKib > peakKib) peakKib = run.peakKib;
    fs::remove_all(directory);
  }
  fs::remove_all(work);
  state.counters["peak_MiB"] = peakKib / 1024.0;
}

// Intro, main menu, all eight entries, 12 PostScript figures, two saved files.
void BM_WholeSession(benchmark::State& state) { timeSession(state, sessionAnswers(), 12); }
BENCHMARK(BM_WholeSession)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// Intro, then straight to the exit entry.
void BM_StartAndExit(benchmark::State& state) { timeSession(state, "\n8\n4\n", 0); }
BENCHMARK(BM_StartAndExit)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
