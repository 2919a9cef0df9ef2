#pragma once
// What a signal handler leaves for the program's poll(2): a flag, and a
// pipe that becomes readable when it is set.
#include <atomic>

namespace dos {

class SignalNotice {
 public:
  // The pipe's read end, made on first use; -1 when it cannot be made.
  int fd();
  // Sets the notice. For the signal handler: async-signal-safe.
  void post();
  // True, once, after each post; empties the pipe.
  bool take();

 private:
  std::atomic<bool> posted_{false};
  int pipe_[2] = {-1, -1};
};

}  // namespace dos
