#pragma once
// Which game plays a demo on this host: the user's command, else a doom
// engine found on PATH or in the games folders, with the IWAD (the game's
// data file) of the game chosen.
#include <optional>
#include <string>
#include <vector>

namespace dos {

// What the host offers to find the game with.
struct GameHost {
  std::string doomCommand;               // $DEMOSTART_DOOM
  std::string doom2Command;              // $DEMOSTART_DOOM2
  std::string path;                      // $PATH
  std::vector<std::string> gameFolders;  // searched after PATH
  std::vector<std::string> iwadFolders;  // in order, $DOOMWADDIR first when set
  std::string temporaryFolder;           // where a private folder may be made
};

// The environment, /usr/local/games and /usr/games, and $DOOMWADDIR,
// /usr/local/share/games/doom and /usr/share/games/doom; $TMPDIR or /tmp.
GameHost gameHostFromEnvironment();

// The shell words that stand before "-playdemo PATH", or nothing when no
// engine is found. The user's command, when set and not blank, as it is;
// else the quoted path of the first executable doom (doom2 for the second
// game; failing that, doom with the DOOM II data) on PATH or in the games
// folders, followed by "-iwad" and the quoted path of the first IWAD of the
// game found in the IWAD folders (names compared as DOS compares them),
// when there is one.
std::optional<std::string> chooseGame(bool secondGame, const GameHost& host);

// The reason to give when chooseGame found nothing: what was looked for,
// where, and what to do.
std::string noGameAdvice(bool secondGame, const GameHost& host);

}  // namespace dos
