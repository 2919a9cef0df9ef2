// demostart end to end in tmux: a demo chosen with keys or the mouse reaches
// a stand-in game that records its arguments, the terminal is handed back
// as it was found, and demostart ends with the game's status.
#include <signal.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "fake_terminal.h"
#include "stand_in_games.h"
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
      {"name typed into the name field",
       [](StandInGames& run) {
         run.pane().send({"-l", "demo3.lmp\r"});
       },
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
    EXPECT_EQ(run.gameRun(), played(run, "doom", run.demos + "/" + choice.demo));
  }
}

// Engines take a demo's name for the name of a lump, which would stand in
// for the IWAD's lump of that name: every demo goes through a neutral link.
TEST(DemostartInTmux, EveryDemoReachesTheGameThroughANeutralLinkThatGoesAfterwards) {
  for (const char* name : {"TEXTURE1.LMP", "PNAMES.LMP", "E1M1.LMP", "DEMO1.LMP", "x.lmp"}) {
    SCOPED_TRACE(name);
    StandInGames run;
    const std::string demo = run.demo(name, 100);
    ASSERT_TRUE(run.start());
    run.pane().send({"-l", std::string(name) + "\r"});
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.gameRun(), played(run, "doom", demo));
  }
}

TEST(DemostartInTmux, CommandTailTwoStartsTheSecondGame) {
  StandInGames run;
  const std::string demo = run.demo("DEMO1.LMP", 100);
  ASSERT_TRUE(run.start({"2"}));
  ASSERT_TRUE(run.showLmpFiles("DEMO1.LMP"));
  run.pane().send({"Enter"});
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(run.gameRun(), played(run, "doom2", demo));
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
    EXPECT_EQ(run.gameRun(), size < 2 ? "no game" : played(run, "doom", demo));
    EXPECT_EQ(run.pane().row(5), size < 2 ? "error" : "");
  }
}

TEST(DemostartInTmux, PlaysAReadOnlyDemo) {
  StandInGames run;
  const std::string demo = run.demo("DEMO1.LMP", 100);
  // Root may open any file for writing: demostart runs as nobody then.
  run.runUnprivileged();
  ASSERT_TRUE(testing_support::makeReadOnly(demo));
  ASSERT_TRUE(run.start());
  run.pane().send({"-l", "demo1.lmp\r"});
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(run.gameRun(), played(run, "doom", demo));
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
  EXPECT_EQ(run.gameRun(), played(run, "doom", demo));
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
  EXPECT_EQ(run.gameRun(),
            "my doom\n-iwad\nfreedoom1.wad\n-playdemo\n" + maskedLink(run.temporary) + "\n-> " + demo + "\n");
}

TEST(DemostartInTmux, EndsWithTheGamesStatus) {
  const std::pair<std::string, std::string> cases[] = {
      {"exit 3\n", "3"},
      {"kill -TERM $$\n", std::to_string(128 + SIGTERM)},
  };
  for (const auto& [script, status] : cases) {
    SCOPED_TRACE(script);
    StandInGames run;
    run.game("doom", script);
    run.demo("DEMO1.LMP", 100);
    ASSERT_TRUE(run.start());
    run.pane().send({"-l", "demo1.lmp\r"});
    EXPECT_TRUE(run.endedWith(status));
    EXPECT_FALSE(run.showsTitleLine());
  }
}

TEST(DemostartInTmux, AGameCommandThatDoesNotExistIsNamedAndEndsWith127) {
  StandInGames run;
  run.demo("DEMO1.LMP", 100);
  ASSERT_TRUE(run.start({}, {"DEMOSTART_DOOM=/nonexistent/doom"}));
  run.pane().send({"-l", "demo1.lmp\r"});
  EXPECT_TRUE(run.endedWith("127"));
  // The shell's words, then ours, from the top of the screen.
  EXPECT_EQ(run.pane().row(1), "sh: 1: /nonexistent/doom: not found");
  EXPECT_EQ(run.pane().row(2), "demostart: /nonexistent/doom: the shell found no such command (status 127)");
}

TEST(DemostartInTmux, TheGameStartsWritingAtTheLeftOfTheFirstRowOfAClearedScreen) {
  StandInGames run;
  const std::string release = run.scratch + "/release";
  run.game("doom", "printf 'game'\nwhile [ ! -e \"" + release + "\" ]; do sleep 0.05; done\n");
  run.demo("DEMO1.LMP", 100);
  ASSERT_TRUE(run.start());
  run.pane().send({"-l", "demo1.lmp\r"});
  EXPECT_TRUE(run.waitFor("game"));
  std::vector<std::string> cleared(25);
  cleared[0] = "game";
  EXPECT_EQ(run.pane().lines(), cleared);
  // In the terminal's own colours: nothing but the text.
  EXPECT_EQ(run.pane().colouredLines(), cleared);
  EXPECT_EQ(run.pane().cursor(), std::make_pair(1, 5));
  EXPECT_EQ(run.pane().modes(), testing_support::kModesAsFound);
  testing_support::writeFile(release, "");
  EXPECT_TRUE(run.endedCleanly());
}

TEST(DemostartInTmux, ASignalEndingLeavesTheCursorOnAFreshLineBelowTheScreen) {
  StandInGames run;
  run.demo("DEMO1.LMP", 100);
  ASSERT_TRUE(run.start());
  // Inside the dialog, in the name field.
  ASSERT_EQ(run.pane().cursor().first, 8);
  kill(run.pane().programPid(), SIGTERM);
  EXPECT_TRUE(run.endedWith(std::to_string(128 + SIGTERM)));
  // The screen moved up a row for the fresh line, and one more for the
  // shell's word on the signal.
  EXPECT_EQ(run.pane().cursor(), std::make_pair(25, 1));
  EXPECT_EQ(run.pane().row(25), "");
  EXPECT_EQ(run.pane().row(24), "Terminated");
  EXPECT_TRUE(run.pane().row(23).starts_with(" DOOM LMP DEMO DATEI ÖFFNEN, DIE ABGESPIELT WERDEN SOLL "));
  EXPECT_TRUE(run.pane().row(3).find(" DEMO-START") != std::string::npos) << run.screen();
  EXPECT_EQ(run.gameRun(), "no game");
}

TEST(DemostartInTmux, NoCellIsInvertedForTheMousePointer) {
  StandInGames run;
  run.demo("DEMO1.LMP", 100);
  ASSERT_TRUE(run.start());
  // Rows 1 to 3 above the dialog are blank in light grey on black (tmux
  // leaves out the blanks after the colour change); a pointer cell would
  // show where the pointer starts (row 1, column 1) or was clicked (row 2).
  const std::vector<std::string> blankRows = {"\x1b[37m\x1b[40m", "", ""};
  // Inside the dialog, white on light grey, where the button is held down.
  const auto dialogCells = [&run] {
    FakeTerminal shown(25, 80);
    const std::vector<std::string> rows = run.pane().colouredLines();
    for (std::size_t row = 0; row < rows.size(); ++row) {
      shown.feed("\x1b[" + std::to_string(row + 1) + ";1H" + rows[row]);
    }
    return std::vector<FakeCell>{shown.at(6, 29), shown.at(6, 30), shown.at(6, 31)};
  };
  const std::vector<FakeCell> window(3, FakeCell{" ", 15, 7, false, false});
  const auto topRows = [&run] {
    const std::vector<std::string> rows = run.pane().colouredLines();
    return std::vector<std::string>(rows.begin(), rows.begin() + 3);
  };
  EXPECT_EQ(topRows(), blankRows);
  EXPECT_EQ(dialogCells(), window);
  run.pane().click(2, 70);
  run.pane().send({"-l", "\x1b[<0;30;6M"});
  // Both taken: the keys after them are.
  run.pane().send({"Tab", "Tab"});
  EXPECT_TRUE(run.infoLineShows("DEMO1.LMP"));
  EXPECT_EQ(topRows(), blankRows);
  EXPECT_EQ(dialogCells(), window);
  run.pane().send({"-l", "\x1b[<0;30;6m"});
  run.pane().send({"Escape"});
  EXPECT_TRUE(run.finished());
}

// The colour numbers of the SGR sequences in text (30-38, 40-48, 90-97,
// 100-107: the default colours 39 and 49 are none).
std::set<int> colourNumbers(const std::string& text) {
  std::set<int> numbers;
  for (std::size_t at = text.find("\x1b["); at != std::string::npos; at = text.find("\x1b[", at + 1)) {
    const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || text[end] != 'm') continue;
    std::size_t start = at + 2;
    while (start < end) {
      const std::size_t stop = std::min(text.find(';', start), end);
      const int number = stop > start ? std::stoi(text.substr(start, stop - start)) : 0;
      const bool colour = (number >= 30 && number <= 48 && number != 39) || (number >= 90 && number <= 107);
      if (colour) numbers.insert(number);
      start = stop + 1;
    }
  }
  return numbers;
}

TEST(DemostartInTmux, NoColourDrawsTheDialogWithoutColours) {
  for (const bool noColour : {true, false}) {
    SCOPED_TRACE(noColour ? "NO_COLOR=1" : "colours");
    StandInGames run;
    run.demo("DEMO1.LMP", 100);
    ASSERT_TRUE(run.start({}, {noColour ? "NO_COLOR=1" : "NO_COLOR="}));
    std::string shown;
    for (const std::string& line : run.pane().colouredLines()) shown += line + "\n";
    if (noColour) {
      EXPECT_EQ(colourNumbers(shown), std::set<int>{}) << shown;
      // The title line in reverse video, the dialog in bold and reverse.
      EXPECT_TRUE(run.pane().colouredLines()[24].starts_with("\x1b[7m DOOM LMP DEMO DATEI ")) << shown;
      EXPECT_TRUE(run.pane().colouredLines()[4].starts_with("    \x1b[1;7m  ")) << shown;
    } else {
      EXPECT_NE(colourNumbers(shown), std::set<int>{});
    }
    run.pane().send({"Escape"});
    EXPECT_TRUE(run.finished());
  }
}

// A row of the pane with the alternate character set's line drawing shown
// as the lines it draws; letters outside it stay letters.
std::string withLineDrawing(const std::string& coloured) {
  static const std::map<char, std::string> kLines = {
      {'l', "┌"}, {'k', "┐"}, {'m', "└"}, {'j', "┘"}, {'q', "─"}, {'x', "│"}, {'~', "·"}, {'a', "▒"},
      {'t', "├"}, {'u', "┤"}, {'w', "┬"}, {'v', "┴"}, {'n', "┼"}, {'-', "↑"}, {'.', "↓"}, {'0', "█"},
  };
  std::string text;
  bool lines = false;
  for (std::size_t i = 0; i < coloured.size(); ++i) {
    const char c = coloured[i];
    if (c == '\x1b') {
      i = std::min(coloured.find_first_of("ABCDHJKm", i + 2), coloured.size());
    } else if (c == '\x0e' || c == '\x0f') {
      lines = c == '\x0e';
    } else if (lines && kLines.contains(c)) {
      text += kLines.at(c);
    } else {
      text += c;
    }
  }
  return text;
}

TEST(DemostartInTmux, FramesAreLinesWithoutUtf8UnderScreensTerminalType) {
  StandInGames run;
  run.demo("DEMO1.LMP", 100);
  run.launch({}, {"TERM=screen", "LC_ALL=C"});
  ASSERT_TRUE(run.waitFor("DEMO-START"));
  // The file and folder lists and the Ok button, as under UTF-8.
  EXPECT_EQ(withLineDrawing(run.pane().colouredLines()[10]),
            "      │DEMO1.LMP     │ │..\\           │   ┌────────┐      ");
  run.pane().send({"Escape"});
  EXPECT_TRUE(run.endedCleanly());
  EXPECT_EQ(run.pane().row(25), " DOOM LMP DEMO DATEI ?FFNEN, DIE ABGESPIELT WERDEN SOLL  dosutils");
}

TEST(DemostartInTmux, AnUnknownOptionIsAUsageErrorAndDrawsNothing) {
  StandInGames run;
  run.launch({"--bogus"});
  EXPECT_TRUE(run.endedWith("2"));
  EXPECT_EQ(run.pane().row(1), "demostart: --bogus: unknown option (usage: demostart [2])");
  EXPECT_EQ(run.pane().row(2), "");
  EXPECT_FALSE(run.showsTitleLine());
}

TEST(DemostartInTmux, ATerminalTooSmallShowsOneLineUntilTheDialogFitsAgain) {
  StandInGames run;
  run.demo("DEMO1.LMP", 100);
  ASSERT_TRUE(run.start());
  const std::vector<std::string> dialog = run.pane().lines();
  run.pane().resize(70, 20);
  EXPECT_TRUE(run.waitFor("demostart: 80 x 25 or larger needed, this one is 70 x 20"));
  std::vector<std::string> small(20);
  small[0] = "demostart: 80 x 25 or larger needed, this one is 70 x 20";
  EXPECT_EQ(run.pane().lines(), small);
  // Not acted on: the dialog would end.
  run.pane().send({"Escape"});
  run.pane().send({"-l", "demo1.lmp\r"});
  EXPECT_EQ(run.pane().status(std::chrono::milliseconds(300)), "still running");
  run.pane().resize(80, 25);
  EXPECT_TRUE(testing_support::eventually([&] { return run.pane().lines() == dialog; })) << run.screen();
  run.pane().send({"Escape"});
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(run.gameRun(), "no game");
}

}  // namespace
}  // namespace dos
