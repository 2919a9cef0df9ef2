#pragma once
// The launcher's own flow: the screen and dialog set-up, the dialog, the
// check of the chosen demo, and the game that plays it.
#include <functional>
#include <string_view>

namespace dos {

class Console;
struct GameHost;
struct UsageProblem;

// How the screen is left when the terminal is given back.
enum class HandOver {
  asDrawn,  // as the launcher drew it, the cursor where it was put
  cleared,  // blank in the terminal's own colours, the cursor at row 1, column 1
};

// Gives the terminal back as it was found, with the screen as the launcher
// left it or cleared: before the game starts, or at the end.
using HandBackTerminal = std::function<void(HandOver)>;

// The dialog settings and colours the launcher gives its dialog.
void setUpLauncherLooks();

// The usage error on standard error, naming the option at fault and why;
// returns its exit status, 2.
int reportUsageError(Console& console, const UsageProblem& problem);

// Everything after the common start-up, with the toolkit started on its
// back end: the game that host offers (none: the message at once, without
// the dialog), the dialog, the check of the demo, the game. Errors go to
// standard error through console. Returns the exit status: the game's, 0
// when nothing was played, 127 when no game was found, 1 for a fatal
// error; an ending signal that came while the game ran ends the launcher
// with that signal once the game has ended.
int runLauncher(std::string_view commandTail, Console& console, const HandBackTerminal& handBack, const GameHost& host);

}  // namespace dos
