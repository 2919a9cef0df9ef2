#include "screen.h"

#include "keyboard.h"
#include "mouse_zones.h"
#include "toolkit_config.h"
#include "toolkit_fixture.h"

namespace dos {
namespace {

using ScreenTest = ToolkitFixture;

TEST_F(ScreenTest, StartsBlankWithInsertOnCursorShownAndPointerHidden) {
  setInsertMode(false);
  toolkitStop();
  MemoryBackend tall(43);
  toolkitStart(tall);
  EXPECT_TRUE(insertMode());
  EXPECT_EQ(ptScreenRows(), 43);
  EXPECT_EQ(screenCells(), std::vector<Cell>(43 * 80, Cell{' ', 0x07}));
  EXPECT_EQ(cursorRow(), 1);
  EXPECT_EQ(cursorCol(), 1);
  EXPECT_TRUE(cursorVisible());
  EXPECT_FALSE(mouseVisible());
  EXPECT_EQ(mouseRow(), 1);
  EXPECT_EQ(mouseCol(), 1);
}

TEST_F(ScreenTest, AStartRestoresEveryToolkitSettingsDefault) {
  toolkitConfig().editWidth = 3;
  toolkitConfig().editSelectAttr = 0x0F;
  toolkitConfig().doubleClickTicks = 99;
  toolkitConfig().scrollArrowAttr = 0;
  toolkitStart(backend);
  const ToolkitConfig& config = toolkitConfig();
  EXPECT_EQ(config.editWidth, 80);
  EXPECT_EQ(config.editFieldAttr, 0);
  EXPECT_EQ(config.editSelectAttr, 0);
  EXPECT_EQ(config.editPreselect, -1);
  EXPECT_EQ(config.doubleClickTicks, 6);
  EXPECT_EQ(config.buttonAttr, 0x20);
  EXPECT_EQ(config.buttonHotAttr, 0x2e);
  EXPECT_EQ(config.scrollLeftChar, 0x11);
  EXPECT_EQ(config.scrollRightChar, 0x10);
  EXPECT_EQ(config.scrollDownChar, 0x1f);
  EXPECT_EQ(config.scrollUpChar, 0x1e);
  EXPECT_EQ(config.scrollTrackChar, 0xb1);
  EXPECT_EQ(config.scrollHThumbChar, 0x1d);
  EXPECT_EQ(config.scrollVThumbChar, 0x12);
  EXPECT_EQ(config.scrollTrackAttr, 8);
  EXPECT_EQ(config.scrollArrowAttr, 0x1e);
}

TEST_F(ScreenTest, MakeAttrPutsBackgroundInTheHighNibbleUnchecked) {
  EXPECT_EQ(ptMakeAttr(15, 7), 0x7F);
  EXPECT_EQ(ptMakeAttr(14, 1), 0x1E);
  // Nothing is masked: 0x10 x 16 + 0x1F = 0x100 + 0x1F = 0x11F, although a cell's attribute has
  // room for the low byte only.
  EXPECT_EQ(ptMakeAttr(0x1F, 0x10), 0x11F);
}

TEST_F(ScreenTest, BlankScreenLeavesTheCursor) {
  ptPrintAt(3, 3, "xyz", 0x4F);
  cursorMove(7, 9);
  ptBlankScreen();
  EXPECT_EQ(screenCells(), std::vector<Cell>(25 * 80, Cell{' ', 0x07}));
  EXPECT_EQ(cursorRow(), 7);
  EXPECT_EQ(cursorCol(), 9);
}

TEST_F(ScreenTest, PrintAtWithAttrZeroKeepsTheStartingCellsColoursThroughout) {
  screenPut(4, 10, Cell{'a', 0x1E});
  screenPut(4, 11, Cell{'b', 0x4F});
  // The three cells start with different attributes (0x1E, 0x4F and the blank 0x07), so equal
  // results show that the attribute is read once, at (4, 10), and not cell by cell.
  ptPrintAt(4, 10, "XYZ", 0);
  for (int c = 10; c <= 12; ++c) EXPECT_EQ(screenCell(4, c).attr, 0x1E) << c;
  EXPECT_EQ(screenText(4, 10, 3), "XYZ");
}

TEST_F(ScreenTest, PrintAtGoesOnAtTheNextRowAndStopsAtTheScreensEnd) {
  // Columns 79 and 80 take "ab"; "cd" lands in columns 1 and 2 of row 3, and the third cell there
  // is still blank.
  ptPrintAt(2, 79, "abcd", 0x70);
  EXPECT_EQ(screenText(2, 79, 2), "ab");
  EXPECT_EQ(screenText(3, 1, 3), "cd ");
  EXPECT_EQ(screenCell(3, 2), (Cell{'d', 0x70}));
  // Only two cells are left on the last row. The 'Z' must vanish, not come round to (1, 1).
  ptPrintAt(25, 79, "XYZ", 0x70);
  EXPECT_EQ(screenText(25, 79, 2), "XY");
  EXPECT_EQ(screenText(1, 1, 1), " ");
}

TEST_F(ScreenTest, PrintAtWritesNothingForAnEmptyTextOrOffTheScreen) {
  const auto before = screenCells();
  ptPrintAt(5, 5, "", 0x70);
  ptPrintAt(26, 1, "x", 0x70);
  // Column 81 of row 1 would be the same offset as column 1 of row 2 if the cell index were worked
  // out without a range check; comparing the whole screen catches such a stray write.
  ptPrintAt(1, 81, "x", 0x70);
  ptPrintAt(0, 1, "x", 0x70);
  EXPECT_EQ(screenCells(), before);
}

// A row as text plus one attribute letter per cell: n normal, h highlight.
struct PrintRowCase {
  const char* text;
  std::string chars;  // the first cells
  std::string attrs;  // n or h per cell, for the same cells
};

class PrintRowTest : public ToolkitFixture, public ::testing::WithParamInterface<PrintRowCase> {};

TEST_P(PrintRowTest, CaretsSwitchColoursAndTakeNoCell) {
  const PrintRowCase& c = GetParam();
  ptPrintRow(3, c.text, 0x70, 0x74);
  for (std::size_t i = 0; i < c.chars.size(); ++i) {
    const int col = static_cast<int>(i) + 1;
    const Cell expected{static_cast<std::uint8_t>(c.chars[i]),
                        static_cast<std::uint8_t>(c.attrs[i] == 'h' ? 0x74 : 0x70)};
    EXPECT_EQ(screenCell(3, col), expected) << "column " << col;
  }
  for (int col = static_cast<int>(c.chars.size()) + 1; col <= 80; ++col) EXPECT_EQ(screenCell(3, col), (Cell{0, 0x74}));
}

INSTANTIATE_TEST_SUITE_P(Texts, PrintRowTest,
                         ::testing::Values(PrintRowCase{"plain", "plain", "nnnnn"}, PrintRowCase{"a^b^c", "abc", "nhn"},
                                           PrintRowCase{"^hot^ key", "hot key", "hhhnnnn"},
                                           PrintRowCase{"x^^y", "xy", "nn"}, PrintRowCase{"ab^", "ab", "nn"}));

TEST_F(ScreenTest, PrintRowZeroIsTheLastRowAndLongTextIsCut) {
  const std::string wide(90, 'w');
  ptPrintRow(0, wide, 0x70, 0x74);
  EXPECT_EQ(screenText(25, 1, 80), std::string(80, 'w'));
  EXPECT_EQ(screenText(24, 1, 1), " ");
}

TEST_F(ScreenTest, PrintRowTakesThePairOfTheLastCallWithText) {
  ptPrintRow(1, "^x", 0, 0);  // before any call: 0 and 0
  EXPECT_EQ(screenCell(1, 1), (Cell{'x', 0}));
  ptPrintRow(1, "a^b", 0x70, 0x74);
  ptPrintRow(2, "a^b", 0, 0);
  EXPECT_EQ(screenCell(2, 1), (Cell{'a', 0x70}));
  EXPECT_EQ(screenCell(2, 2), (Cell{'b', 0x74}));
  // An empty text neither uses nor keeps its own pair.
  ptPrintRow(3, "", 0x11, 0x22);
  // The filler is in 0x74, the highlight kept from row 1, and not in the 0x22 passed here.
  EXPECT_EQ(screenCell(3, 1), (Cell{0, 0x74}));
  ptPrintRow(4, "c", 0, 0);
  EXPECT_EQ(screenCell(4, 1), (Cell{'c', 0x70}));
  // One attribute 0 is a pair of its own.
  ptPrintRow(5, "d^e", 0, 0x4F);
  EXPECT_EQ(screenCell(5, 1), (Cell{'d', 0}));
  EXPECT_EQ(screenCell(5, 2), (Cell{'e', 0x4F}));
}

TEST_F(ScreenTest, PresentShowsTheCursorOutsideScreenMemoryAndNoPointerCell) {
  ptPrintAt(4, 9, "p", 0x1E);
  cursorMove(10, 20);
  setCursorVisible(0);
  // The zone gives the click a key code, so keyWait returns and the pointer has been moved onto
  // the drawn 'p' before anything is presented.
  zoneAdd(4, 9, 1, 1, 'p');
  backend.click(4, 9);
  EXPECT_EQ(keyWait(), 'p');
  screenPresent();
  EXPECT_FALSE(backend.shownCursorVisible());
  EXPECT_EQ(backend.shownCursorRow(), 10);
  EXPECT_EQ(backend.shownCursorCol(), 20);
  // The terminal shows its own pointer: shown or hidden, every cell stays
  // as drawn, where the pointer started and where it was clicked.
  for (const bool shown : {false, true}) {
    if (shown) mouseShow();
    screenPresent();
    EXPECT_EQ(mouseVisible(), shown);
    EXPECT_EQ(backend.shownCell(4, 9), (Cell{'p', 0x1E}));
    EXPECT_EQ(backend.shownCell(1, 1), (Cell{' ', 0x07}));
  }
  mouseHide();
  EXPECT_FALSE(mouseVisible());
}

TEST_F(ScreenTest, SetCursorVisibleTakesAnyNonzeroAsShown) {
  setCursorVisible(0);
  EXPECT_FALSE(cursorVisible());
  setCursorVisible(1);
  EXPECT_TRUE(cursorVisible());
  cursorHide();
  EXPECT_FALSE(cursorVisible());
  setCursorVisible(-1);
  EXPECT_TRUE(cursorVisible());
}

TEST_F(ScreenTest, CursorStaysOnTheScreen) {
  // Each coordinate is clamped by itself: 30 becomes 25 and 95 becomes 80, and below, 0 becomes 1.
  cursorMove(30, 95);
  EXPECT_EQ(cursorRow(), 25);
  EXPECT_EQ(cursorCol(), 80);
  cursorMove(0, 0);
  EXPECT_EQ(cursorRow(), 1);
  EXPECT_EQ(cursorCol(), 1);
}

TEST_F(ScreenTest, SaveAndRestorePutBackAnAreaThatReachesOffTheScreen) {
  ptPrintAt(24, 78, "abcdef", 0x1E);
  // The area spans rows 24 to 26 and columns 78 to 82, so row 26 and columns 81 and 82 lie off the
  // screen.
  const ScreenArea saved = screenSave(Rect{24, 78, 3, 5});
  ptPrintAt(24, 78, "xyz", 0x4F);
  screenPut(25, 79, Cell{'q', 0x4F});
  screenRestore(saved);
  EXPECT_EQ(screenText(24, 78, 3), "abc");
  EXPECT_EQ(screenCell(25, 79), (Cell{' ', 0x07}));
  // These cells are outside the area. Column 81 of row 24 would fall on (25, 1) if restoring ran
  // on into the next row, and "def" would be damaged.
  EXPECT_EQ(screenText(25, 1, 3), "def");
}

}  // namespace
}  // namespace dos
