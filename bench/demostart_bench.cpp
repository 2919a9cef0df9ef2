// demostart beside dialog --fselect, both as whole processes on a
// pseudo-terminal of 80 x 25 in a folder of 20 demos, measured the same way
// in one run: time from the start to the first complete screen, bytes
// written for one Down in the file list, and wake-ups while idle.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_process.h"

namespace {

using bench::milliseconds;
using bench::Output;
using bench::PtyProcess;
using namespace std::chrono_literals;

constexpr const char* kDialog = "/usr/bin/dialog";
constexpr const char* kDown = "\x1bOB";  // what a terminal in keypad mode sends
constexpr int kStartRuns = 30;
// Both programs write each screen in one go; this long without output means
// the screen is complete.
constexpr auto kQuiet = 200ms;
constexpr auto kIdleTime = 3s;

struct Program {
  std::string name;
  std::vector<std::string> argv;
  std::string toFileList;  // keys that make the file list current
};

struct Figures {
  double startMedianMs = 0;
  double startMinMs = 0;
  std::size_t startBytes = 0;
  std::size_t downBytes = 0;
  long idleWakeups = 0;
  std::size_t idleBytes = 0;
};

void measureStart(const Program& program, const std::string& folder, std::vector<double>& times, Figures& figures) {
  PtyProcess process(program.argv, folder);
  const Output screen = process.readUntilQuiet(kQuiet);
  times.push_back(milliseconds(screen.last - process.started()));
  figures.startBytes = screen.bytes;
}

void measureDownAndIdle(const Program& program, const std::string& folder, Figures& figures) {
  PtyProcess process(program.argv, folder);
  process.readUntilQuiet(kQuiet);
  for (char key : program.toFileList) {
    process.type(std::string(1, key));
    process.readUntilQuiet(kQuiet);
  }
  process.type(kDown);
  figures.downBytes = process.readUntilQuiet(kQuiet).bytes;

  const long before = process.timesRun();
  std::this_thread::sleep_for(kIdleTime);
  figures.idleWakeups = process.timesRun() - before;
  figures.idleBytes = process.readUntilQuiet(kQuiet).bytes;
}

}  // namespace

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("demostart-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (int i = 1; i <= 20; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "DEMO%02d.LMP", i);
    std::ofstream(folder / name) << std::string(1000 * i, 'm');
  }

  // The launcher's file list becomes current with the Enter that sets the
  // default extension; dialog's after four Tabs.
  std::vector<Program> programs = {{"demostart", {DEMOSTART_PROGRAM}, "\r"}};
  if (access(kDialog, X_OK) == 0) {
    programs.push_back({"dialog --fselect", {kDialog, "--fselect", folder.string() + "/", "18", "54"}, "\t\t\t\t"});
  } else {
    std::printf("(%s is not installed: no comparison)\n", kDialog);
  }

  std::vector<Figures> figures(programs.size());
  std::vector<std::vector<double>> startTimes(programs.size());
  for (int run = 0; run < kStartRuns; ++run) {
    for (std::size_t p = 0; p < programs.size(); ++p) measureStart(programs[p], folder, startTimes[p], figures[p]);
  }
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::vector<double>& times = startTimes[p];
    std::sort(times.begin(), times.end());
    figures[p].startMedianMs = times[times.size() / 2];
    figures[p].startMinMs = times.front();
    measureDownAndIdle(programs[p], folder, figures[p]);
  }
  std::filesystem::remove_all(folder);

  std::printf("%-18s %12s %10s %12s %12s %14s %11s\n", "", "start ms", "min ms", "start bytes", "Down bytes",
              "idle wake-ups", "idle bytes");
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const Figures& f = figures[p];
    std::printf("%-18s %12.2f %10.2f %12zu %12zu %14ld %11zu\n", programs[p].name.c_str(), f.startMedianMs,
                f.startMinMs, f.startBytes, f.downBytes, f.idleWakeups, f.idleBytes);
  }
  std::printf(
      "(median of %d starts; idle for %lld s after the Down; goals: Down at most 2 x dialog's bytes, "
      "0 idle wake-ups; the start's goal is dialog_folder_bench's)\n",
      kStartRuns, static_cast<long long>(std::chrono::seconds(kIdleTime).count()));
  return 0;
}
