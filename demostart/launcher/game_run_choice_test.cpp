/*
 * Pins down how a host's folders, PATH and variables lead to the shell words that start a game.
 * The large table builds a scratch tree for each row, fills a GameHost from it and compares what
 * chooseGame returns; a second test runs such words through a real shell, since equal text alone
 * does not show that the quoting holds. The remaining tests cover a relative IWAD folder, the
 * advice text and the reading of the environment.
 */
#include "game_run_choice.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game_run.h"
#include "test_support.h"

namespace dos {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// "@" in a case stands for the scratch tree.
std::string placed(const std::string& text, const std::string& root) {
  // The root goes in whole and is not scanned again, so an "@" in it would stay. With root /tmp/t,
  // "@/bin1:@/bin2" becomes "/tmp/t/bin1:/tmp/t/bin2".
  std::string result;
  for (char c : text) {
    if (c == '@') {
      result += root;
    } else {
      result += c;
    }
  }
  return result;
}

// A scratch tree that plays the host: folders for PATH, two games folders
// in the place of /usr/local/games and /usr/games, three IWAD folders in the
// place of $DOOMWADDIR, /usr/local/share/games/doom, /usr/share/games/doom.
struct HostCase {
  const char* name;
  bool secondGame;
  std::vector<std::string> executables;  // made with mode 0755
  std::vector<std::string> files;        // made with mode 0644; a trailing "/" makes a folder
  // The expected result, with "@" still in it; nullopt means that chooseGame must find nothing.
  std::optional<std::string> command;
  // Rows fill the fields by position, so one that changes a later field must spell out those
  // before it: the row with "@/WadDir" repeats the default PATH and two empty commands to get
  // there.
  std::string path = "@/bin1:@/bin2";
  std::string doomCommand = {};
  std::string doom2Command = {};
  std::string wadDir = "@/waddir";
};

void make(const std::string& path, std::filesystem::perms mode) {
  if (path.ends_with("/")) {
    // The mode is not applied to a folder: it keeps its usual search permission, so "bin2/doom/"
    // shows that an execute bit alone does not make an engine.
    std::filesystem::create_directories(path);
    return;
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  writeFile(path, "#!/bin/sh\n");
  std::filesystem::permissions(path, mode);
}

TEST(ChooseGame, FollowsTheOrderOfUserCommandEngineAndIwad) {
  using std::filesystem::perms;
  // Several rows offer a worse candidate beside the right one, so that a changed order shows: with
  // "waddir/freedoom1.wad" and "local-wads/doom.wad" the folder decides before the name, and with
  // "games/doom2" and "bin1/doom" the engine's name decides before the place. A single quote
  // inside a name is expected as '\'': the quoted word is closed, an escaped quote added and the
  // word opened again.
  const HostCase cases[] = {
      {"the user's command, as it is",
       false,
       {"bin1/doom"},
       {"wads/freedoom1.wad"},
       "chocolate-doom -iwad x.wad",
       "@/bin1",
       "chocolate-doom -iwad x.wad",
       "other"},
      {"the second game's command",
       true,
       {"bin1/doom2"},
       {"wads/freedoom2.wad"},
       "my doom2",
       "@/bin1",
       "other",
       "my doom2"},
      {"another game's command does not count", false, {"bin1/doom"}, {}, "'@/bin1/doom'", "@/bin1", "", "my doom2"},
      {"doom on PATH, before the games folders",
       false,
       {"bin1/doom", "games/doom"},
       {"wads/freedoom1.wad"},
       "'@/bin1/doom' -iwad '@/wads/freedoom1.wad'"},
      {"PATH in its order", false, {"bin2/doom", "bin3/doom"}, {}, "'@/bin2/doom'", "@/bin1:@/bin2:@/bin3"},
      {"the games folders in their order", false, {"local-games/doom", "games/doom"}, {}, "'@/local-games/doom'"},
      {"the last games folder", false, {"games/doom"}, {}, "'@/games/doom'"},
      {"a doom that cannot be run is passed over",
       false,
       {"games/doom"},
       {"bin1/doom", "bin2/doom/"},
       "'@/games/doom'"},
      {"an empty PATH entry is not the working directory", false, {"doom"}, {}, std::nullopt, ":"},
      {"doom2 on PATH with the DOOM II data",
       true,
       {"bin1/doom2", "bin1/doom"},
       {"wads/freedoom1.wad", "wads/freedoom2.wad"},
       "'@/bin1/doom2' -iwad '@/wads/freedoom2.wad'"},
      {"doom2 in a games folder before doom on PATH", true, {"bin1/doom", "games/doom2"}, {}, "'@/games/doom2'"},
      {"no doom2: doom with the DOOM II data",
       true,
       {"games/doom"},
       {"wads/freedoom1.wad", "wads/freedoom2.wad"},
       "'@/games/doom' -iwad '@/wads/freedoom2.wad'"},
      {"doom.wad first",
       false,
       {"bin1/doom"},
       {"wads/freedoom1.wad", "wads/doom1.wad", "wads/doom.wad"},
       "'@/bin1/doom' -iwad '@/wads/doom.wad'"},
      {"doom1.wad before freedoom1.wad",
       false,
       {"bin1/doom"},
       {"wads/freedoom1.wad", "wads/doom1.wad"},
       "'@/bin1/doom' -iwad '@/wads/doom1.wad'"},
      {"doom2.wad before freedoom2.wad",
       true,
       {"bin1/doom"},
       {"wads/freedoom2.wad", "wads/doom2.wad"},
       "'@/bin1/doom' -iwad '@/wads/doom2.wad'"},
      {"$DOOMWADDIR first, whatever it holds",
       false,
       {"bin1/doom"},
       {"waddir/freedoom1.wad", "local-wads/doom.wad"},
       "'@/bin1/doom' -iwad '@/waddir/freedoom1.wad'"},
      {"the IWAD folders in their order",
       true,
       {"bin1/doom"},
       {"local-wads/freedoom2.wad", "wads/doom2.wad"},
       "'@/bin1/doom' -iwad '@/local-wads/freedoom2.wad'"},
      {"an IWAD folder named in another letter case",
       false,
       {"bin1/doom"},
       {"waddir/doom.wad"},
       "'@/bin1/doom' -iwad '@/waddir/doom.wad'",
       "@/bin1:@/bin2",
       "",
       "",
       "@/WadDir"},
      {"a file in the place of an IWAD folder",
       false,
       {"bin1/doom"},
       {"waddir", "wads/freedoom1.wad"},
       "'@/bin1/doom' -iwad '@/wads/freedoom1.wad'"},
      {"names in any letter case", false, {"bin1/doom"}, {"wads/DOOM.WAD"}, "'@/bin1/doom' -iwad '@/wads/DOOM.WAD'"},
      {"names in any letter case, DOOM II",
       true,
       {"bin1/doom"},
       {"wads/FreeDoom2.Wad"},
       "'@/bin1/doom' -iwad '@/wads/FreeDoom2.Wad'"},
      {"DOOM's data is not DOOM II's", true, {"bin1/doom"}, {"wads/freedoom1.wad", "wads/doom.wad"}, "'@/bin1/doom'"},
      {"DOOM II's data is not DOOM's", false, {"bin1/doom"}, {"wads/doom2.wad", "wads/freedoom2.wad"}, "'@/bin1/doom'"},
      {"a folder is no IWAD",
       false,
       {"bin1/doom"},
       {"waddir/doom.wad/", "wads/freedoom1.wad"},
       "'@/bin1/doom' -iwad '@/wads/freedoom1.wad'"},
      {"blanks, quotes, $ and backquotes stay literal",
       false,
       {"it's \"my\" $HOME `x`/doom"},
       {"waddir/a b'$(c)`d`/doom.wad"},
       "'@/it'\\''s \"my\" $HOME `x`/doom' -iwad '@/waddir/a b'\\''$(c)`d`/doom.wad'",
       "@/it's \"my\" $HOME `x`",
       "",
       "",
       "@/waddir/a b'$(c)`d`"},
      {"nothing found", false, {"bin1/doom2"}, {"wads/freedoom1.wad"}, std::nullopt},
      {"nothing found, DOOM II", true, {}, {"wads/freedoom2.wad"}, std::nullopt},
  };
  for (const HostCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string root = dir.path();
    // Without this the row with PATH ":" would prove nothing: the tree's root holds a runnable
    // doom, which an empty entry read as the working directory would find.
    testing_support::WorkingDirectory here(root);
    // Mode 0740 for the engines, 0600 for the rest; a name such as "bin1/doom" in files is
    // therefore an engine that cannot be run.
    for (const std::string& file : c.executables) make(root + "/" + file, perms::owner_all | perms::group_read);
    for (const std::string& file : c.files) make(root + "/" + file, perms::owner_read | perms::owner_write);
    GameHost host;
    host.doomCommand = c.doomCommand;
    host.doom2Command = c.doom2Command;
    host.path = placed(c.path, root);
    // These folders exist only when a row puts something in them, so chooseGame also has to get
    // past missing ones.
    host.gameFolders = {root + "/local-games", root + "/games"};
    host.iwadFolders = {placed(c.wadDir, root), root + "/local-wads", root + "/wads"};
    const std::optional<std::string> expected = c.command ? std::optional(placed(*c.command, root)) : std::nullopt;
    EXPECT_EQ(chooseGame(c.secondGame, host), expected);
  }
}

TEST(ChooseGame, TheShellRunsTheChosenEngineWithItsIwad) {
  TempDir dir;
  // Between them the two names hold blanks, both kinds of quote, a variable and command
  // substitutions, all of which the shell would act on outside the quoting.
  const std::string engines = dir.file("it's \"my\" $HOME `x`");
  const std::string wads = dir.file("a b'$(c)`d`");
  std::filesystem::create_directories(engines);
  std::filesystem::create_directories(wads);
  const std::string record = dir.file("args");
  // This doom only records how it was called: printf repeats its format for each argument, so $0
  // and each word land on a line of their own, and a name split by the shell would give extra
  // lines.
  writeFile(engines + "/doom", "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > " + shellQuote(record) + "\n");
  chmod((engines + "/doom").c_str(), 0755);
  writeFile(wads + "/DOOM2.WAD", "IWAD");
  // No user's commands and no games folders: PATH is the engines folder alone, and the last field
  // is the temporary folder. As only doom is there, asking for the second game takes the fallback
  // to it with DOOM2.WAD.
  const GameHost host{"", "", engines, {}, {wads}, dir.path()};
  const std::optional<std::string> game = chooseGame(true, host);
  ASSERT_TRUE(game);
  EXPECT_EQ(runThroughShell(gameCommand(*game, "/d/E1M1.LMP")).status, 0);
  EXPECT_EQ(readFile(record), engines + "/doom\n-iwad\n" + wads + "/DOOM2.WAD\n-playdemo\n/d/E1M1.LMP\n");
}

TEST(ChooseGame, AnIwadFolderGivenRelativeGivesAnAbsolutePath) {
  TempDir dir;
  testing_support::WorkingDirectory here(dir.path());
  make(dir.file("doom"), std::filesystem::perms::owner_all);
  make(dir.file("wads/doom.wad"), std::filesystem::perms::owner_read);
  // PATH is absolute and only the IWAD folder is relative, so the second quoted path shows the
  // change from "wads" to the full path under the working directory set above.
  const GameHost host{"", "", dir.path(), {}, {"wads"}, dir.path()};
  EXPECT_EQ(chooseGame(false, host), "'" + dir.path() + "/doom' -iwad '" + dir.path() + "/wads/doom.wad'");
}

TEST(NoGameAdvice, SaysWhatWasLookedForWhereAndWhatToDo) {
  struct Case {
    bool secondGame;
    std::vector<std::string> gameFolders;
    std::string advice;
  };
  // Two, one, three and no games folders cover the joining: "and" stands before the last, commas
  // between the others, and with none the whole "and in" part goes.
  const Case cases[] = {
      {false,
       {"/usr/local/games", "/usr/games"},
       "looked for doom on PATH and in /usr/local/games and /usr/games; install one (Debian: chocolate-doom and "
       "freedoom) or set DEMOSTART_DOOM"},
      {true,
       {"/usr/games"},
       "looked for doom2 and doom on PATH and in /usr/games; install one (Debian: chocolate-doom and freedoom) or "
       "set DEMOSTART_DOOM2"},
      {false,
       {"/a", "/b", "/c"},
       "looked for doom on PATH and in /a, /b and /c; install one (Debian: chocolate-doom and freedoom) or set "
       "DEMOSTART_DOOM"},
      {false, {}, "looked for doom on PATH; install one (Debian: chocolate-doom and freedoom) or set DEMOSTART_DOOM"},
  };
  for (const Case& c : cases) {
    GameHost host;
    host.gameFolders = c.gameFolders;
    EXPECT_EQ(noGameAdvice(c.secondGame, host), c.advice);
  }
}

// Sets or unsets variables of the environment until the object goes.
class Environment {
 public:
  void set(const char* name, const char* value) {
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    const char* before = std::getenv(name);
    saved_.push_back({name, before != nullptr ? std::optional<std::string>(before) : std::nullopt});
    // Null removes the variable, while "" leaves it set but empty; the tests need both.
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Environment() {
    // Backwards, so that a name set twice ends with its first value: from "x", setting "1" and
    // then "2" saves "x" and "1", and undoing writes "1" and then "x".
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(GameHostFromEnvironment, TakesTheVariablesAndTheSystemFolders) {
  struct Case {
    const char* doom;
    const char* doom2;
    const char* path;
    const char* wadDir;
    const char* tmpDir;
    GameHost host;
  };
  const std::vector<std::string> games = {"/usr/local/games", "/usr/games"};
  const std::vector<std::string> wads = {"/usr/local/share/games/doom", "/usr/share/games/doom"};
  const std::vector<std::string> wadsAfterMine = {"/home/anna/wads", "/usr/local/share/games/doom",
                                                  "/usr/share/games/doom"};
  // All set, all unset, all empty. The last two expect the same host: an empty DOOMWADDIR adds no
  // folder and an empty TMPDIR gives /tmp.
  const Case cases[] = {
      {"my doom",
       "my doom2",
       "/bin:/usr/bin",
       "/home/anna/wads",
       "/var/tmp",
       {"my doom", "my doom2", "/bin:/usr/bin", games, wadsAfterMine, "/var/tmp"}},
      {nullptr, nullptr, nullptr, nullptr, nullptr, {"", "", "", games, wads, "/tmp"}},
      {"", "", "", "", "", {"", "", "", games, wads, "/tmp"}},
  };
  for (const Case& c : cases) {
    Environment environment;
    environment.set("DEMOSTART_DOOM", c.doom);
    environment.set("DEMOSTART_DOOM2", c.doom2);
    environment.set("PATH", c.path);
    environment.set("DOOMWADDIR", c.wadDir);
    environment.set("TMPDIR", c.tmpDir);
    const GameHost host = gameHostFromEnvironment();
    EXPECT_EQ(host.doomCommand, c.host.doomCommand);
    EXPECT_EQ(host.doom2Command, c.host.doom2Command);
    EXPECT_EQ(host.path, c.host.path);
    EXPECT_EQ(host.gameFolders, c.host.gameFolders);
    EXPECT_EQ(host.iwadFolders, c.host.iwadFolders);
    EXPECT_EQ(host.temporaryFolder, c.host.temporaryFolder);
  }
}

}  // namespace
}  // namespace dos
