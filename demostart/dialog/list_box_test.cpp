/*
 * Drives listBoxStep with queued keys, clicks and pauses, then checks the returned key, the
 * selection, the caller's index and the screen cells. Each step runs to its end before the checks,
 * so what shows during it is captured by an idle callback. The fixture's list keeps its top row
 * and last clicked entry between steps of one test, and several expectations build on that. The
 * clamping and scroll bar arithmetic are also checked directly.
 */
#include "list_box.h"

#include "cell_text.h"
#include "dialog_fixture.h"
#include "keyboard.h"
#include "mouse_zones.h"
#include "scroll_bar.h"
#include "toolkit_config.h"

namespace dos {
namespace {

// The launcher's file list on its own: rows 11-19, columns 8-21, its scroll
// bar in column 22, over 20 entries from index 1.
class ListBoxTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // Track and arrows get different attributes so that the cell checks can tell them apart.
    toolkitConfig().scrollTrackAttr = 0x71;
    toolkitConfig().scrollArrowAttr = 0x72;
    list.row = 11;
    list.col = 8;
    list.width = 14;
    list.rows = 9;
    list.entries = &files;
    // files[0] is no entry of the list: entry n is files[n].
    list.first = 1;
    list.index = &fileSelection;
    // This zone outlives each step, so one zone remains when a step has dropped its own.
    list.zone = zoneAdd(11, 8, 9, 14, 0);
  }
  // The queued input must end the step, by a key such as Tab or by a double click. top is not
  // reset here.
  KeyCode step(int selection) {
    list.selection = selection;
    return listBoxStep(list, false);
  }
  // A pause long enough that two clicks on one spot do not pair up as a double click; 7 already
  // suffices below, while 2 is quick enough to pair.
  static constexpr std::uint32_t kApart = 10;
  ListBox list;
};

struct KeyCase {
  int start;
  KeyCode key;
  int selection;
};

class ListBoxKeyTest : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// Tab ends each case without touching the selection, so what is left is the effect of the key
// under test.
TEST_P(ListBoxKeyTest, MovesTheSelectionWithinTheList) {
  const KeyCase c = GetParam();
  backend.key(c.key).key(keys::tab);
  EXPECT_EQ(step(c.start), keys::tab);
  EXPECT_EQ(list.selection, c.selection);
  EXPECT_EQ(fileSelection, c.selection);
}

// A page is the 9 visible rows: 15 goes up to 6, and 5 would go to -4 and stops at 1. Downwards 15
// would reach 24 and stops at 20.
INSTANTIATE_TEST_SUITE_P(Keys, ListBoxKeyTest,
                         ::testing::Values(KeyCase{5, keys::up, 4}, KeyCase{1, keys::up, 1}, KeyCase{5, keys::down, 6},
                                           KeyCase{20, keys::down, 20}, KeyCase{7, keys::home, 1},
                                           KeyCase{7, keys::end, 20}, KeyCase{15, keys::pageUp, 6},
                                           KeyCase{5, keys::pageUp, 1}, KeyCase{5, keys::pageDown, 14},
                                           KeyCase{15, keys::pageDown, 20}));

TEST_F(ListBoxTest, EscPutsBackTheStartAndOtherKeysEndWithTheSelection) {
  // Down moves 3 to 4 first, so a key that wrongly restored the start would leave 3.
  for (KeyCode other : {keys::left, keys::right, keys::enter, KeyCode{'x'}, altKey('o')}) {
    backend.key(keys::down).key(other);
    EXPECT_EQ(step(3), other);
    EXPECT_EQ(fileSelection, 4);
  }
  // End has already written 20 through index, so Esc has to correct both the list and the caller's
  // variable.
  backend.key(keys::end).key(keys::esc);
  EXPECT_EQ(step(3), keys::esc);
  EXPECT_EQ(list.selection, 3);
  EXPECT_EQ(fileSelection, 3);
}

TEST_F(ListBoxTest, TheListEndsBeforeTheFirstEmptyEntryAndAnEmptyListStaysPut) {
  // Counting starts at index 1, so A and B are the entries, and C behind the gap is not reached.
  // Row 13, the third one, stays blank.
  files = {"", "A", "B", "", "C"};
  backend.key(keys::end).key(keys::tab);
  EXPECT_EQ(step(1), keys::tab);
  EXPECT_EQ(list.selection, 2);
  EXPECT_EQ(screenText(13, 8, 14), "              ");
  // The vector now ends where the list starts, giving a count of 0. Down aims at 2 and End at 0,
  // and both are clamped to 1.
  files = {""};
  backend.key(keys::down).key(keys::end).key(keys::tab);
  EXPECT_EQ(step(1), keys::tab);
  EXPECT_EQ(list.selection, 1);
  EXPECT_EQ(screenCell(11, 8).attr, 0x1E) << "no entry, no selection shown";
}

TEST_F(ListBoxTest, TheVisibleRowsFollowTheSelection) {
  backend.key(keys::end).key(keys::tab);
  step(1);
  // The last page of 20 entries in 9 rows starts at 20 - 9 + 1 = 12.
  EXPECT_EQ(list.top, 12);
  EXPECT_EQ(screenText(11, 8, 6), "DEMO12");
  EXPECT_EQ(screenText(19, 8, 6), "DEMO20");
  // top is still 12 from the step before. PgUp goes to 11 and Up to 10, each above the view, so
  // top follows to 10.
  backend.key(keys::pageUp).key(keys::up).key(keys::tab);
  step(20);
  EXPECT_EQ(list.selection, 10);
  EXPECT_EQ(screenText(11, 8, 6), "DEMO10");
}

TEST_F(ListBoxTest, DuringTheStepTheSelectionIsInListSelectAttrAndAScrollBarStandsRightOfTheList) {
  // The frame spans columns 7 to 22, so its right side lies just where the bar is drawn.
  winDrawBox(10, 7, 11, 16, 0x73, 1, 0, 0);
  std::vector<Cell> during;
  // The copy is taken while the step waits for its key, as the bar is gone once the step returns.
  setIdleCallback([&] { during = screenCells(); });
  backend.key(keys::tab);
  step(1);
  // Rows and columns count from 1 on a screen 80 cells wide.
  const auto cell = [&](int r, int c) { return during[static_cast<std::size_t>((r - 1) * 80 + c - 1)]; };
  EXPECT_EQ(cell(11, 8).attr, 0x4F);
  EXPECT_EQ(cell(12, 8).attr, 0x1E);
  EXPECT_EQ(cell(11, 22), (Cell{0x1E, 0x72}));  // up arrow
  EXPECT_EQ(cell(12, 22), (Cell{0x12, 0x72}));  // thumb at the top
  for (int r = 13; r <= 18; ++r) EXPECT_EQ(cell(r, 22), (Cell{0xB1, 0x71})) << r;
  EXPECT_EQ(cell(19, 22), (Cell{0x1F, 0x72}));  // down arrow
  // Afterwards: the selection in colour value 18, the frame back, no zones.
  EXPECT_EQ(screenCell(11, 8).attr, 0xF0);
  EXPECT_EQ(screenCell(12, 8).attr, 0x1E);
  for (int r = 11; r <= 19; ++r) EXPECT_EQ(screenCell(r, 22), (Cell{0xB3, 0x73})) << r;
  EXPECT_EQ(zoneCount(), 1);
}

TEST_F(ListBoxTest, TheThumbShowsWhereTheSelectionStands) {
  std::vector<int> thumbRows;
  setIdleCallback([&] {
    for (int r = 12; r <= 18; ++r) {
      if (screenCell(r, 22).ch == 0x12) thumbRows.push_back(r);
    }
  });
  backend.key(keys::end).key(keys::tab);
  step(1);
  // One row for each wait: the first with entry 1 selected, the second after End.
  EXPECT_EQ(thumbRows, (std::vector<int>{12, 18}));
}

TEST_F(ListBoxTest, ClicksPickEntriesAndASecondClickOnTheSameEntryEndsTheStepAsEnter) {
  // The first two clicks pick entries 4 and 5. The third follows quickly on the same row and
  // completes the pair.
  backend.click(14, 10).pause(kApart).click(15, 10).pause(2).click(15, 10);
  EXPECT_EQ(step(1), keys::enter);
  EXPECT_EQ(keyLast(), keys::enter);
  EXPECT_EQ(fileSelection, 5);
  // Too slow, or another entry, is no double click.
  backend.click(12, 10).pause(7).click(12, 10).pause(2).click(13, 10).key(keys::tab);
  EXPECT_EQ(step(1), keys::tab);
  EXPECT_EQ(fileSelection, 3);
  // A click below the last entry picks nothing.
  files = numbered("F", 4);
  // Row 17 would be entry 7 of 4, so even a quick pair there leaves selection 2 and does not end
  // the step.
  backend.click(17, 10).pause(2).click(17, 10).key(keys::tab);
  EXPECT_EQ(step(2), keys::tab);
  EXPECT_EQ(fileSelection, 2);
}

TEST_F(ListBoxTest, TheRowsAboveAndBelowActAsUpAndDown) {
  // Two clicks on row 10 go from 5 to 3, and one on row 20 goes back to 4.
  backend.click(10, 12).pause(kApart).click(10, 12).pause(kApart).click(20, 8).key(keys::tab);
  step(5);
  EXPECT_EQ(fileSelection, 4);
}

TEST_F(ListBoxTest, TheScrollBarArrowsStepAndTrackClicksJumpByTheirPlaceAlongTheTrack) {
  backend.click(19, 22).pause(kApart).click(19, 22).key(keys::tab);
  step(5);
  EXPECT_EQ(fileSelection, 7);
  backend.click(11, 22).key(keys::tab);
  step(5);
  EXPECT_EQ(fileSelection, 4);
  struct TrackCase {
    int row;
    int entry;
  };
  // Seven track cells: 0, 16, 33, 50, 66, 83 and 100 percent of 20 entries.
  for (const TrackCase c : {TrackCase{12, 1}, TrackCase{13, 3}, TrackCase{14, 6}, TrackCase{15, 10}, TrackCase{16, 13},
                            TrackCase{17, 16}, TrackCase{18, 20}}) {
    backend.pause(kApart).click(c.row, 22).key(keys::tab);
    // No case expects entry 8, so a click that did nothing would fail.
    step(8);
    EXPECT_EQ(fileSelection, c.entry) << c.row;
  }
  // Two rows: the bar is its two arrows.
  list.rows = 2;
  backend.pause(kApart).click(12, 22).key(keys::tab);
  step(5);
  EXPECT_EQ(fileSelection, 6);
  backend.pause(kApart).click(11, 22).key(keys::tab);
  step(5);
  EXPECT_EQ(fileSelection, 4);
}

TEST_F(ListBoxTest, TheClickThatEnteredTheListPicksItsEntry) {
  backend.click(16, 9);
  // Taking the click off the queue here leaves its zone as the last one, which the step then looks
  // at.
  keyWait();  // the click that ended another item's work
  backend.key(keys::tab);
  list.selection = 1;
  EXPECT_EQ(listBoxStep(list, true), keys::tab);
  EXPECT_EQ(fileSelection, 6);
  // A click elsewhere before does not count.
  backend.click(16, 9).key('x').key(keys::tab);
  keyWait();
  // This second wait takes the x, after which the last zone is no longer the list's.
  keyWait();
  list.selection = 1;
  listBoxStep(list, true);
  EXPECT_EQ(fileSelection, 1);
  // Entered otherwise, the last click on the list does not count either.
  backend.click(16, 9);
  keyWait();
  backend.key(keys::tab);
  list.selection = 1;
  listBoxStep(list, false);
  EXPECT_EQ(fileSelection, 1);
}

struct ClampCase {
  int top;
  int selection;
  int clampedTop;
  int clampedSelection;
};

class ListClampTest : public ListBoxTest, public ::testing::WithParamInterface<ClampCase> {};

// 20 entries in 9 rows: the first visible row is 1 to 12.
TEST_P(ListClampTest, KeepsTheSelectionInTheListAndInView) {
  // Top and selection are set directly, without a step, so they may start out of range or out of
  // view.
  const ClampCase c = GetParam();
  list.top = c.top;
  list.selection = c.selection;
  listClamp(list);
  EXPECT_EQ(list.top, c.clampedTop);
  EXPECT_EQ(list.selection, c.clampedSelection);
}

INSTANTIATE_TEST_SUITE_P(Views, ListClampTest,
                         ::testing::Values(ClampCase{1, 9, 1, 9}, ClampCase{1, 10, 2, 10}, ClampCase{5, 5, 5, 5},
                                           ClampCase{5, 4, 4, 4}, ClampCase{12, 15, 12, 15}, ClampCase{13, 15, 12, 15},
                                           ClampCase{12, 12, 12, 12}, ClampCase{1, 0, 1, 1}, ClampCase{3, 21, 12, 20}));

TEST_F(ListBoxTest, AScrollBarOfOneOrTwoCellsIsItsThumbOrItsArrows) {
  struct Case {
    int height;
    std::string cells;  // column 30, rows 2 to 4
  };
  for (const Case& c : {Case{3, "\x1E\x12\x1F"}, Case{2, "\x1E\x1F."}, Case{1, "\x12.."}, Case{0, "..."}}) {
    // The dots show which cells the bar leaves alone. At height 3 the single track cell is the
    // thumb.
    for (int r = 2; r <= 4; ++r) screenPut(r, 30, Cell{'.', 0x07});
    drawVerticalScrollBar(2, 30, c.height, 1, 20);
    EXPECT_EQ(screenText(2, 30, 1) + screenText(3, 30, 1) + screenText(4, 30, 1), c.cells) << c.height;
  }
}

TEST_F(ListBoxTest, TenThousandEntriesScrollAndTheBarReachesBothEnds) {
  files = numbered("D", 10000);
  int thumbRow = 0;  // where the thumb stood at the last wait for a key
  setIdleCallback([&] {
    for (int r = 12; r <= 18; ++r) {
      if (screenCell(r, 22).ch == 0x12) thumbRow = r;
    }
  });
  backend.key(keys::end).key(keys::tab);
  step(1);
  EXPECT_EQ(fileSelection, 10000);
  EXPECT_EQ(list.top, 9992);
  EXPECT_EQ(screenText(11, 8, 14), "D9992         ");
  EXPECT_EQ(screenText(19, 8, 14), "D10000        ");
  EXPECT_EQ(thumbRow, 18);
  backend.key(keys::pageUp).key(keys::up).key(keys::tab);
  // top is still 9992, so PgUp to 9991 and Up to 9990 each scroll the view.
  step(10000);
  EXPECT_EQ(fileSelection, 9990);
  backend.key(keys::home).key(keys::tab);
  step(5000);
  EXPECT_EQ(fileSelection, 1);
  EXPECT_EQ(screenText(11, 8, 14), "D1            ");
  EXPECT_EQ(thumbRow, 12);
  // The track's last cell is the list's end, its middle cell the middle.
  backend.click(18, 22).key(keys::tab);
  step(1);
  EXPECT_EQ(fileSelection, 10000);
  backend.pause(kApart).click(15, 22).key(keys::tab);
  step(1);
  EXPECT_EQ(fileSelection, 5000);
  // The thumb stands one row above the clicked cell: 4999 * 6 / 9999 rounds down to 2, which is
  // row 14.
  EXPECT_EQ(thumbRow, 14);
}

TEST(ScrollTrackTarget, IsThePercentOfTheEntryCount) {
  EXPECT_EQ(scrollTrackTarget(0, 7, 20), 1);
  EXPECT_EQ(scrollTrackTarget(6, 7, 20), 20);
  EXPECT_EQ(scrollTrackTarget(3, 7, 200), 100);
  // A track of one cell has no distance to divide by, and an empty list still gives entry 1.
  EXPECT_EQ(scrollTrackTarget(0, 1, 5), 1);
  EXPECT_EQ(scrollTrackTarget(2, 4, 0), 1);
}

}  // namespace
}  // namespace dos
