#include "unlink_on_signal.h"

#include <limits.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace dos {
namespace {

// A signal handler can reach only what lives at namespace scope, so the
// list is program-wide, with room for a few outputs at a time.
struct Slot {
  std::atomic<bool> inUse{false};
  std::array<char, PATH_MAX> path{};
};
std::array<Slot, 4> slots;
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
std::array<struct sigaction, kEndingSignals.size()> previousActions{};

void onEndingSignal(int signal) {
  const int savedErrno = errno;
  for (Slot& slot : slots) {
    if (slot.inUse.exchange(false)) ::unlink(slot.path.data());
  }
  // The signal goes on to what was there before (the default: the process
  // ends with it); it is delivered when this handler returns.
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (kEndingSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  }
  raise(signal);
  errno = savedErrno;
}

void installHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previousActions[i]);
    // A signal the program was started to ignore (nohup) stays ignored.
    if (previousActions[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigfillset(&action.sa_mask);
    sigaction(kEndingSignals[i], &action, nullptr);
  }
}

}  // namespace

int unlinkOnSignal(std::string_view path) {
  if (path.size() >= PATH_MAX) return -1;
  installHandlers();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    if (slot.inUse.load()) continue;
    std::memcpy(slot.path.data(), path.data(), path.size());
    slot.path[path.size()] = '\0';
    slot.inUse.store(true);
    return static_cast<int>(i);
  }
  return -1;
}

void forgetOnSignal(int slot) {
  if (slot >= 0) slots[static_cast<std::size_t>(slot)].inUse.store(false);
}

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace dos
