#pragma once
// For the end-to-end tests: demostart in tmux with stand-ins for doom and
// doom2 that record what they were given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo_link_record.h"
#include "demostart_pane.h"
#include "test_support.h"

namespace dos {

// Stand-ins for doom and doom2 that write their name and arguments, one a
// line, and the demo their link leads to, to a file, and the terminal modes
// they were given to another; both IWADs in $DOOMWADDIR.
class StandInGames : public DemostartPane {
 public:
  StandInGames() {
    for (const char* name : {"doom", "doom2"}) game(name, recorder());
    std::filesystem::create_directories(wads);
    for (const char* name : {"freedoom1.wad", "freedoom2.wad"}) testing_support::writeFile(wads + "/" + name, "IWAD");
    environment.push_back("DOOMWADDIR=" + wads);
  }

  const std::string wads = scratch + "/wads";

  std::string recorder() const {
    return "stty -g > \"" + scratch + "/game-modes\"\n" + "for arg; do demo=$arg; done\n" +
           "printf '%s\\n' \"${0##*/}\" \"$@\" \"-> $(readlink \"$demo\")\" > \"" + record() + "\"\n";
  }
  std::string record() const { return scratch + "/game-args"; }
  // The record, the link's folder masked; "no game" when none ran.
  std::string gameRun() const {
    return testing_support::fileExists(record()) ? withLinkFolderMasked(testing_support::readFile(record()), temporary)
                                                 : "no game";
  }

  // Enter in the name field sets the default extension, which fills the
  // file list; the list is then current.
  testing::AssertionResult showLmpFiles(const std::string& first) {
    pane().send({"Enter"});
    return waitFor("│" + first);
  }

  // Ended well; a game that ran got the terminal as it was found and a
  // cleared screen, else the title line is still on the last row.
  testing::AssertionResult finished() {
    testing::AssertionResult ended = endedCleanly();
    if (!ended) return ended;
    const bool gameRan = testing_support::fileExists(record());
    if (gameRan && testing_support::readFile(scratch + "/game-modes") != pane().modesBefore()) {
      return testing::AssertionFailure() << "the game got the launcher's terminal modes";
    }
    if (showsTitleLine() == gameRan) {
      return testing::AssertionFailure() << (gameRan ? "the title line stayed:\n" : "no title line:\n") << screen();
    }
    return testing::AssertionSuccess();
  }
};

// What a stand-in writes when it plays the demo, with the IWAD of its game.
inline std::string played(const StandInGames& run, const std::string& game, const std::string& demo) {
  const std::string iwad = game == "doom2" ? "freedoom2.wad" : "freedoom1.wad";
  return game + "\n-iwad\n" + run.wads + "/" + iwad + "\n-playdemo\n" + maskedLink(run.temporary) + "\n-> " + demo +
         "\n";
}

}  // namespace dos
