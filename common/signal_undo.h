#pragma once
// What an ending signal (ending_signals.h) undoes of the outputs before the
// program ends as it would have: a new file is unlinked, so that the old
// output stays as it was, and an output written in place is cut after what
// was written, so that no old content stays behind the new.
#include <signal.h>

#include <string_view>

#include "unique_handle.h"

namespace dos {

// Puts name in folder (a descriptor) on the list; its slot, or -1 when the
// list has no room for it. Installs the signal handlers on first use.
int unlinkOnSignal(int folder, std::string_view name);

// Puts fd, a file written in order from its start, on the list of files to
// cut at their offset; its slot, or -1.
int cutOnSignal(int fd);

// Cuts fd, written in order from its start, after what was written: at its
// offset. Safe in a signal handler.
void cutAtOffset(int fd);

// Takes a slot off the list (its file was renamed, removed or finished);
// the descriptors it names must stay open until then.
void forgetOnSignal(int slot);

// A slot that is taken off the list when its owner goes.
using UndoSlot = UniqueHandle<forgetOnSignal>;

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
