#pragma once
// Files that a killed run must not leave behind: when a signal ends the
// program (ending_signals.h), the names on this list are unlinked first, and
// the signal then ends the program as it would have.
#include <signal.h>

#include <string_view>

namespace dos {

// Puts path on the list; its slot, or -1 when the list has no room for it.
// Installs the signal handlers on first use.
int unlinkOnSignal(std::string_view path);

// Takes a slot's name off the list (its file was renamed or removed).
void forgetOnSignal(int slot);

// Holds back every signal while it lives, so that creating or renaming a
// file and putting it on or off the list happen as one step.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace dos
