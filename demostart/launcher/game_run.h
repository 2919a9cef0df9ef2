#pragma once
// Starting the game: the command that plays a demo, and running it through
// the shell while the launcher waits.
#include <string>
#include <string_view>

namespace dos {

// The path as one shell word that the shell takes literally.
std::string shellQuote(std::string_view text);

// gameWords (the user's command, or an engine and its IWAD, see
// chooseGame), then "-playdemo" and the demo's path quoted for the shell.
std::string gameCommand(std::string_view gameWords, std::string_view demoHostPath);

struct ShellRun {
  int startError = 0;    // errno of a shell that could not be started, else 0
  int status = 0;        // the exit status, 128 + the signal when it was killed
  int endingSignal = 0;  // the first that came to the launcher meanwhile (game_signals.h), else 0
};

// Runs command through /bin/sh -c in a process group of its own, which is
// the terminal's foreground group while it runs when the launcher's was
// (so Ctrl+C, Ctrl+\ and Ctrl+Z go to the game alone), and waits for it.
// Signals to the launcher go on to the game as game_signals.h says; when
// the game stops, the launcher takes the terminal back and stops too, and
// when it is continued, it continues the game.
ShellRun runThroughShell(const std::string& command);

}  // namespace dos
