#pragma once
// The launcher's own flow: the screen and dialog set-up, the dialog, the
// check of the chosen demo, and the game that plays it.
#include <functional>
#include <string_view>

namespace dos {

class Console;

// Gives the terminal back as it was found, with the screen as the launcher
// left it: before the game starts, or at the end.
using HandBackTerminal = std::function<void()>;

// The dialog settings and colours the launcher gives its dialog.
void setUpLauncherLooks();

// Everything after the common start-up, with the toolkit started on its
// back end. Errors go to standard error through console. Returns the exit
// status.
int runLauncher(std::string_view commandTail, Console& console, const HandBackTerminal& handBack);

}  // namespace dos
