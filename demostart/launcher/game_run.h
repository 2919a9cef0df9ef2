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
  int startError = 0;  // errno of a shell that could not be started, else 0
  int status = 0;      // the exit status, 128 + the signal when it was killed
};

// Runs command through /bin/sh -c and waits for it. Ctrl+C and Ctrl+\ go
// to the game meanwhile, not to the launcher.
ShellRun runThroughShell(const std::string& command);

}  // namespace dos
