// demostart end to end in tmux: a demo chosen with keys or the mouse reaches
// a stand-in game that records its arguments, and the terminal is handed
// back as it was found.
#include <gtest/gtest.h>

#include <functional>

#include "demostart_pane.h"
#include "test_support.h"

namespace dos {
namespace {

using testing_support::fileExists;
using testing_support::readFile;

// The file list's first row and the Ok button on the screen.
constexpr int kFirstFileRow = 11;
constexpr int kFileColumn = 10;
constexpr int kOkRow = 12;
constexpr int kOkColumn = 46;

// Stand-ins for doom and doom2 that write their name and arguments, one a
// line, to a file, and the terminal modes they were given to another.
class StandInGames : public DemostartPane {
 public:
  StandInGames() {
    for (const char* name : {"doom", "doom2"}) game(name, recorder());
  }

  std::string recorder() const {
    return "stty -g > \"" + scratch + "/game-modes\"\n" + "printf '%s\\n' \"${0##*/}\" \"$@\" > \"" + record() + "\"\n";
  }
  std::string record() const { return scratch + "/game-args"; }
  std::string gameRun() const { return fileExists(record()) ? readFile(record()) : "no game"; }

  // Enter in the name field sets the default extension, which fills the
  // file list; the list is then current.
  testing::AssertionResult showLmpFiles(const std::string& first) {
    pane().send({"Enter"});
    return waitFor("│" + first);
  }

  // Ended well, with the title line still on the last row; a game that ran
  // got the terminal as it was found.
  testing::AssertionResult finished() {
    testing::AssertionResult ended = endedCleanly();
    if (!ended) return ended;
    if (fileExists(record()) && readFile(scratch + "/game-modes") != pane().modesBefore()) {
      return testing::AssertionFailure() << "the game got the launcher's terminal modes";
    }
    if (!showsTitleLine()) return testing::AssertionFailure() << "no title line:\n" << screen();
    return testing::AssertionSuccess();
  }
};

std::string played(const std::string& game, const std::string& demo) { return game + "\n-playdemo\n" + demo + "\n"; }

TEST(DemostartInTmux, PlaysTheDemoChosenWithKeysOrMouse) {
  struct Choice {
    std::string how;
    std::function<void(StandInGames&)> choose;
    std::string demo;
  };
  const std::vector<Choice> choices = {
      {"Down and Enter in the file list",
       [](StandInGames& run) {
         ASSERT_TRUE(run.showLmpFiles("DEMO1.LMP"));
         run.pane().send({"Down"});
         ASSERT_TRUE(run.infoLineShows("DEMO2.LMP"));
         run.pane().send({"Enter"});
       },
       "DEMO2.LMP"},
      {"name typed into the name field", [](StandInGames& run) { run.pane().send({"-l", "demo3.lmp\r"}); },
       "DEMO3.LMP"},
      {"click in the file list and on Ok",
       [](StandInGames& run) {
         ASSERT_TRUE(run.showLmpFiles("DEMO1.LMP"));
         run.pane().click(kFirstFileRow + 2, kFileColumn);
         ASSERT_TRUE(run.infoLineShows("DEMO3.LMP"));
         run.pane().click(kOkRow, kOkColumn);
       },
       "DEMO3.LMP"},
      {"double click in the file list",
       [](StandInGames& run) {
         ASSERT_TRUE(run.showLmpFiles("DEMO1.LMP"));
         run.pane().send({"-l", "\x1b[<0;10;12M\x1b[<0;10;12m\x1b[<0;10;12M\x1b[<0;10;12m"});
       },
       "DEMO2.LMP"},
  };
  for (const Choice& choice : choices) {
    SCOPED_TRACE(choice.how);
    StandInGames run;
    for (const char* name : {"DEMO1.LMP", "DEMO2.LMP", "DEMO3.LMP"}) run.demo(name, 100);
    ASSERT_TRUE(run.start());
    choice.choose(run);
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.gameRun(), played("doom", run.demos + "/" + choice.demo));
  }
}

TEST(DemostartInTmux, CommandTailTwoStartsTheSecondGame) {
  StandInGames run;
  const std::string demo = run.demo("DEMO1.LMP", 100);
  ASSERT_TRUE(run.start({"2"}));
  ASSERT_TRUE(run.showLmpFiles("DEMO1.LMP"));
  run.pane().send({"Enter"});
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(run.gameRun(), played("doom2", demo));
}

TEST(DemostartInTmux, EscLeavesErrorOnRowFiveAndTheTitleLine) {
  StandInGames run;
  run.demo("DEMO1.LMP", 100);
  ASSERT_TRUE(run.start());
  run.pane().send({"Escape"});
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(run.pane().row(5), "error");
  EXPECT_EQ(run.pane().cursor(), std::make_pair(6, 1));
  EXPECT_EQ(run.gameRun(), "no game");
}

TEST(DemostartInTmux, ADemoNeedsTwoBytes) {
  for (const std::size_t size : {1, 2}) {
    SCOPED_TRACE(size);
    StandInGames run;
    const std::string demo = run.demo("DEMO1.LMP", size);
    ASSERT_TRUE(run.start());
    run.pane().send({"-l", "demo1.lmp\r"});
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.gameRun(), size < 2 ? "no game" : played("doom", demo));
    EXPECT_EQ(run.pane().row(5), size < 2 ? "error" : "");
  }
}

TEST(DemostartInTmux, PlaysAReadOnlyDemo) {
  StandInGames run;
  const std::string demo = run.demo("DEMO1.LMP", 100);
  ASSERT_TRUE(testing_support::makeReadOnly(demo));
  ASSERT_TRUE(run.start());
  run.pane().send({"-l", "demo1.lmp\r"});
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(run.gameRun(), played("doom", demo));
}

TEST(DemostartInTmux, APathWithBlanksAndQuotesReachesTheGameAsOneArgument) {
  StandInGames run;
  const std::string folder = run.demos + "/it's \"my\" $HOME `x`";
  std::filesystem::create_directories(folder);
  const std::string demo = run.demo("it's \"my\" $HOME `x`/demo  1;.lmp", 100);
  ASSERT_TRUE(run.start({}, {}, folder));
  ASSERT_TRUE(run.showLmpFiles("demo  1;.lmp"));
  run.pane().send({"Enter"});
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(run.gameRun(), played("doom", demo));
}

TEST(DemostartInTmux, TheEnvironmentNamesTheGameCommand) {
  StandInGames run;
  const std::string demo = run.demo("DEMO1.LMP", 100);
  const std::string port = run.scratch + "/port";
  std::filesystem::create_directories(port);
  writeScript(port + "/my doom", run.recorder());
  ASSERT_TRUE(run.start({}, {"DEMOSTART_DOOM='" + port + "/my doom' -iwad freedoom1.wad"}));
  run.pane().send({"-l", "demo1.lmp\r"});
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(run.gameRun(), "my doom\n-iwad\nfreedoom1.wad\n-playdemo\n" + demo + "\n");
}

}  // namespace
}  // namespace dos
