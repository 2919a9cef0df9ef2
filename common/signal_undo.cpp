#include "signal_undo.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

#include "ending_signals.h"

namespace dos {
namespace {

enum class Undo { nothing, unlink, cut };
constexpr std::size_t kNameRoom = NAME_MAX + 1;

// A signal handler can reach only what lives at namespace scope, so the
// list is program-wide, with room for a few outputs at a time.
struct Slot {
  std::atomic<Undo> undo{Undo::nothing};
  int fd = -1;  // the folder of the name to unlink, or the file to cut
  std::array<char, kNameRoom> name{};
};
std::array<Slot, 4> slots;
static_assert(std::atomic<Undo>::is_always_lock_free);

void undoListed() {
  for (Slot& slot : slots) {
    switch (slot.undo.exchange(Undo::nothing)) {
      case Undo::unlink: ::unlinkat(slot.fd, slot.name.data(), 0); break;
      case Undo::cut: cutAtOffset(slot.fd); break;
      case Undo::nothing: break;
    }
  }
}

int take(Undo undo, int fd, std::string_view name) {
  if (name.size() >= kNameRoom) return -1;
  runOnEndingSignal(undoListed);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    if (slot.undo.load() != Undo::nothing) continue;
    slot.fd = fd;
    std::memcpy(slot.name.data(), name.data(), name.size());
    slot.name[name.size()] = '\0';
    slot.undo.store(undo);
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int unlinkOnSignal(int folder, std::string_view name) { return take(Undo::unlink, folder, name); }

int cutOnSignal(int fd) { return take(Undo::cut, fd, ""); }

void cutAtOffset(int fd) {
  const off_t written = ::lseek(fd, 0, SEEK_CUR);
  if (written >= 0) ::ftruncate(fd, written);
}

void forgetOnSignal(int slot) {
  if (slot >= 0) slots[static_cast<std::size_t>(slot)].undo.store(Undo::nothing);
}

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace dos
