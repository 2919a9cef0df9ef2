#pragma once
// Starting the game: the command that plays a demo, and running it through
// the shell while the launcher waits.
#include <string>
#include <string_view>

namespace dos {

// The path as one shell word that the shell takes literally.
std::string shellQuote(std::string_view text);

// "doom -playdemo PATH" or, for the second game, "doom2 -playdemo PATH", with
// PATH quoted for the shell. prefix, when not empty, stands in place of the
// word "doom" or "doom2": a command of the user's that may carry options.
std::string gameCommand(bool secondGame, std::string_view demoHostPath, std::string_view prefix);

// The user's command prefix for the game: $DEMOSTART_DOOM or $DEMOSTART_DOOM2.
std::string gamePrefixFromEnvironment(bool secondGame);

// Runs command through /bin/sh -c and waits for it, its exit status ignored.
// Returns 0, or the errno of a shell that could not be started.
int runThroughShell(const std::string& command);

}  // namespace dos
