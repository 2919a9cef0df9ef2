/*
 * Runs a program as the child of a pseudo-terminal and observes it from the master side. The
 * constructor forks and keeps the child's pid and the master descriptor, which the other methods
 * share. Keys, output and size changes pass through the descriptor, while the scheduler counts are
 * read from /proc by pid. The destructor ends the child, whatever state it is in.
 */
#include "pty_process.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bench {

// The clock is read before the fork, so times measured from it include process creation and
// program loading.
PtyProcess::PtyProcess(const std::vector<std::string>& args, const std::string& folder,
                       const std::vector<std::string>& terminal)
    : started_(Clock::now()) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment = terminal;
  environment.push_back("HOME=" + folder);
  environment.push_back("PATH=/usr/bin:/bin");
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  // The child leaves through _exit, so output buffers copied from the parent are not flushed a
  // second time.
  if (pid_ == 0) {
    if (chdir(folder.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (pid_ < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
}

PtyProcess::~PtyProcess() {
  kill(pid_, SIGKILL);
  // Without the wait, each killed child would stay a zombie while the benchmark runs.
  waitpid(pid_, nullptr, 0);
  close(master_);
}

Output PtyProcess::readUntilQuiet(std::chrono::milliseconds quiet) {
  Output output;
  pollfd watched{master_, POLLIN, 0};
  // The timeout begins anew after each piece, so it bounds the gap between pieces, not the total
  // time.
  while (poll(&watched, 1, static_cast<int>(quiet.count())) > 0) {
    char buffer[65536];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) break;
    output.bytes += static_cast<std::size_t>(got);
    // Stamped at each piece, so the final quiet wait is not counted in the time.
    output.last = Clock::now();
    output.text.append(buffer, static_cast<std::size_t>(got));
  }
  return output;
}

void PtyProcess::type(const std::string& keys) {
  if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::perror("write");
}

long PtyProcess::timesRun() const {
  long total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task")) {
    long cpu = 0;
    long waited = 0;
    long runs = 0;
    // The third number counts the time slices run; a file that cannot be read adds 0. Only threads
    // alive now are listed, so callers compare two readings.
    std::ifstream(task.path() / "schedstat") >> cpu >> waited >> runs;
    total += runs;
  }
  return total;
}

void PtyProcess::resize(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  // The kernel sends SIGWINCH to the terminal's foreground processes.
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) std::perror("TIOCSWINSZ");
}

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

}  // namespace bench
