#include "windows.h"

#include "keyboard.h"
#include "mouse_zones.h"
#include "toolkit_fixture.h"

namespace dos {
namespace {

void fillBackground() {
  for (int r = 1; r <= ptScreenRows(); ++r) {
    for (int c = 1; c <= 80; ++c)
      screenPut(r, c, Cell{static_cast<std::uint8_t>('A' + (r + c) % 26), static_cast<std::uint8_t>(0x10 + c % 8)});
  }
}

class WindowTest : public ToolkitFixture {
 protected:
  void SetUp() override {
    // The base set-up must come first: both fillBackground and winInit need a started toolkit.
    ToolkitFixture::SetUp();
    fillBackground();
    winInit();
  }
};

using Press = MouseEvent::Action;

TEST_F(WindowTest, DialogWindowCoversExactlyItsBoxAndShadowAndCloseRestoresThem) {
  const std::vector<Cell> before = screenCells();
  ASSERT_EQ(winOpen(5, 5, 18, 54, 0x75, 0, 2), -1);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      // A box of 18 x 54 at (5, 5) ends at row 22 and column 58. Shadow 2 adds two columns to its
      // right, from one row down, and one row below it, from two columns in.
      const bool box = r >= 5 && r <= 22 && c >= 5 && c <= 58;
      const bool strip = r >= 6 && r <= 22 && (c == 59 || c == 60);
      const bool below = r == 23 && c >= 7 && c <= 60;
      const Cell was = before[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
      const Cell now = screenCell(r, c);
      if (box) {
        ASSERT_EQ(now, (Cell{' ', 0x75})) << r << "," << c;
      } else if (strip || below) {
        // A shadow recolours what it falls on and keeps the characters.
        ASSERT_EQ(now, (Cell{was.ch, 0x07})) << r << "," << c;
      } else {
        ASSERT_EQ(now, was) << r << "," << c;
      }
    }
  }
  EXPECT_EQ(winClose(), -1);
  EXPECT_EQ(screenCells(), before);
  EXPECT_EQ(winClose(), 0);
}

TEST_F(WindowTest, StackedWindowsCloseInReverseGivingBackEachLayer) {
  const std::vector<Cell> before = screenCells();
  ASSERT_EQ(winOpen(3, 3, 10, 30, 0x1F, 2, 1), -1);
  const std::vector<Cell> withFirst = screenCells();
  // The second window opens on (6, 20), inside the first, so attr 0 picks up 0x1F and closing it
  // has to bring back part of the first window, not the background.
  ASSERT_EQ(winOpen(6, 20, 8, 40, 0, 1, 6), -1);
  EXPECT_EQ(screenCell(6, 21).attr, 0x1F);  // attr 0: the cell it opened on
  winClose();
  EXPECT_EQ(screenCells(), withFirst);
  winClose();
  EXPECT_EQ(screenCells(), before);
}

TEST_F(WindowTest, TheFiftyFirstWindowIsNotOpened) {
  for (int i = 0; i < kMaxWindows; ++i) ASSERT_EQ(winOpen(2, 2, 3, 3, 0x1F, 1, 0), -1) << i;
  const std::vector<Cell> full = screenCells();
  EXPECT_EQ(winOpen(10, 10, 5, 5, 0x4F, 1, 2), 0);
  // A refused window must leave no trace, so the full screen is compared as well as the count.
  EXPECT_EQ(screenCells(), full);
  EXPECT_EQ(winCount(), kMaxWindows);
}

TEST_F(WindowTest, NoWindowOpensBeforeWinInit) {
  // WindowTest's set-up has already run winInit; a restart gives a state in which it has not.
  toolkitStop();
  toolkitStart(backend);
  EXPECT_EQ(winOpen(2, 2, 3, 3, 0x1F, 1, 0), 0);
}

struct TitleCase {
  int position;
  int row;
  int col;
};

class TitleTest : public WindowTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleTest, StandsWhereItsPositionSays) {
  winOpen(5, 5, 18, 54, 0x75, 1, 2);
  winTitle(GetParam().position, "TWELVE-CHARS", 0x5F);
  EXPECT_EQ(screenText(GetParam().row, GetParam().col, 12), "TWELVE-CHARS");
  EXPECT_EQ(screenCell(GetParam().row, GetParam().col).attr, 0x5F);
  // The cell just before the title keeps the window's 0x75, except at position 7, where the whole
  // inner row is recoloured.
  EXPECT_EQ(screenCell(GetParam().row, GetParam().col - 1).attr, GetParam().position == 7 ? 0x5F : 0x75);
}

INSTANTIATE_TEST_SUITE_P(Positions, TitleTest,
                         ::testing::Values(TitleCase{1, 5, 9}, TitleCase{2, 5, 26}, TitleCase{3, 5, 45},
                                           TitleCase{4, 22, 9}, TitleCase{5, 22, 26}, TitleCase{6, 22, 45},
                                           TitleCase{7, 6, 26}));

TEST_F(WindowTest, TitleInTheWindowsAttrAndPositionSevenPaintsTheWholeInnerRow) {
  winOpen(5, 5, 18, 54, 0x75, 1, 2);
  winTitle(7, "T", 0x4F);
  EXPECT_EQ(screenCell(6, 5), (Cell{0xB3, 0x75}));
  for (int c = 6; c <= 57; ++c) EXPECT_EQ(screenCell(6, c).attr, 0x4F) << c;
  EXPECT_EQ(screenCell(6, 58), (Cell{0xB3, 0x75}));
  winTitle(1, "x", 0);
  EXPECT_EQ(screenCell(5, 9), (Cell{'x', 0x75}));
}

TEST_F(WindowTest, TitleLongerThanTheWindowIsCutToItsColumnsSoCloseRestoresAll) {
  const std::vector<Cell> before = screenCells();
  winOpen(5, 20, 5, 10, 0x75, 1, 0);
  // The 33 characters centred on 10 columns would start at column 9 (20 - 11), so the text is cut
  // on both sides; columns 19 and 30 are the neighbours that must survive.
  winTitle(2, "A TITLE FAR WIDER THAN THE WINDOW", 0);
  EXPECT_EQ(screenCell(5, 19), before[4 * 80 + 18]);
  EXPECT_EQ(screenCell(5, 30), before[4 * 80 + 29]);
  winClose();
  EXPECT_EQ(screenCells(), before);
}

TEST_F(WindowTest, CloseDropsTheZonesAddedSinceTheWindowOpened) {
  const int outside = zoneAdd(1, 1, 1, 1, 'a');
  winOpen(5, 5, 10, 20, 0x75, 1, 0);
  zoneAdd(6, 6, 1, 5, 'b');
  winOpen(8, 8, 5, 10, 0x75, 1, 0);
  zoneAdd(9, 9, 1, 5, 'c');
  zoneAdd(10, 9, 1, 5, 'd');
  winClose();
  // Four zones exist by now. The second window opened when there were two, so its closing drops
  // 'c' and 'd' only.
  EXPECT_EQ(zoneCount(), 2);
  winClose();
  // The first zone added has number 1, which here equals the count that should remain.
  EXPECT_EQ(zoneCount(), outside);
}

TEST_F(WindowTest, CloseBoxClickGivesEscAndTheRestOfTheTopLineIsTheTitleZone) {
  winOpen(5, 5, 18, 54, 0x75, 0, 2);
  winCloseBox();
  EXPECT_EQ(screenCell(5, 7), (Cell{0xFE, 0x75}));
  EXPECT_EQ(zoneAt(5, 7), 1);
  EXPECT_EQ(zoneAt(5, 8), 2);
  EXPECT_EQ(zoneAt(5, 58), 2);
  EXPECT_EQ(zoneAt(6, 30), 0);
  backend.click(5, 7);
  EXPECT_EQ(keyWait(), keys::esc);
  EXPECT_EQ(keyLast(), 0x011B);
  EXPECT_EQ(lastZone(), 1);
}

// Draws the test window with its title and close box at (row, col).
void openTitledWindow(int row, int col) {
  winOpen(row, col, 8, 30, 0x75, 2, 2);
  winTitle(2, " MOVE ME ", 0x5F);
  winCloseBox();
  zoneAdd(row + 3, col + 3, 1, 6, 'k');  // an item of the window
}

TEST_F(WindowTest, DragMovesTheWindowWithThePointerAndGivesBackWhatItCovered) {
  const std::vector<Cell> background = screenCells();
  openTitledWindow(7, 10);
  backend.mouse(Press::press, 7, 20).mouse(Press::drag, 8, 22).mouse(Press::drag, 9, 25).mouse(Press::release, 9, 25);
  // The press falls on the title zone, whose key code is 0. keyWait has to return at that point
  // with the drag events still to come, or winDrag would have nothing to follow.
  ASSERT_EQ(keyWait(), 0);
  int row = 0, col = 0;
  ASSERT_EQ(winDrag(row, col), -1);
  // The pointer went from (7, 20) to (9, 25), so the corner goes 2 down and 5 right, from (7, 10)
  // to (9, 15).
  EXPECT_EQ(row, 9);
  EXPECT_EQ(col, 15);
  EXPECT_EQ(winDrag(row, col), 0) << "the button is up: nothing to wait for";
  const std::vector<Cell> dragged = screenCells();

  // The same window opened in its new place directly looks the same.
  winClose();
  EXPECT_EQ(screenCells(), background);
  openTitledWindow(9, 15);
  EXPECT_EQ(screenCells(), dragged);
  winClose();

  // Its zones went with it.
  openTitledWindow(7, 10);
  // After the move the item zone covers columns 18 to 23 of row 12 and the close box is at (9,
  // 17). Both clicks hit only if the zones moved along.
  backend.mouse(Press::press, 7, 20).mouse(Press::drag, 9, 25).mouse(Press::release, 9, 25).click(12, 19).click(9, 17);
  keyWait();
  winDrag(row, col);
  EXPECT_EQ(keyWait(), 'k');
  EXPECT_EQ(keyWait(), keys::esc);
}

TEST_F(WindowTest, DragKeepsTheWindowOnTheScreen) {
  openTitledWindow(7, 10);
  backend.mouse(Press::press, 7, 20).mouse(Press::drag, 25, 80).mouse(Press::release, 25, 80);
  keyWait();
  int row = 0, col = 0;
  ASSERT_EQ(winDrag(row, col), -1);
  // The pointer alone would put the corner at (25, 70); a window of 8 x 30 is held at row 25 - 8 +
  // 1 = 18 and column 80 - 30 + 1 = 51.
  EXPECT_EQ(row, 18);
  EXPECT_EQ(col, 51);
}

TEST_F(WindowTest, DragDoesNothingWithoutAPressOnTheTitle) {
  openTitledWindow(7, 10);
  int row = 0, col = 0;
  backend.click(7, 20).mouse(Press::press, 10, 13).mouse(Press::drag, 12, 15).mouse(Press::release, 12, 15);
  EXPECT_EQ(keyWait(), 0);  // a click on the title without a move
  EXPECT_EQ(winDrag(row, col), 0);
  EXPECT_EQ(keyWait(), 'k');  // an item's zone, not the title
  EXPECT_EQ(winDrag(row, col), 0);
  // Without a move the caller's row and col are left as they were.
  EXPECT_EQ(row, 0);
}

TEST_F(WindowTest, AKeyOrAPressDuringADragEndsItAndStaysForKeyWait) {
  openTitledWindow(7, 10);
  // The drag to (12, 30) comes after the Tab and so must not move the window: it stops at (8, 11),
  // one step from its start.
  backend.mouse(Press::press, 7, 20).mouse(Press::drag, 8, 21).key(keys::tab).mouse(Press::drag, 12, 30);
  keyWait();
  int row = 0, col = 0;
  ASSERT_EQ(winDrag(row, col), -1);
  EXPECT_EQ(row, 8);
  EXPECT_EQ(col, 11);
  EXPECT_EQ(keyWait(), keys::tab);
  // A press whose release never came: the new press is a click of its own.
  backend.mouse(Press::press, 8, 20).mouse(Press::drag, 9, 21).mouse(Press::press, 12, 15).mouse(Press::drag, 14, 30);
  keyWait();
  ASSERT_EQ(winDrag(row, col), -1);
  EXPECT_EQ(row, 9);
  EXPECT_EQ(col, 12);
  // The window now stands at (9, 12), which puts its item at (12, 15), just where the second press
  // fell. The press was left in the queue and gives 'k'.
  EXPECT_EQ(keyWait(), 'k');
}

}  // namespace
}  // namespace dos
