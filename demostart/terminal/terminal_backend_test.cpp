// The real back end on a pseudo-terminal.
#include "terminal_backend.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "event_printer.h"
#include "fake_terminal.h"
#include "pseudo_terminal.h"
#include "tmux_pane.h"

namespace dos {
namespace {

using namespace std::chrono_literals;

// Runs the real back end against a pseudo-terminal whose other end the tests hold: they type,
// resize and read back what was sent. The output is compared byte for byte, or fed to a
// FakeTerminal when the cells matter rather than the way they were drawn. Reading drains the
// output, so a test reads once before the step it wants to see alone. Where the process must end
// or change its environment, a forked child takes the terminal, and the parent judges by its exit
// status and by the modes and bytes left behind.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
// What xterm-256color is sent when the terminal goes back, after a signal
// also the cursor to a fresh line below the 25 rows.
constexpr std::string_view kHandOver =
    "\x18\x1b(B\x1b[m\x1b(B\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1l\x1b>\x1b[?12l\x1b[?25h";
// The move stands where restoreBytes() puts it, between leaving the alternate set and the mouse
// modes. Its 25 is the row count the back end started with, so these bytes fit only a 25-row
// terminal.
constexpr std::string_view kSignalEnding =
    "\x18\x1b(B\x1b[m\x1b(B\x1b[25;1H\r\n\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1l\x1b>\x1b[?12l\x1b[?25h";

// One descriptor serves for input and output, as on a login terminal. The colour member is left
// out and so stays true.
TerminalSettings settingsFor(const PseudoTerminal& pty, const std::string& type = "xterm-256color") {
  return TerminalSettings{pty.slave(), pty.slave(), type, true};
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

struct Screen {
  std::vector<Cell> cells = std::vector<Cell>(25 * 80);
  // Rows and columns count from 1, so (1, 1) is index 0 and (25, 80) is 24 * 80 + 79 = 1999, the
  // last of the 2000 cells.
  Cell& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)]; }
  ScreenView view() const { return ScreenView{cells, 25, 1, 1, false}; }
};

TEST(TerminalBackend, NamesWhatKeepsATerminalFromShowingTheScreen) {
  struct Case {
    int rows;
    int cols;
    std::string type;
    std::optional<std::string> problem;
  };
  // usableCaps() stops at the first problem, and looks at the type before the size. The cases with
  // a bad type therefore have a sufficient size, and those with a bad size a good type.
  const std::vector<Case> cases = {
      {25, 80, "xterm-256color", std::nullopt},
      {60, 200, "linux", std::nullopt},
      {20, 70, "xterm-256color", "80 x 25 or larger needed, this one is 70 x 20"},
      {30, 79, "xterm-256color", "80 x 25 or larger needed, this one is 79 x 30"},
      {0, 0, "xterm-256color", "80 x 25 or larger needed, this one is 80 x 24"},  // no size: terminfo's
      {25, 80, "", "TERM is not set"},
      {25, 80, "no-such-terminal", "unknown terminal type \"no-such-terminal\""},
      {25, 80, "dumb", "terminal type \"dumb\" cannot place the cursor"},
      {25, 80, "vt52", std::nullopt},  // addresses the cursor, cannot move it right
  };
  for (const Case& c : cases) {
    PseudoTerminal pty(c.rows, c.cols);
    EXPECT_EQ(terminalProblem(settingsFor(pty, c.type)), c.problem) << c.type << " " << c.cols << " x " << c.rows;
  }
  // A pipe fails isatty(). Input is tested before output, so each call gives the pipe to one side
  // only and a real terminal to the other.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  PseudoTerminal pty(25, 80);
  EXPECT_EQ(terminalProblem({pipeEnds[0], pty.slave(), "xterm", true}), "input is not a terminal");
  EXPECT_EQ(terminalProblem({pty.slave(), pipeEnds[1], "xterm", true}), "output is not a terminal");
  close(pipeEnds[0]);
  close(pipeEnds[1]);

  PseudoTerminal small(24, 80);
  const termios before = small.modes();
  // The exception comes while caps_ is being initialised, before the constructor body saves or
  // changes any modes. That is why the modes and the output must both be untouched.
  EXPECT_THROW(TerminalBackend(settingsFor(small)), std::runtime_error);
  EXPECT_TRUE(sameModes(small.modes(), before));
  EXPECT_EQ(small.readOutput(20ms), "");  // nothing drawn
}

TEST(TerminalBackend, TakesTheTerminalAndHandsItBackAsFound) {
  PseudoTerminal pty(25, 80);
  const termios before = pty.modes();
  TerminalBackend terminal(settingsFor(pty));
  const termios raw = pty.modes();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(raw.c_lflag & ISIG, 0u);  // Ctrl+C still interrupts, Ctrl+Z still stops
  EXPECT_EQ(raw.c_cc[VSUSP], before.c_cc[VSUSP]);
  EXPECT_EQ(terminal.rows(), 25);

  Screen screen;
  terminal.present(screen.view());
  const std::string taken = pty.readOutput();
  EXPECT_TRUE(contains(taken, kMouseOn));
  EXPECT_TRUE(contains(taken, "\x1b[?1h\x1b="));  // keypad mode, as terminfo's key strings assume
  EXPECT_FALSE(contains(taken, "\x1b[?1049h"));
  EXPECT_FALSE(contains(taken, "\x1b[?47h"));

  terminal.placeCursor(6, 1);
  terminal.handBack();
  EXPECT_TRUE(sameModes(pty.modes(), before));
  // The cursor where it was put, the screen as drawn; attributes, mouse,
  // keypad and cursor as found.
  EXPECT_EQ(pty.readOutput(), "\x1b[6;1H" + std::string(kHandOver));

  // Handed back for good: nothing more reaches the terminal, and what is
  // typed now is the next program's.
  screen.at(3, 3).ch = 'x';
  terminal.present(screen.view());
  terminal.handBack();
  EXPECT_EQ(pty.readOutput(20ms), "");
  pty.type("a");
  std::vector<InputEvent> events;
  terminal.waitInput(std::nullopt, events);
  EXPECT_EQ(events, std::vector<InputEvent>{keyEvent(keys::esc)});
}

TEST(TerminalBackend, SendsOnlyTheChangedCells) {
  PseudoTerminal pty(25, 80);
  TerminalBackend terminal(settingsFor(pty));
  Screen screen;
  terminal.present(screen.view());
  FakeTerminal shown(25, 80);
  shown.feed(pty.readOutput());
  terminal.present(screen.view());
  EXPECT_EQ(pty.readOutput(20ms), "");
  screen.at(10, 20) = {0xDA, 0x07};
  terminal.present(screen.view());
  const std::string change = pty.readOutput();
  // A move and the glyph, with no colour sequence: 0x07 is already in force from the blank cells
  // painted before.
  EXPECT_EQ(change, "\x1b[10;20H┌");
  shown.feed(change);
  EXPECT_EQ(shown.at(10, 20).glyph, "┌");
}

TEST(TerminalBackend, DeliversKeysAndMouseEvents) {
  PseudoTerminal pty(25, 80);
  TerminalBackend terminal(settingsFor(pty));
  std::vector<InputEvent> events;
  // A limit of zero still goes through the loop once: poll() returns at once and the limit has
  // then passed.
  terminal.waitInput(0ms, events);
  EXPECT_TRUE(events.empty());

  // Four inputs in one write: an arrow key, a letter, a mouse press and a two-byte UTF-8 letter.
  // The mouse report gives column 5 before row 3, while the expected event has the row first.
  pty.type("\x1b[Aa\x1b[<0;5;3M\xc3\xa4");
  // A wait may return with only the first of the events, so it is repeated until all four are
  // there. The five seconds keep a lost event from hanging the test.
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (events.size() < 4 && std::chrono::steady_clock::now() < until) terminal.waitInput(1s, events);
  const std::vector<InputEvent> expected = {
      keyEvent(keys::up),
      keyEvent(0x1E61),
      {InputEvent::Kind::mouse, 0, {MouseEvent::Action::press, 3, 5}},
      keyEvent(0x0084),
  };
  EXPECT_EQ(events, expected);

  // A lone Esc: waiting without a limit ends at the Esc delay.
  events.clear();
  pty.type("\x1b");
  // Esc may also begin a longer sequence, so the decoder holds it until a deadline. With no limit
  // from the caller, that deadline alone ends the poll.
  terminal.waitInput(std::nullopt, events);
  EXPECT_EQ(events, std::vector<InputEvent>{keyEvent(keys::esc)});

  // With a limit far off, too.
  events.clear();
  pty.type("\x1b");
  const auto before = std::chrono::steady_clock::now();
  terminal.waitInput(3s, events);
  EXPECT_EQ(events, std::vector<InputEvent>{keyEvent(keys::esc)});
  EXPECT_LT(std::chrono::steady_clock::now() - before, 2s) << "the Esc waited for the limit";

  // A signal that cuts the wait short loses neither the wait nor the terminal.
  struct sigaction quiet {};
  struct sigaction saved {};
  // The handler has nothing to do but exist: without one, SIGALRM would end the test process. The
  // signal makes poll() fail with EINTR, which must not count as a lost terminal, or the wait
  // would give an Esc.
  quiet.sa_handler = [](int) {};
  sigaction(SIGALRM, &quiet, &saved);
  // The first pair is the repeat interval, zero for a single shot; the second is 20,000
  // microseconds, well inside the 200 ms wait.
  const itimerval in20ms{{0, 0}, {0, 20'000}};
  setitimer(ITIMER_REAL, &in20ms, nullptr);
  events.clear();
  terminal.waitInput(200ms, events);
  EXPECT_TRUE(events.empty());
  pty.type("a");
  terminal.waitInput(1s, events);
  EXPECT_EQ(events, std::vector<InputEvent>{keyEvent(0x1E61)});
  sigaction(SIGALRM, &saved, nullptr);
}

// Both steps are needed: the signal only gives notice, and the back end then asks the terminal
// itself for the new size.
void resizeTo(PseudoTerminal& pty, int rows, int cols) {
  pty.resize(rows, cols);
  // The kernel signals only the terminal's own processes.
  raise(SIGWINCH);
}

// The cells as a terminal of that size shows them, written out as text.
std::vector<std::string> shownRows(const std::string& output, int rows, int cols) {
  // The fake starts blank, so the output alone has to account for all the text shown.
  FakeTerminal shown(rows, cols);
  shown.feed(output);
  std::vector<std::string> text;
  for (int row = 1; row <= rows; ++row) text.push_back(shown.row(row));
  return text;
}

TEST(TerminalBackend, ATerminalTooSmallShowsWhyAndIgnoresInputUntilItIsLargeEnough) {
  PseudoTerminal pty(25, 80);
  TerminalBackend terminal(settingsFor(pty));
  Screen screen;
  for (int col = 1; col <= 80; ++col) screen.at(25, col) = {'=', 0x70};
  screen.at(3, 70) = {'W', 0x1E};
  terminal.present(screen.view());
  pty.readOutput();

  for (const auto& [rows, cols] : {std::pair{20, 70}, std::pair{25, 79}, std::pair{24, 80}}) {
    resizeTo(pty, rows, cols);
    std::vector<InputEvent> events;
    terminal.waitInput(50ms, events);
    std::vector<std::string> expected(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), ' '));
    const std::string line =
        "demostart: 80 x 25 or larger needed, this one is " + std::to_string(cols) + " x " + std::to_string(rows);
    expected[0].replace(0, line.size(), line);
    EXPECT_EQ(shownRows(pty.readOutput(), rows, cols), expected) << cols << " x " << rows;
  }
  // Neither keys nor changes reach the small terminal.
  pty.type("a\x1b[<0;5;3M");
  std::vector<InputEvent> events;
  terminal.waitInput(100ms, events);
  EXPECT_EQ(events, std::vector<InputEvent>{});
  screen.at(4, 4) = {'N', 0x4F};
  terminal.present(screen.view());
  EXPECT_EQ(pty.readOutput(20ms), "");

  // Large enough again: the screen whole, with what changed meanwhile.
  resizeTo(pty, 30, 100);
  terminal.waitInput(50ms, events);
  FakeTerminal large(30, 100);
  large.feed(pty.readOutput());
  EXPECT_EQ(large.at(3, 70).glyph, "W");
  EXPECT_EQ(large.at(4, 4), (FakeCell{"N", 15, 1, false, false}));
  EXPECT_EQ(large.row(25), std::string(80, '=') + std::string(20, ' '));
  EXPECT_EQ(large.row(26), std::string(100, ' '));
  EXPECT_FALSE(large.scrolled());
  terminal.present(screen.view());
  EXPECT_EQ(pty.readOutput(20ms), "") << "one resize, one redraw";
  pty.type("b");
  terminal.waitInput(1s, events);
  EXPECT_EQ(events, std::vector<InputEvent>{keyEvent(0x3062)});
}

// What the child, taking its terminal from standard input and output and
// the environment as demostart does, sends for screen. noColour: the value
// of NO_COLOR, none for unset.
std::string sentWithEnvironment(PseudoTerminal& pty, const char* noColour, const Screen& screen) {
  // The descriptors and variables are changed in the child only, so the test process and later
  // cases keep their own.
  const pid_t child = fork();
  if (child == 0) {
    dup2(pty.slave(), STDIN_FILENO);
    dup2(pty.slave(), STDOUT_FILENO);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    if (noColour != nullptr) {
      setenv("NO_COLOR", noColour, 1);
    } else {
      unsetenv("NO_COLOR");
    }
    TerminalBackend terminal(terminalSettingsFromEnvironment());
    terminal.present(screen.view());
    terminal.handBack();
    // Ends the child without running the test program's exit handlers or going on with its tests.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return pty.readOutput();
}

TEST(TerminalBackend, NoColourDrawsWithBoldAndReverseOnly) {
  Screen screen;
  screen.at(1, 1) = {'a', 0x1E};  // yellow on blue: a list's entries
  screen.at(1, 2) = {'b', 0x4F};  // white on red: the selection among them
  screen.at(1, 3) = {'c', 0x07};  // light grey on black
  screen.at(1, 4) = {'d', 0x70};  // black on light grey
  struct Case {
    const char* noColour;
    std::vector<FakeCell> cells;
  };
  const Case cases[] = {
      {"1",
       {{"a", -1, -1, true, false},
        {"b", -1, -1, true, true},
        {"c", -1, -1, false, false},
        {"d", -1, -1, false, true}}},
      {"",
       {{"a", 11, 4, false, false}, {"b", 15, 1, false, false}, {"c", 7, 0, false, false}, {"d", 0, 7, false, false}}},
      {nullptr,
       {{"a", 11, 4, false, false}, {"b", 15, 1, false, false}, {"c", 7, 0, false, false}, {"d", 0, 7, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noColour == nullptr ? "NO_COLOR unset" : std::string("NO_COLOR=") + c.noColour);
    PseudoTerminal pty(25, 80);
    FakeTerminal shown(25, 80);
    shown.feed(sentWithEnvironment(pty, c.noColour, screen));
    const std::vector<FakeCell> cells = {shown.at(1, 1), shown.at(1, 2), shown.at(1, 3), shown.at(1, 4)};
    EXPECT_EQ(cells, c.cells);
  }
}

// Every terminal that calls itself xterm, screen or tmux has 16 colours,
// whatever terminfo says; one that says it has none stays without.
TEST(TerminalBackend, DrawsBrightColoursWithSgr90To107WhereTheNameSaysXtermScreenOrTmux) {
  Screen screen;
  screen.at(1, 1) = {'a', 0xF0};  // black on bright white: a list's selection, not current
  screen.at(1, 2) = {'b', 0x9E};  // yellow on bright blue
  screen.at(1, 3) = {'c', 0x1E};  // yellow on blue
  struct Case {
    std::string type;
    std::vector<std::string> sent;
    std::vector<std::string> notSent;
  };
  const Case cases[] = {
      {"xterm", {"\x1b[107m", "\x1b[30m", "\x1b[104m", "\x1b[93m", "\x1b[44m"}, {"\x1b[47m"}},
      {"screen", {"\x1b[107m", "\x1b[104m"}, {"\x1b[47m"}},
      {"tmux", {"\x1b[107m", "\x1b[104m"}, {"\x1b[47m"}},
      {"xterm-256color", {"\x1b[107m", "\x1b[104m"}, {"\x1b[47m"}},
      // Not named so: eight colours, a bright background as its dark one.
      {"linux", {"\x1b[47m", "\x1b[44m"}, {"\x1b[107m"}},
      {"xterm-mono", {}, {"\x1b[107m", "\x1b[47m", "\x1b[30m"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    PseudoTerminal pty(25, 80);
    TerminalBackend terminal(settingsFor(pty, c.type));
    terminal.present(screen.view());
    const std::string sent = pty.readOutput();
    for (const std::string& part : c.sent) EXPECT_TRUE(contains(sent, part)) << part.substr(1);
    for (const std::string& part : c.notSent) EXPECT_FALSE(contains(sent, part)) << part.substr(1);
  }
}

// A button release that came after the mouse was switched off reaches no one.
TEST(TerminalBackend, HandsBackWithMouseReportingOffAndTheInputWaitingDropped) {
  PseudoTerminal pty(25, 80);
  TerminalBackend terminal(settingsFor(pty));
  Screen screen;
  terminal.present(screen.view());
  pty.readOutput();
  pty.type("\x1b[<0;10;14m");
  // The pseudo-terminal hands typed bytes on in its own time.
  ASSERT_TRUE(testing_support::eventually([&] {
    int waiting = 0;
    return ioctl(pty.slave(), FIONREAD, &waiting) == 0 && waiting > 0;
  }));
  terminal.handBack();
  EXPECT_TRUE(contains(pty.readOutput(), "\x1b[?1006l\x1b[?1002l\x1b[?1000l"));
  int waiting = -1;
  ASSERT_EQ(ioctl(pty.slave(), FIONREAD, &waiting), 0);
  EXPECT_EQ(waiting, 0);
}

TEST(TerminalBackend, EnablesTheAlternateCharacterSetWhereItDrawsTheLines) {
  struct Case {
    std::string type;
    bool utf8;
    std::string sent;
  };
  // Keypad mode and mouse reporting on; for screen's line drawing also enacs.
  const std::string mouse(kMouseOn);
  const Case cases[] = {
      {"screen", false, "\x1b[?1h\x1b=" + mouse + "\x1b(B\x1b)0"},
      {"tmux-256color", false, "\x1b[?1h\x1b=" + mouse + "\x1b(B\x1b)0"},
      {"screen", true, "\x1b[?1h\x1b=" + mouse},
      {"xterm-256color", false, "\x1b[?1h\x1b=" + mouse},
  };
  for (const Case& c : cases) {
    PseudoTerminal pty(25, 80);
    TerminalBackend terminal(TerminalSettings{pty.slave(), pty.slave(), c.type, c.utf8});
    // Nothing has been presented, so this is exactly what the constructor sends, in its order:
    // keypad, mouse, then the alternate set where it is needed.
    EXPECT_EQ(pty.readOutput(), c.sent) << c.type << (c.utf8 ? " UTF-8" : "");
  }
}

// The child takes the terminal, then meets `signal`.
int childStatusAfter(PseudoTerminal& pty, int signal) {
  const pid_t child = fork();
  if (child == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDERR_FILENO);
    TerminalBackend terminal(settingsFor(pty));
    Screen screen;
    terminal.present(screen.view());
    raise(signal);
    // Reached only if the signal did not end the child, so 99 tells the parent that it survived.
    _exit(99);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own handler gets these after the restore; it reports and exits.
bool sanitizerReports(int signal) { return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE; }
#else
bool sanitizerReports(int) { return false; }
#endif

TEST(TerminalBackend, RestoresTheTerminalOnEveryEndingSignal) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    PseudoTerminal pty(25, 80);
    const termios before = pty.modes();
    const int status = childStatusAfter(pty, signal);
    // The child must die of the signal itself, not exit with a code after restoring, so that
    // whoever waits for it sees the true cause.
    const bool ended = sanitizerReports(signal) ? WIFEXITED(status) && WEXITSTATUS(status) != 99
                                                : WIFSIGNALED(status) && WTERMSIG(status) == signal;
    EXPECT_TRUE(ended) << strsignal(signal) << ": status " << status;
    EXPECT_TRUE(sameModes(pty.modes(), before)) << strsignal(signal);
    const std::string output = pty.readOutput();
    // Only the end is compared, since the start-up bytes and the drawn frame come first.
    EXPECT_TRUE(output.ends_with(kSignalEnding)) << strsignal(signal);
  }
}

TEST(TerminalBackend, LeavesAnIgnoredSignalIgnoredAndRestoresOnExit) {
  PseudoTerminal pty(25, 80);
  const termios before = pty.modes();
  const pid_t child = fork();
  if (child == 0) {
    // Set before the back end is built, which must then leave the signal ignored. If it took the
    // signal over, raise() would end the child and the status would not be 7.
    signal(SIGHUP, SIG_IGN);  // as nohup starts a program
    TerminalBackend terminal(settingsFor(pty));
    Screen screen;
    terminal.present(screen.view());
    raise(SIGHUP);
    // std::exit() does not destroy local objects, so the destructor never runs here and the
    // restore has to come from the exit itself. The cursor is not moved, hence kHandOver below.
    std::exit(7);  // without handing the terminal back
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "status " << status;
  EXPECT_TRUE(sameModes(pty.modes(), before));
  EXPECT_TRUE(pty.readOutput().ends_with(kHandOver));
}

TEST(TerminalBackend, EndsAtOnceWithTheInterruptSignalOnCtrlC) {
  PseudoTerminal pty(25, 80);
  const termios before = pty.modes();
  // The child writes to this pipe once its back end stands. Without that, Ctrl+C could arrive
  // before the restore is armed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The terminal becomes the child's own, as a shell would give it.
    setsid();
    // Works only for a session leader without a terminal, hence setsid() first. The kernel turns a
    // typed Ctrl+C into SIGINT only for the terminal's foreground processes.
    ioctl(pty.slave(), TIOCSCTTY, 0);
    TerminalBackend terminal(settingsFor(pty));
    [[maybe_unused]] ssize_t told = write(ready[1], "r", 1);
    std::vector<InputEvent> events;
    for (;;) terminal.waitInput(std::nullopt, events);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  // With ISIG left on, the terminal driver takes this byte and sends the signal; the decoder never
  // sees it. The child's loop has no other way out.
  pty.type("\x03");
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
  EXPECT_TRUE(sameModes(pty.modes(), before));
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
}  // namespace dos
