/*
 * Pairs a flag, which holds the notice, with a non-blocking pipe, which wakes the poll.
 */
#include "signal_notice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace dos {

int SignalNotice::fd() {
  if (pipe_[0] < 0 && pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
  return pipe_[0];
}

void SignalNotice::post() {
  const int savedErrno = errno;
  posted_.store(true);
  // A full pipe already holds a notice.
  [[maybe_unused]] ssize_t ignored = write(pipe_[1], "", 1);
  errno = savedErrno;
}

bool SignalNotice::take() {
  char drain[64];
  // Drained before the flag is cleared: a post in between then costs a spare wake-up, not a lost
  // one.
  while (pipe_[0] >= 0 && read(pipe_[0], drain, sizeof drain) > 0) {
  }
  return posted_.exchange(false);
}

}  // namespace dos
