// demostart beside dialog --fselect, both as whole processes on a
// pseudo-terminal of 80 x 25 in a folder of 20 demos, measured the same way
// in one run: time from the start to the first complete screen, bytes
// written for one Down in the file list, and wake-ups while idle.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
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

struct Output {
  std::size_t bytes = 0;
  Clock::time_point last;
};

class PtyProcess {
 public:
  PtyProcess(const Program& program, const std::string& folder) : started_(Clock::now()) {
    std::vector<char*> argv;
    for (const std::string& arg : program.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment = {"TERM=xterm-256color", "LC_ALL=C.UTF-8", "HOME=" + folder,
                                            "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(folder.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    if (pid_ < 0) {
      std::perror("forkpty");
      std::exit(1);
    }
  }
  ~PtyProcess() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(master_);
  }
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // What the program writes until it has been quiet for kQuiet.
  Output readUntilQuiet() {
    Output output;
    pollfd watched{master_, POLLIN, 0};
    while (poll(&watched, 1, static_cast<int>(std::chrono::milliseconds(kQuiet).count())) > 0) {
      char buffer[65536];
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      output.bytes += static_cast<std::size_t>(got);
      output.last = Clock::now();
    }
    return output;
  }

  void type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::perror("write");
  }

  // How often the scheduler has run the program's threads.
  long timesRun() const {
    long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task")) {
      long cpu = 0;
      long waited = 0;
      long runs = 0;
      std::ifstream(task.path() / "schedstat") >> cpu >> waited >> runs;
      total += runs;
    }
    return total;
  }

  Clock::time_point started() const { return started_; }

 private:
  Clock::time_point started_;
  pid_t pid_ = -1;
  int master_ = -1;
};

struct Figures {
  double startMedianMs = 0;
  double startMinMs = 0;
  std::size_t startBytes = 0;
  std::size_t downBytes = 0;
  long idleWakeups = 0;
  std::size_t idleBytes = 0;
};

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

void measureStart(const Program& program, const std::string& folder, std::vector<double>& times, Figures& figures) {
  PtyProcess process(program, folder);
  const Output screen = process.readUntilQuiet();
  times.push_back(milliseconds(screen.last - process.started()));
  figures.startBytes = screen.bytes;
}

void measureDownAndIdle(const Program& program, const std::string& folder, Figures& figures) {
  PtyProcess process(program, folder);
  process.readUntilQuiet();
  for (char key : program.toFileList) {
    process.type(std::string(1, key));
    process.readUntilQuiet();
  }
  process.type(kDown);
  figures.downBytes = process.readUntilQuiet().bytes;

  const long before = process.timesRun();
  std::this_thread::sleep_for(kIdleTime);
  figures.idleWakeups = process.timesRun() - before;
  figures.idleBytes = process.readUntilQuiet().bytes;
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
  std::printf("(median of %d starts; idle for %lld s after the Down; goals: start no slower than dialog, "
              "Down at most 2 x dialog's bytes, 0 idle wake-ups)\n",
              kStartRuns, static_cast<long long>(std::chrono::seconds(kIdleTime).count()));
  return 0;
}
