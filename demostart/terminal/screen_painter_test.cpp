// The painter's output read back through a small terminal.
#include "screen_painter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "cp437.h"
#include "fake_terminal.h"
#include "test_support.h"

namespace dos {
namespace {

constexpr int kRows = 25;

TerminalCaps caps(const std::string& type) {
  std::string problem;
  auto loaded = loadTerminalCaps(type, problem);
  if (!loaded) throw std::runtime_error(problem);
  return *loaded;
}

// PC colour number to terminal colour number, written out.
constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// How a cell must look on a UTF-8 terminal with 16 colours.
FakeCell expectedCell(Cell cell) {
  return FakeCell{cell.ch == 0 ? " " : std::string(cp437ToUtf8(cell.ch)), kAnsi[cell.attr & 15], kAnsi[cell.attr >> 4],
                  false, false};
}

class Screen {
 public:
  Screen() : cells(static_cast<std::size_t>(kRows * 80)) {}
  Cell& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)]; }
  ScreenView view() const { return ScreenView{cells, rows, cursorRow, cursorCol, cursorVisible}; }

  int rows = kRows;
  std::vector<Cell> cells;
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = false;
};

// A screen like the launcher's: a window with a frame and a list.
Screen launcherLikeScreen() {
  Screen screen;
  for (int row = 5; row <= 22; ++row) {
    for (int col = 5; col <= 58; ++col) {
      const bool edge = row == 5 || row == 22 || col == 5 || col == 58;
      screen.at(row, col) = {static_cast<std::uint8_t>(edge ? 0xCD : 'a' + (row + col) % 26), 0x7F};
    }
  }
  for (int col = 1; col <= 80; ++col) screen.at(25, col) = {'=', 0x70};
  return screen;
}

// What a fresh terminal of that size shows after the first paint of screen.
FakeTerminal paintedOnce(const TerminalCaps& terminalCaps, bool utf8, const Screen& screen,
                         TerminalSize size = {kRows, 80}) {
  ScreenPainter painter(terminalCaps, utf8, kRows);
  FakeTerminal terminal(size.rows, size.cols);
  std::string out;
  painter.paint(screen.view(), size, out);
  terminal.feed(out);
  return terminal;
}

void expectShows(const FakeTerminal& terminal, const Screen& screen, int rows, int cols, const std::string& context) {
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= cols; ++col) {
      const Cell cell = screen.cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)];
      if (!(terminal.at(row, col) == expectedCell(cell))) {
        ADD_FAILURE() << context << ": cell " << row << ", " << col << " shows " << terminal.at(row, col).glyph
                      << " in " << terminal.at(row, col).foreground << "/" << terminal.at(row, col).background
                      << "; row: " << terminal.row(row);
        return;
      }
    }
  }
}

TEST(ScreenPainter, KeepsTheTerminalEqualToTheScreenThroughRandomChanges) {
  std::mt19937 random(7);
  Screen screen;
  ScreenPainter painter(caps("xterm-256color"), true, kRows);
  FakeTerminal terminal(kRows, 80);
  for (int frame = 0; frame < 300; ++frame) {
    // Runs of a few cells, as drawing produces them.
    const int runs = static_cast<int>(random() % 6);
    for (int run = 0; run < runs; ++run) {
      const int row = static_cast<int>(random() % kRows) + 1;
      const int col = static_cast<int>(random() % 80) + 1;
      const auto attr = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : 0x1E);
      for (int c = col; c <= std::min(80, col + static_cast<int>(random() % 8)); ++c) {
        screen.at(row, c) = {static_cast<std::uint8_t>(random()), attr};
      }
    }
    // Scattered cells close together, in colours of their own.
    const int row = static_cast<int>(random() % kRows) + 1;
    const int col = static_cast<int>(random() % 70) + 1;
    for (int c = col; c < col + 10; ++c) {
      if (random() % 3 != 0) continue;
      screen.at(row, c) = {static_cast<std::uint8_t>('a' + random() % 26),
                           static_cast<std::uint8_t>(random() % 3 * 0x11)};
    }
    std::string out;
    painter.paint(screen.view(), {kRows, 80}, out);
    terminal.feed(out);
    expectShows(terminal, screen, kRows, 80, "frame " + std::to_string(frame));
    ASSERT_FALSE(terminal.scrolled());
  }
}

TEST(ScreenPainter, SendsASmallConstantForSmallChangesAndNothingForNone) {
  Screen screen = launcherLikeScreen();
  ScreenPainter painter(caps("xterm-256color"), true, kRows);
  std::string first;
  painter.paint(screen.view(), {kRows, 80}, first);
  EXPECT_NE(first.find("\x1b[H\x1b[2J"), std::string::npos);
  EXPECT_EQ(first.find("\x1b[1;1H"), std::string::npos);    // the clear left the cursor there
  EXPECT_EQ(first.find("\x1b[?1049h"), std::string::npos);  // never the alternate screen

  std::string none;
  painter.paint(screen.view(), {kRows, 80}, none);
  EXPECT_EQ(none, "");

  // The last cell drawn was on row 25, black on light grey: only the
  // foreground changes.
  screen.at(12, 41) = {'X', 0x7F};
  std::string oneCell;
  painter.paint(screen.view(), {kRows, 80}, oneCell);
  EXPECT_EQ(oneCell, "\x1b[12;41H\x1b[97mX");

  // A highlight moving one row down in a list 40 wide.
  for (int col = 10; col < 50; ++col) screen.at(8, col).attr = 0x4F;
  std::string shown;
  painter.paint(screen.view(), {kRows, 80}, shown);
  for (int col = 10; col < 50; ++col) {
    screen.at(8, col).attr = 0x7F;
    screen.at(9, col).attr = 0x4F;
  }
  std::string moved;
  painter.paint(screen.view(), {kRows, 80}, moved);
  EXPECT_LE(moved.size(), 2u * (40 + 20));
  EXPECT_LT(moved.size(), first.size() / 10);
}

TEST(ScreenPainter, MovesTheCursorTheShortestWay) {
  Screen screen;
  ScreenPainter painter(caps("xterm-256color"), true, kRows);
  std::string out;
  painter.paint(screen.view(), {kRows, 80}, out);
  // Two cells apart: the one between is written again rather than a move.
  screen.at(3, 10).ch = 'a';
  screen.at(3, 12).ch = 'b';
  // Twenty apart on the same row: a move right.
  screen.at(3, 32).ch = 'c';
  out.clear();
  painter.paint(screen.view(), {kRows, 80}, out);
  EXPECT_EQ(out, "\x1b[3;10Ha b\x1b[19Cc");

  // A terminal that cannot move right is given the address.
  TerminalCaps noRight = caps("xterm-256color");
  noRight.cursorRightFormat.clear();
  ScreenPainter addressOnly(noRight, true, kRows);
  Screen blank;
  out.clear();
  addressOnly.paint(blank.view(), {kRows, 80}, out);
  out.clear();
  addressOnly.paint(screen.view(), {kRows, 80}, out);
  EXPECT_EQ(out, "\x1b[3;10Ha b\x1b[3;32Hc");
}

TEST(ScreenPainter, ShowsTheCursorWhereTheViewHasItAndHidesIt) {
  Screen screen;
  ScreenPainter painter(caps("xterm-256color"), true, kRows);
  FakeTerminal terminal(kRows, 80);
  std::string out;
  painter.paint(screen.view(), {kRows, 80}, out);
  terminal.feed(out);
  EXPECT_FALSE(terminal.cursorVisible());
  screen.cursorVisible = true;
  for (const auto& [row, col] : {std::pair(7, 33), std::pair(25, 80)}) {  // the last row and column too
    screen.cursorRow = row;
    screen.cursorCol = col;
    out.clear();
    painter.paint(screen.view(), {kRows, 80}, out);
    terminal.feed(out);
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(std::pair(terminal.cursorRow(), terminal.cursorCol()), std::pair(row, col));
  }

  // A terminal left with a hidden cursor gets it back with the first paint.
  FakeTerminal hidden(kRows, 80);
  hidden.feed(caps("xterm-256color").hideCursor);
  ASSERT_FALSE(hidden.cursorVisible());
  ScreenPainter fresh(caps("xterm-256color"), true, kRows);
  out.clear();
  fresh.paint(screen.view(), {kRows, 80}, out);
  hidden.feed(out);
  EXPECT_TRUE(hidden.cursorVisible());

  screen.cursorVisible = false;
  out.clear();
  painter.paint(screen.view(), {kRows, 80}, out);
  terminal.feed(out);
  EXPECT_FALSE(terminal.cursorVisible());
}

TEST(ScreenPainter, DrawsWhatFitsAndLeavesColumnsPast80Blank) {
  Screen screen = launcherLikeScreen();
  screen.at(25, 80) = {'Z', 0x70};
  ScreenPainter painter(caps("xterm-256color"), true, kRows);
  FakeTerminal wide(30, 100);
  std::string out;
  painter.paint(screen.view(), {30, 100}, out);
  wide.feed(out);
  expectShows(wide, screen, kRows, 80, "100 x 30");
  for (int row = 1; row <= 30; ++row) {
    for (int col = 81; col <= 100; ++col) ASSERT_EQ(wide.at(row, col).glyph, " ") << row << ", " << col;
  }

  // Shrunk to 60 x 20 and redrawn: what fits, nothing written beyond it.
  FakeTerminal small(20, 60);
  painter.invalidate();
  out.clear();
  painter.paint(screen.view(), {20, 60}, out);
  small.feed(out);
  expectShows(small, screen, 20, 60, "60 x 20");
  EXPECT_FALSE(small.scrolled());

  // Grown back: the repaint brings back the cells that did not fit.
  screen.at(24, 70) = {'Q', 0x1E};
  out.clear();
  painter.paint(screen.view(), {20, 60}, out);
  EXPECT_EQ(out, "");
  FakeTerminal again(kRows, 80);
  out.clear();
  painter.repaint({kRows, 80}, out);
  again.feed(out);
  expectShows(again, screen, kRows, 80, "grown back");
}

TEST(ScreenPainter, LeavesTheLastCellAloneWhereWritingItScrolls) {
  Screen screen = launcherLikeScreen();
  screen.at(24, 80) = {'|', 0x70};
  TerminalCaps ansi = caps("ansi");
  ASSERT_TRUE(ansi.scrollsAtLastCell);
  struct Case {
    TerminalSize size;
    int row;
    int col;
    std::string glyph;
  };
  // The terminal's own last cell stays blank, wherever the screen ends on it.
  const std::vector<Case> cases = {
      {{kRows, 80}, 25, 80, " "}, {{kRows, 80}, 25, 79, "="}, {{kRows, 80}, 24, 80, "|"},
      {{kRows, 70}, 25, 70, " "}, {{kRows, 70}, 25, 69, "="}, {{30, 100}, 25, 80, "="},
  };
  for (const Case& c : cases) {
    const FakeTerminal terminal = paintedOnce(ansi, true, screen, c.size);
    EXPECT_EQ(terminal.at(c.row, c.col).glyph, c.glyph)
        << c.size.cols << " x " << c.size.rows << ", cell " << c.row << ", " << c.col;
    EXPECT_FALSE(terminal.scrolled());
  }
}

TEST(ScreenPainter, ShowsBrightColoursAsTheTerminalCan) {
  struct Case {
    std::string type;
    std::uint8_t attr;
    FakeCell expected;
    int colours = 0;  // in place of what terminfo says
  };
  const std::vector<Case> cases = {
      {"xterm-256color", 0xCF, {"x", 15, 9, false, false}},
      {"xterm-256color", 0xCF, {"x", 15, 9, false, false}, 16},
      {"xterm-256color", 0x17, {"x", 7, 4, false, false}},
      {"linux", 0xCF, {"x", 7, 1, true, false}},  // bright background as the normal colour
      {"linux", 0x1E, {"x", 3, 4, true, false}},  // yellow: bold brown
      {"linux", 0x71, {"x", 4, 7, false, false}},
      {"vt100", 0x07, {"x", -1, -1, false, false}},
      {"vt100", 0x70, {"x", -1, -1, false, true}},
      {"vt100", 0x17, {"x", -1, -1, false, false}},  // blue stays dark
      {"vt100", 0x20, {"x", -1, -1, false, true}},   // green, the next, does not
      {"vt100", 0x0F, {"x", -1, -1, true, false}},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.at(1, 1) = {'x', c.attr};
    screen.at(1, 2) = {'y', 0x07};  // what the attribute must not spill into
    TerminalCaps terminalCaps = caps(c.type);
    if (c.colours != 0) terminalCaps.colours = c.colours;
    ScreenPainter painter(terminalCaps, true, kRows);
    FakeTerminal terminal(kRows, 80);
    std::string out;
    painter.paint(screen.view(), {kRows, 80}, out);
    terminal.feed(out);
    // Colour numbers are in the terminal's order, the fake's -1 default aside.
    FakeCell shown = terminal.at(1, 1);
    EXPECT_EQ(shown, c.expected) << c.type << " " << static_cast<int>(c.attr) << ": " << shown.foreground << "/"
                                 << shown.background << (shown.bold ? " bold" : "")
                                 << (shown.reverse ? " reverse" : "");
    const FakeCell plain =
        terminalCaps.colours >= 8 ? FakeCell{"y", 7, 0, false, false} : FakeCell{"y", -1, -1, false, false};
    EXPECT_EQ(terminal.at(1, 2), plain) << c.type << " " << static_cast<int>(c.attr) << " then grey on black";
  }
}

TEST(ScreenPainter, ATerminalWithColoursItCannotSetShowsThemAsTheMonochromeOnesDo) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir.file("entry"),
                             "dosutils-nosetaf|colours without a way to set them,\n"
                             "\tcolors#8, cols#80, lines#25,\n"
                             "\tbold=\\E[1m, clear=\\E[H\\E[2J, cup=\\E[%i%p1%d;%p2%dH, rev=\\E[7m, sgr0=\\E[m,\n");
  const std::string compile = "tic -o " + dir.path() + " " + dir.file("entry");
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  setenv("TERMINFO", dir.path().c_str(), 1);
  const TerminalCaps noSetaf = caps("dosutils-nosetaf");
  unsetenv("TERMINFO");
  Screen screen;
  screen.at(1, 1) = {'x', 0x70};
  EXPECT_EQ(paintedOnce(noSetaf, true, screen).at(1, 1), (FakeCell{"x", -1, -1, false, true}));
}

TEST(ScreenPainter, DrawsLinesWithTheAlternateCharacterSetWithoutUtf8) {
  struct Case {
    std::string type;
    std::uint8_t byte;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"xterm", 0xDA, "acs:l"}, {"xterm", 0xBC, "acs:j"}, {"xterm", 0xCD, "acs:q"}, {"xterm", 0xB1, "acs:a"},
      {"xterm", 0xDB, "#"},     {"linux", 0xDB, "acs:0"}, {"linux", 0x1E, "acs:-"}, {"xterm", 0x1E, "^"},
      {"xterm", 'A', "A"},      {"xterm", 0x84, "?"},     {"xterm", 0x00, " "},     {"xterm", 0x01, "?"},
      {"vt100", 0xC4, "acs:q"}, {"xterm", 0xB3, "acs:x"}, {"xterm", 0x12, "#"},     {"xterm", 0x7F, "?"},
      {"xterm", ' ', " "},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.at(2, 2) = {c.byte, 0x07};
    screen.at(2, 3) = {'x', 0x07};
    ScreenPainter painter(caps(c.type), false, kRows);
    FakeTerminal terminal(kRows, 80);
    std::string out;
    painter.paint(screen.view(), {kRows, 80}, out);
    terminal.feed(out);
    EXPECT_EQ(terminal.at(2, 2).glyph, c.expected) << c.type << " " << static_cast<int>(c.byte);
    EXPECT_EQ(terminal.at(2, 3).glyph, "x") << c.type << " " << static_cast<int>(c.byte);
  }

  // A reset that keeps the alternate set: the set is left by its own sequence.
  // On eight colours the bright white is bold, which only the reset ends.
  TerminalCaps keeps = caps("linux");
  keeps.resetAttributes = "\x1b[m";
  Screen screen;
  screen.at(2, 2) = {0xC4, 0x0F};
  screen.at(2, 3) = {'x', 0x07};
  const FakeTerminal terminal = paintedOnce(keeps, false, screen);
  EXPECT_EQ(terminal.at(2, 2).glyph + terminal.at(2, 3).glyph, "acs:qx");
}

}  // namespace
}  // namespace dos
