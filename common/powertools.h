#pragma once
// Toolkit-wide state that ptInit sets up for every program.

namespace dos {

struct PowerToolsState {
  // The keyboard's Insert state; the line editor's Ins key toggles it.
  bool insertMode = true;
};

extern PowerToolsState ptState;

// Switches the Insert state on. On this host bright backgrounds are always
// available and the small tools' terminal needs no preparation, so nothing
// else changes here; the launcher's screen prepares its terminal itself.
void ptInit();

}  // namespace dos
