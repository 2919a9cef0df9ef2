/*
 * Turns SIGWINCH into a flag and a byte in a non-blocking pipe: the byte wakes a poll, the flag
 * tells whether a resize happened. Several signals before the next take count as one.
 */
#include "resize_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace dos {
namespace {

// Reached from the signal handler, so program-wide.
std::atomic<bool> resized{false};
int noticePipe[2] = {-1, -1};

void onResize(int) {
  const int savedErrno = errno;
  resized.store(true);
  // A full pipe already holds a notice.
  [[maybe_unused]] ssize_t ignored = write(noticePipe[1], "", 1);
  // The interrupted code may be about to read errno, which write can change.
  errno = savedErrno;
}

}  // namespace

int resizeNoticeFd() {
  if (noticePipe[0] >= 0) return noticePipe[0];
  if (pipe2(noticePipe, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
  struct sigaction action {};
  action.sa_handler = onResize;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
  return noticePipe[0];
}

bool takeResizeNotice() {
  char drain[64];
  // The pipe is emptied before the flag is cleared. A signal in between then costs one needless
  // wakeup; in the other order its byte could be lost with the flag still set.
  while (noticePipe[0] >= 0 && read(noticePipe[0], drain, sizeof drain) > 0) {
  }
  return resized.exchange(false);
}

}  // namespace dos
