/*
 * Turns SIGWINCH into a readable descriptor: the handler posts to one shared notice, whose
 * descriptor callers poll and which takeResizeNotice empties.
 */
#include "resize_watch.h"

#include <signal.h>

#include "signal_notice.h"

namespace dos {
namespace {

// Reached from the signal handler, so program-wide.
SignalNotice resized;

void onResize(int) { resized.post(); }

}  // namespace

int resizeNoticeFd() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = onResize;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    // The notice must have its descriptor before the handler can post to it.
    return resized.fd() >= 0 && sigaction(SIGWINCH, &action, nullptr) == 0;
  }();
  return installed ? resized.fd() : -1;
}

bool takeResizeNotice() { return resized.take(); }

}  // namespace dos
