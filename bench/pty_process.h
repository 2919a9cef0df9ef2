#pragma once
// For the benchmarks: a program started on a pseudo-terminal of 80 x 25 in a
// folder, as a terminal window starts it, and what it writes there.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

struct Output {
  std::size_t bytes = 0;
  Clock::time_point last;  // when the last of them came
  std::string text;        // the bytes themselves
};

class PtyProcess {
 public:
  // argv[0] is the program's path; the environment is a plain UTF-8 xterm's
  // unless terminal names another (such as "TERM=linux", "LC_ALL=C").
  PtyProcess(const std::vector<std::string>& argv, const std::string& folder,
             const std::vector<std::string>& terminal = {"TERM=xterm-256color", "LC_ALL=C.UTF-8"});
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // What the program writes until it has been quiet for `quiet`; a program
  // that writes each screen in one go has then completed it.
  Output readUntilQuiet(std::chrono::milliseconds quiet);
  void type(const std::string& keys);
  // The terminal's new size; the program is told as a terminal window tells it.
  void resize(int rows, int cols);
  // How often the scheduler has run the program's threads.
  long timesRun() const;
  Clock::time_point started() const { return started_; }

 private:
  Clock::time_point started_;
  pid_t pid_ = -1;
  int master_ = -1;
};

double milliseconds(Clock::duration duration);

}  // namespace bench
