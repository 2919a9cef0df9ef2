// The real back end end to end: a driver program in a tmux pane of 80 x 25,
// read back with capture-pane, keys sent with send-keys.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "fake_terminal.h"
#include "test_support.h"

namespace dos {
namespace {

using namespace std::chrono_literals;
using testing_support::builtProgram;
using testing_support::fileExists;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

// The pane records the terminal modes before and after the driver, and how
// the driver ended, then stays open for the checks. Its shell outlives the
// Ctrl+C that the driver gets (a trap, not an ignored signal, which the
// driver would inherit).
constexpr const char* kPaneScript =
    "cd \"$1\" || exit 1\n"
    "trap : INT\n"
    "stty -g > before\n"
    "TERM=tmux-256color LC_ALL=C.UTF-8 \"$2\" pid\n"
    "code=$?\n"
    "stty -g > after\n"
    "echo $code > status.tmp && mv status.tmp status\n"
    "exec sleep 600\n";

// Cursor shown, application cursor keys, application keypad, mouse
// reporting of buttons, SGR mouse encoding, any mouse mode, alternate screen.
constexpr const char* kModeFlags =
    "#{cursor_flag} #{keypad_cursor_flag} #{keypad_flag} #{mouse_button_flag} #{mouse_sgr_flag} "
    "#{mouse_any_flag} #{alternate_on}";
constexpr const char* kModesWhileRunning = "0 1 1 1 1 1 0";
constexpr const char* kModesAsFound = "1 0 0 0 0 0 0";

bool eventually(const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < until) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

std::string repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

class DriverPane {
 public:
  DriverPane() {
    writeFile(dir_.file("tmux.conf"), "set -g status off\n");
    // The server that this starts keeps its standard output: not the test's pipe.
    tmux({"new-session", "-d", "-s", "driver", "-x", "80", "-y", "25", "/bin/sh", "-c", kPaneScript, "sh",
          dir_.path(), builtProgram("demostart/terminal/terminal_driver")},
         " >/dev/null 2>&1");
  }
  ~DriverPane() { tmux({"kill-server"}); }
  DriverPane(const DriverPane&) = delete;
  DriverPane& operator=(const DriverPane&) = delete;

  testing_support::ProcessResult tmux(std::vector<std::string> args, const std::string& redirection = "") {
    // A private server on a socket of its own, whatever tmux the tests run in.
    const std::string script =
        "unset TMUX; socket=$0; config=$1; shift; exec tmux -S \"$socket\" -f \"$config\" \"$@\"" + redirection;
    args.insert(args.begin(), {"-c", script, dir_.file("socket"), dir_.file("tmux.conf")});
    return runProgram("/bin/sh", args, dir_.path(), {"LC_ALL=C.UTF-8"});
  }

  std::vector<std::string> lines() {
    std::vector<std::string> rows;
    std::string text = tmux({"capture-pane", "-p", "-t", "driver"}).out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      rows.push_back(text.substr(start, end - start));
    }
    return rows;
  }

  std::string row(int number) {
    std::vector<std::string> rows = lines();
    return number <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(number - 1)] : "";
  }

  bool shows(const std::string& text) {
    for (const std::string& line : lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The pane with its colours, through capture-pane -e.
  FakeTerminal colours() {
    FakeTerminal terminal(25, 80);
    std::string text = tmux({"capture-pane", "-e", "-p", "-t", "driver"}).out;
    int number = 1;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos && number <= 25; start = end + 1) {
      terminal.feed("\x1b[" + std::to_string(number++) + ";1H" + text.substr(start, end - start));
    }
    return terminal;
  }

  std::string modes() {
    std::string flags = tmux({"display", "-p", "-t", "driver", kModeFlags}).out;
    if (!flags.empty() && flags.back() == '\n') flags.pop_back();
    return flags;
  }

  bool started() {
    return eventually([&] { return row(5).find(" DEMO-START ") != std::string::npos; });
  }

  void send(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "driver"};
    args.insert(args.end(), keys.begin(), keys.end());
    tmux(args);
  }

  // How the driver ended, once it has.
  std::string status() {
    if (!eventually([&] { return fileExists(dir_.file("status")); })) return "still running";
    std::string text = readFile(dir_.file("status"));
    return text.substr(0, text.find('\n'));
  }

  bool modesRestored() { return readFile(dir_.file("before")) == readFile(dir_.file("after")); }

  pid_t driverPid() { return std::stoi(readFile(dir_.file("pid"))); }

 private:
  TempDir dir_;
};

TEST(TerminalInTmux, DrawsTheWindowAndDeliversTheKeys) {
  DriverPane pane;
  ASSERT_TRUE(pane.started()) << pane.row(5);
  const std::string shade = "░";
  EXPECT_EQ(pane.row(5), repeated(shade, 4) + "╔" + repeated("═", 20) + " DEMO-START " + repeated("═", 20) + "╗" +
                             repeated(shade, 22));
  EXPECT_EQ(pane.row(6), repeated(shade, 4) + "║" + repeated(" ", 52) + "║" + repeated(shade, 22));
  EXPECT_EQ(pane.row(22), repeated(shade, 4) + "╚" + repeated("═", 52) + "╝" + repeated(shade, 22));
  EXPECT_EQ(pane.row(23), repeated(shade, 80));

  // The shadow keeps its characters in light grey on black: columns 59 and
  // 60 from row 6, row 23 from column 7 to 60.
  FakeTerminal shown = pane.colours();
  const FakeCell window{"╔", 15, 4, false, false};
  const FakeCell shadow{shade, 7, 0, false, false};
  const FakeCell background{shade, 7, 4, false, false};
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
    std::vector<std::string> sent;
    std::string shown;
  };
  const std::vector<Key> keys = {
      {{"Up"}, "key 4800"},       {{"Down"}, "key 5000"},     {{"Left"}, "key 4B00"},
      {{"Right"}, "key 4D00"},    {{"Home"}, "key 4700"},     {{"End"}, "key 4F00"},
      {{"PPage"}, "key 4900"},    {{"NPage"}, "key 5100"},    {{"IC"}, "key 5200"},
      {{"DC"}, "key 5300"},       {{"Enter"}, "key 1C0D"},    {{"KPEnter"}, "key 1C0D"},
      {{"Tab"}, "key 0F09"},      {{"BTab"}, "key 0F00"},     {{"BSpace"}, "key 0E08"},
      {{"Escape"}, "key 011B"},   {{"C-Left"}, "key 7300"},   {{"C-Right"}, "key 7400"},
      {{"C-y"}, "key 2C19"},      {{"M-a"}, "key 1E00"},      {{"M-z"}, "key 2C00"},
      {{"M-1"}, "key 7800"},      {{"M-0"}, "key 8100"},      {{"a"}, "key 1E61"},
      {{"F1"}, "key 3B00"},       {{"F10"}, "key 4400"},      {{"-l", "ä"}, "key 0084"},
      {{"-l", "\x1b[<0;10;5M"}, "mouse press 5,10"},
  };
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
  const std::vector<Ending> endings = {
      {"SIGTERM", [](DriverPane& pane) { kill(pane.driverPid(), SIGTERM); }, "143"},
      {"Ctrl+C", [](DriverPane& pane) { pane.send({"C-c"}); }, "130"},
  };
  for (const Ending& ending : endings) {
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
