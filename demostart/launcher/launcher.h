#pragma once
// The launcher's own flow: the screen and dialog set-up, the dialog, the
// check of the chosen demo, and the game that plays it.
#include <functional>
#include <optional>
#include <string_view>

namespace dos {

class Console;
struct GameHost;

// Gives the terminal back as it was found, with the screen as the launcher
// left it: before the game starts, or at the end.
using HandBackTerminal = std::function<void()>;

// The dialog settings and colours the launcher gives its dialog.
void setUpLauncherLooks();

// The first argument that begins with "-": no option is known but --help
// and --version, which are answered before.
std::optional<std::string_view> unknownOption(int argc, const char* const* argv);

// The usage error for option on standard error; returns its exit status, 2.
int reportUsageError(Console& console, std::string_view option);

// Everything after the common start-up, with the toolkit started on its
// back end: the dialog, the check of the demo, the game that host offers.
// Errors go to standard error through console. Returns the exit status:
// the game's, 0 when nothing was played, 127 when no game was found, 1 for
// a fatal error.
int runLauncher(std::string_view commandTail, Console& console, const HandBackTerminal& handBack,
                const GameHost& host);

}  // namespace dos
