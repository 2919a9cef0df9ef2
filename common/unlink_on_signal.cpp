#include "unlink_on_signal.h"

#include <limits.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

#include "ending_signals.h"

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

void unlinkListed() {
  for (Slot& slot : slots) {
    if (slot.inUse.exchange(false)) ::unlink(slot.path.data());
  }
}

}  // namespace

int unlinkOnSignal(std::string_view path) {
  if (path.size() >= PATH_MAX) return -1;
  runOnEndingSignal(unlinkListed);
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
