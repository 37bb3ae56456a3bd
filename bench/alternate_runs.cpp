// Times whole programs beside each other in one run: each round runs every program
// once, in an order rotated from one round to the next (two programs alternate who
// goes first), each in a fresh empty directory with its standard input from a file,
// standard output to /dev/null and no DISPLAY. A run must end with status 0 and
// leave the number of files it is expected to write. Prints one line per run:
//
//   <name> <round> <microseconds> <peak resident KiB>
//
// the time from the fork to the end of the wait, the memory from wait4's rusage.
// One unmeasured run of each comes first (round 0), so all start from warm caches.
//
//   alternate_runs <rounds> -- <name> <input> <files> <program> [arguments] -- ...
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Program {
  std::string name;
  std::string input;
  int files = 0;
  std::vector<std::string> command;
};

std::vector<char*> headlessEnvironment() {
  std::vector<char*> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) environment.push_back(*e);
  }
  environment.push_back(nullptr);
  return environment;
}

int filesIn(const fs::path& directory) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file()) ++count;
  }
  return count;
}

// Runs one program in a fresh directory under `work`; false when it failed.
bool runOnce(const Program& program, int round, const fs::path& work, std::vector<char*>& environment) {
  std::string pattern = (work / "run.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  const fs::path directory = pattern;
  std::vector<char*> argv;
  for (const std::string& word : program.command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(program.input.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || chdir(directory.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    execve(argv[0], argv.data(), environment.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  const bool waited = child > 0 && wait4(child, &status, 0, &usage) == child;
  const auto end = std::chrono::steady_clock::now();
  const int files = filesIn(directory);
  fs::remove_all(directory);
  if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || files != program.files) {
    std::fprintf(stderr, "%s: status %d, %d files (expected %d)\n", program.name.c_str(),
                 waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1, files, program.files);
    return false;
  }
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(end - start).count();
  std::printf("%s %d %lld %ld\n", program.name.c_str(), round, static_cast<long long>(micros),
              usage.ru_maxrss);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: alternate_runs <rounds> -- <name> <input> <files> <program> [args] -- ...\n");
    return 64;
  }
  const int rounds = std::atoi(argv[1]);
  // after each "--": the name, the input, the number of files, then the command
  std::vector<Program> programs;
  int field = 0;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      programs.emplace_back();
      field = 0;
      continue;
    }
    if (programs.empty()) return 64;
    Program& p = programs.back();
    switch (field++) {
      case 0: p.name = argv[i]; break;
      case 1: p.input = argv[i]; break;
      case 2: p.files = std::atoi(argv[i]); break;
      default: p.command.push_back(argv[i]); break;
    }
  }
  for (const Program& p : programs) {
    if (p.command.empty()) return 64;
  }
  std::string pattern = (fs::temp_directory_path() / "varelo-alternate-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path work = pattern;
  std::vector<char*> environment = headlessEnvironment();
  bool ok = true;
  for (const Program& p : programs) ok = ok && runOnce(p, 0, work, environment);
  for (int round = 1; ok && round <= rounds; ++round) {
    for (std::size_t k = 0; ok && k < programs.size(); ++k) {
      ok = runOnce(programs[(k + round) % programs.size()], round, work, environment);
    }
  }
  std::fflush(stdout);
  fs::remove_all(work);
  return ok ? 0 : 1;
}
