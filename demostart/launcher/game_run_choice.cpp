#include "game_run_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <span>
#include <string_view>

#include "absolute_path.h"
#include "dos_names.h"
#include "game_run.h"

namespace dos {
namespace {

constexpr std::string_view kDoom = "doom";
constexpr std::string_view kDoom2 = "doom2";
constexpr std::array<std::string_view, 3> kDoomIwads = {"doom.wad", "doom1.wad", "freedoom1.wad"};
constexpr std::array<std::string_view, 2> kDoom2Iwads = {"doom2.wad", "freedoom2.wad"};

// An unset variable reads like an empty one, which also keeps a null pointer out of std::string.
std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::optional<std::string>& path) {
  struct stat st {};
  return path && stat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// PATH's entries, then the games folders. An empty entry of PATH is left
// out: a game is not looked for in whatever folder the demo is chosen from.
std::vector<std::string> engineFolders(const GameHost& host) {
  std::vector<std::string> folders;
  // The bound includes size() so that an empty last entry gets its turn and is dropped like the
  // others: "/a::/b:" gives /a and /b. The step past end ends the loop.
  for (std::size_t start = 0; start <= host.path.size();) {
    std::size_t end = host.path.find(':', start);
    if (end == std::string::npos) end = host.path.size();
    if (end > start) folders.push_back(host.path.substr(start, end - start));
    start = end + 1;
  }
  folders.insert(folders.end(), host.gameFolders.begin(), host.gameFolders.end());
  return folders;
}

std::optional<std::string> findEngine(std::string_view name, const GameHost& host) {
  for (const std::string& folder : engineFolders(host)) {
    const std::string candidate = folder + "/" + std::string(name);
    // A folder passes the X_OK test as well when it may be entered, hence the check for a regular
    // file.
    if (isRegularFile(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> findIwad(bool secondGame, const GameHost& host) {
  using Names = std::span<const std::string_view>;
  const Names names = secondGame ? Names(kDoom2Iwads) : Names(kDoomIwads);
  for (const std::string& folder : host.iwadFolders) {
    // A folder that is not there holds none of them: looked up once, not
    // once a name.
    if (!isFolder(hostPath(folder))) continue;
    for (std::string_view name : names) {
      // As DOS finds names: DOOM.WAD copied from a DOS disk counts.
      const std::optional<std::string> path = hostPath(folder + "/" + std::string(name));
      if (path && isRegularFile(*path)) return absoluteHostPath(*path);
    }
  }
  return std::nullopt;
}

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

GameHost gameHostFromEnvironment() {
  GameHost host;
  host.doomCommand = environmentValue("DEMOSTART_DOOM");
  host.doom2Command = environmentValue("DEMOSTART_DOOM2");
  host.path = environmentValue("PATH");
  host.gameFolders = {"/usr/local/games", "/usr/games"};
  // The value is taken as one folder, not split at colons.
  if (std::string wadDir = environmentValue("DOOMWADDIR"); !wadDir.empty()) host.iwadFolders.push_back(wadDir);
  host.iwadFolders.insert(host.iwadFolders.end(), {"/usr/local/share/games/doom", "/usr/share/games/doom"});
  host.temporaryFolder = environmentValue("TMPDIR");
  if (host.temporaryFolder.empty()) host.temporaryFolder = "/tmp";
  return host;
}

std::optional<std::string> chooseGame(bool secondGame, const GameHost& host) {
  const std::string& userCommand = secondGame ? host.doom2Command : host.doomCommand;
  // Blanks alone would leave the shell "-playdemo PATH" to run.
  if (userCommand.find_first_not_of(" \t\n") != std::string::npos) return userCommand;
  std::optional<std::string> engine = secondGame ? findEngine(kDoom2, host) : std::nullopt;
  // Debian's engines are all called doom and play the DOOM II data as well.
  if (!engine) engine = findEngine(kDoom, host);
  if (!engine) return std::nullopt;
  std::string words = shellQuote(*engine);
  if (const std::optional<std::string> iwad = findIwad(secondGame, host)) words += " -iwad " + shellQuote(*iwad);
  return words;
}

std::string noGameAdvice(bool secondGame, const GameHost& host) {
  std::string advice = "looked for ";
  advice += secondGame ? "doom2 and doom" : "doom";
  advice += " on PATH";
  if (!host.gameFolders.empty()) advice += " and in " + listed(host.gameFolders);
  advice += "; install one (Debian: chocolate-doom and freedoom) or set ";
  advice += secondGame ? "DEMOSTART_DOOM2" : "DEMOSTART_DOOM";
  return advice;
}

}  // namespace dos
