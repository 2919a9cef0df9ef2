// The real back end end to end: a driver program in a tmux pane of 80 x 25,
// read back with capture-pane, keys sent with send-keys.
#include <signal.h>

#include <gtest/gtest.h>

#include <functional>

#include "fake_terminal.h"
#include "tmux_pane.h"

namespace dos {
namespace {

using testing_support::eventually;
using testing_support::kModesAsFound;
using testing_support::kModesWhileRunning;
using testing_support::TmuxPane;

// Takes a string, not a char, because each box-drawing character is several bytes in UTF-8.
std::string repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

class DriverPane : public TmuxPane {
 public:
  DriverPane() : TmuxPane({.path = testing_support::builtProgram("demostart/terminal/terminal_driver")}) {}

  bool started() {
    // The driver draws in its own time, so the title row is polled. Tests wait for this before
    // they read the pane or send keys.
    return eventually([&] { return row(5).find(" DEMO-START ") != std::string::npos; });
  }

  // The pane with its colours.
  FakeTerminal colours() {
    FakeTerminal terminal(25, 80);
    const std::vector<std::string> rows = colouredLines();
    // Rows are numbered from 1 and the vector from 0. The second bound covers a capture that
    // returns fewer than 25 lines.
    for (int number = 1; number <= 25 && number <= static_cast<int>(rows.size()); ++number) {
      // Each line is preceded by a cursor move to its own row, so a short or full line cannot
      // shift the ones after it.
      terminal.feed("\x1b[" + std::to_string(number) + ";1H" + rows[static_cast<std::size_t>(number - 1)]);
    }
    return terminal;
  }
};

TEST(TerminalInTmux, DrawsTheWindowAndDeliversTheKeys) {
  DriverPane pane;
  ASSERT_TRUE(pane.started()) << pane.row(5);
  const std::string shade = "░";
  // The pieces add up to the full 80 columns: 4 + 1 + 20 + 12 + 20 + 1 + 22. The frame therefore
  // stands in columns 5 and 58, with 52 columns between.
  EXPECT_EQ(pane.row(5), repeated(shade, 4) + "╔" + repeated("═", 20) + " DEMO-START " + repeated("═", 20) + "╗" +
                             repeated(shade, 22));
  EXPECT_EQ(pane.row(6), repeated(shade, 4) + "║" + repeated(" ", 52) + "║" + repeated(shade, 22));
  EXPECT_EQ(pane.row(22), repeated(shade, 4) + "╚" + repeated("═", 52) + "╝" + repeated(shade, 22));
  EXPECT_EQ(pane.row(23), repeated(shade, 80));

  // The shadow keeps its characters in light grey on black: columns 59 and
  // 60 from row 6, row 23 from column 7 to 60.
  FakeTerminal shown = pane.colours();
  // Shadow and background share the character and the foreground 7; only the background colour, 0
  // against 4, tells them apart.
  const FakeCell window{"╔", 15, 4, false, false};
  const FakeCell shadow{shade, 7, 0, false, false};
  const FakeCell background{shade, 7, 4, false, false};
  // Most probes come in pairs on either side of an edge, such as columns 60 and 61, so a shadow
  // one column off fails. Column 59 is still background in row 5 because the shadow starts one row
  // below the top.
  EXPECT_EQ(shown.at(5, 5), window);
  EXPECT_EQ(shown.at(5, 59), background);
  EXPECT_EQ(shown.at(6, 59), shadow);
  EXPECT_EQ(shown.at(22, 60), shadow);
  EXPECT_EQ(shown.at(22, 61), background);
  EXPECT_EQ(shown.at(23, 6), background);
  EXPECT_EQ(shown.at(23, 7), shadow);
  EXPECT_EQ(shown.at(23, 60), shadow);
  EXPECT_EQ(shown.at(23, 61), background);
  EXPECT_EQ(pane.modes(), kModesWhileRunning);

  struct Key {
    // Arguments for tmux send-keys: a key name, or "-l" and a text to be typed literally instead
    // of looked up as a name.
    std::vector<std::string> sent;
    std::string shown;
  };
  // The mouse sequence carries button, column and row in that order, while the driver shows the
  // row first: "0;10;5" comes back as 5,10.
  const std::vector<Key> keys = {
      {{"Up"}, "key 4800"},      {{"Down"}, "key 5000"},
      {{"Left"}, "key 4B00"},    {{"Right"}, "key 4D00"},
      {{"Home"}, "key 4700"},    {{"End"}, "key 4F00"},
      {{"PPage"}, "key 4900"},   {{"NPage"}, "key 5100"},
      {{"IC"}, "key 5200"},      {{"DC"}, "key 5300"},
      {{"Enter"}, "key 1C0D"},   {{"KPEnter"}, "key 1C0D"},
      {{"Tab"}, "key 0F09"},     {{"BTab"}, "key 0F00"},
      {{"BSpace"}, "key 0E08"},  {{"Escape"}, "key 011B"},
      {{"C-Left"}, "key 7300"},  {{"C-Right"}, "key 7400"},
      {{"C-y"}, "key 2C19"},     {{"M-a"}, "key 1E00"},
      {{"M-z"}, "key 2C00"},     {{"M-1"}, "key 7800"},
      {{"M-0"}, "key 8100"},     {{"a"}, "key 1E61"},
      {{"F1"}, "key 3B00"},      {{"F10"}, "key 4400"},
      {{"-l", "ä"}, "key 0084"}, {{"-l", "\x1b[<0;10;5M"}, "mouse press 5,10"},
  };
  // The running number tells a fresh event from the line already shown: Enter and KPEnter both
  // give 1C0D, but as events 11 and 12. A lost or extra event also makes the following comparisons
  // fail.
  int count = 0;
  for (const Key& key : keys) {
    pane.send(key.sent);
    const std::string expected = "event " + std::to_string(++count) + ": " + key.shown;
    EXPECT_TRUE(eventually([&] { return pane.row(24).starts_with(expected); }))
        << key.sent.back() << ": " << pane.row(24) << " instead of " << expected;
  }

  pane.send({"q"});
  EXPECT_EQ(pane.status(), "0");
  EXPECT_TRUE(pane.modesRestored());
  EXPECT_EQ(pane.modes(), kModesAsFound);
  // No alternate screen: the window stays on the screen.
  EXPECT_TRUE(pane.shows(" DEMO-START "));
}

TEST(TerminalInTmux, RestoresTheTerminalWhenEndedBySignalOrCtrlC) {
  struct Ending {
    std::string name;
    std::function<void(DriverPane&)> end;
    std::string status;
  };
  // The statuses are 128 plus the signal number, as a shell reports them: 128 + 15 for SIGTERM and
  // 128 + 2 for SIGINT.
  const std::vector<Ending> endings = {
      {"SIGTERM", [](DriverPane& pane) { kill(pane.programPid(), SIGTERM); }, "143"},
      {"Ctrl+C", [](DriverPane& pane) { pane.send({"C-c"}); }, "130"},
  };
  for (const Ending& ending : endings) {
    // Each ending finishes its driver, so the next one needs a pane of its own.
    DriverPane pane;
    ASSERT_TRUE(pane.started()) << ending.name;
    ending.end(pane);
    EXPECT_EQ(pane.status(), ending.status) << ending.name;
    EXPECT_TRUE(pane.modesRestored()) << ending.name;
    EXPECT_EQ(pane.modes(), kModesAsFound) << ending.name;
    EXPECT_TRUE(pane.shows(" DEMO-START ")) << ending.name;
  }
}

}  // namespace
}  // namespace dos
