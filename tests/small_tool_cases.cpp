/*
 * Supplies tests of four small tools with ready-made runs and with the means to carry them out. A
 * run holds the input files, the old output and the output and screen text to expect; the long
 * runs leave the last two empty. A test lays out a run's files with prepare, starts the tool,
 * collects its status by pid and compares the folder's files with what the run promises. Limits
 * set through ToolLimit act on the test process and are inherited, so the object must be alive
 * when the tool is started.
 */
#include "small_tool_cases.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "catalogue_fixture.h"

extern char** environ;

namespace small_tools {
namespace {

using catalogue_fixture::padded;
using catalogue_fixture::recordBytes;

const std::string kClosingLines =
    "Scriptgen\n\n?brigens ist werde ich keine neueren Versionen dieses Tools\n"
    "erstellen! Also fragt erst gar nicht danach!!!\n(Au?er falls es einen schlimmen Bug gibt!!)\n";

// At 42 bytes it is longer than dirsum's new output of 7, so a write in place that forgot to
// truncate would leave a visible tail.
const std::string kOldOutput = "OLD OUTPUT LINE ONE\r\nOLD OUTPUT LINE TWO\r\n";

std::string scriptCommand(const std::string& frame) { return "task\"%46,22%@15@" + frame + "\"\r\nwait 800\r\n"; }

}  // namespace

std::vector<ToolCase> smallRuns() {
  std::string helloScript;
  // Each frame is 32 characters wide with the text at its right end. Step 1 gives 31 spaces and
  // "H", step 5 gives 27 spaces and "Hello", and the steps after that repeat the full word.
  for (std::size_t step = 1; step <= 32; ++step) {
    const std::size_t shown = std::min<std::size_t>(step, 5);
    helloScript += scriptCommand(std::string(32 - shown, ' ') + std::string("Hello").substr(0, shown));
  }
  // Holds the second catalogue record alone, since the first one is not expected in the output.
  const std::string block = "Spiel     : " + padded("Demo Game", 25) + "\r\nAutor     : " + padded("Author A", 25) +
                            "\r\nBox/Disk  : " + padded("Box 1", 25) + "\r\nBeschr.   : " + padded("first", 50) +
                            "\r\n\r\n";
  return {
      {"dirsum",
       {},
       {{"xx", "A.ZIP             3\r\nENDE\r\n"}},
       "FILES.GET",
       kOldOutput,
       "A.ZIP\r\n",
       "DIRSUM1 - LISTING SUMMARY\nA.ZIP             3\n 3 \nENDE\n 0 \nMenge (MBytes): 3\n"},
      {"scriptconv", {}, {{"shit.txt", "Hello\r\n"}}, "shit.csi", kOldOutput, helloScript, "Hello\n" + kClosingLines},
      {"catexport",
       {},
       {{"katalog.lst",
         recordBytes({"Never exported", "", "", {}}) + recordBytes({"Demo Game", "Author A", "Box 1", {"first"}})}},
       "spiele.txt",
       kOldOutput,
       block,
       padded("Demo Game", 25) + "\n"},
      {"eofmark", {"target"}, {}, "target", "0123456789", "\x1A\r\n3456789", ""},
  };
}

// Drops the last entry, so eofmark must stay last in smallRuns. It overwrites the first three
// bytes of its file and keeps the length, 10 bytes before and after, where the others write a
// whole new output.
std::vector<ToolCase> replacingRuns() {
  std::vector<ToolCase> runs = smallRuns();
  runs.pop_back();
  return runs;
}

// What is already on the screen when opening the output fails: dirsum has printed its heading by
// then, the others nothing.
std::string screenBeforeTheOutput(const ToolCase& run) {
  return run.program == "dirsum" ? "DIRSUM1 - LISTING SUMMARY\n" : "";
}

// Counting from 100000 gives all 20000 listing names the same width, F100000.ZIP to F119999.ZIP.
std::vector<ToolCase> longRuns() {
  std::string listing;
  for (int i = 0; i < 20000; ++i) listing += "F" + std::to_string(100000 + i) + ".ZIP      1\r\n";
  std::string catalogue;
  for (int i = 1; i <= 20000; ++i) catalogue += recordBytes({"Game " + std::to_string(i), "", "", {}});
  return {
      {"dirsum", {}, {{"xx", listing + "ENDE\r\n"}}, "FILES.GET", kOldOutput, "", ""},
      {"scriptconv", {}, {{"shit.txt", std::string(1000, 's') + "\r\n"}}, "shit.csi", kOldOutput, "", ""},
      {"catexport", {}, {{"katalog.lst", catalogue}}, "spiele.txt", kOldOutput, "", ""},
  };
}

std::string programPath(const ToolCase& run) { return testing_support::builtProgram(run.program + "/" + run.program); }

void prepare(const testing_support::TempDir& dir, const ToolCase& run) {
  for (const auto& [name, content] : run.inputs) testing_support::writeFile(dir.file(name), content);
  testing_support::writeFile(dir.file(run.output), run.before);
}

// The caller must hand the returned pid to waitForTool, or the ended child stays a zombie. A
// negative errFd discards the error text.
pid_t startTool(const ToolCase& run, const std::string& dir, int outFd, int errFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  if (errFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  // The child changes folder before it loads the program, so a relative program path would be
  // looked up from dir.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored in a started program. Resetting these two lets them end the
  // tool even if the test process ignores them.
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Without this flag the set of signals above has no effect.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  const std::string program = programPath(run);
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), run.args.begin(), run.args.end());
  // The pointers lead into the strings of arguments, which must be complete before this and stay
  // unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  // Freed before the result is checked, so that the throw leaks nothing.
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) throw std::runtime_error("cannot start " + program);
  return pid;
}

int waitForTool(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // Follows the shell's convention: an end by SIGINT, signal 2, gives 130.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Sorted because the order of a directory listing is not fixed. Links are followed, so one to a
// regular file shows that file's content, while folders, devices and dangling links get the
// marker.
Files filesIn(const std::string& dir) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    files.emplace_back(name,
                       entry.is_regular_file() ? testing_support::readFile(entry.path().string()) : "<not a file>");
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Lowers just the soft limit. The hard one stays, so the destructor can raise the soft limit again
// without special rights.
ToolLimit::ToolLimit(int resource, rlim_t value) : resource_(resource) {
  getrlimit(resource_, &previous_);
  rlimit limit = previous_;
  limit.rlim_cur = value;
  setrlimit(resource_, &limit);
}

ToolLimit::~ToolLimit() { setrlimit(resource_, &previous_); }

}  // namespace small_tools
