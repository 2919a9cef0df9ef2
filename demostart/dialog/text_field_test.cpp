/*
 * Drives text fields, their history drop-down and pop-up lists with queued keys and clicks, then
 * compares screen cells, cursor, bound strings and returned numbers. Input is queued on the
 * backend before dlgRun takes it, and an idle callback copies the screen on each wait. A single
 * Snapshot is overwritten by later waits, so it shows the last state before the step ended; tests
 * that need an earlier state collect one shot per wait. What a step leaves behind is read from the
 * live screen instead.
 */
#include "text_field.h"

#include "dialog_fixture.h"
#include "input_field.h"
#include "keyboard.h"
#include "mouse_zones.h"
#include "pop_up_list.h"
#include "screen.h"
#include "toolkit_config.h"

namespace dos {
namespace {

// Screen cells as the last idle round saw them, that is while a step waited.
class Snapshot {
 public:
  void take() { cells_ = screenCells(); }
  // Rows and columns count from 1 on an 80-column screen: cell (8, 21) is index 7 * 80 + 20 = 580.
  // An index past the copy throws, as does reading before the first take(), but a column past 80
  // silently reads the next row.
  Cell at(int row, int col) const { return cells_.at(static_cast<std::size_t>((row - 1) * 80 + col - 1)); }
  std::string text(int row, int col, int width) const {
    std::string t;
    for (int c = col; c < col + width; ++c) t += static_cast<char>(at(row, c).ch);
    return t;
  }

 private:
  std::vector<Cell> cells_;
};

class FileDialogFieldTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    openFileDialog();
    // The cursor has to be recorded during the wait: once dlgRun returns, the field has hidden it
    // again.
    setIdleCallback([this] {
      seen.take();
      cursorWasVisible = cursorVisible();
      cursorAt = {cursorRow(), cursorCol()};
    });
  }
  Snapshot seen;
  bool cursorWasVisible = false;
  std::pair<int, int> cursorAt;
};

TEST_F(FileDialogFieldTest, EditingShowsThePreselectedTextAndTheCursorAndEndsInFieldAttr) {
  backend.key(keys::enter);
  dlgRun();
  // The text is 13 characters long and so fills columns 8 to 20 of a field that ends in column 39.
  // The cursor waits right after it, in column 21.
  for (int c = 8; c <= 20; ++c) EXPECT_EQ(seen.at(8, c).attr, 0x0F) << c;  // "C:\DOOM\*.LMP"
  for (int c = 21; c <= 39; ++c) EXPECT_EQ(seen.at(8, c).attr, 0x4F) << c;
  EXPECT_TRUE(cursorWasVisible);
  EXPECT_EQ(cursorAt, (std::pair{8, 21}));
  // From here on the live screen is checked, where the preselected cells and the rest have one
  // attribute again.
  for (int c = 8; c <= 39; ++c) EXPECT_EQ(screenCell(8, c).attr, 0x1E) << c;
  EXPECT_FALSE(cursorVisible());
}

TEST_F(FileDialogFieldTest, TheCursorSettingIsHandedOn) {
  dialogSettings().cursorWhileEditing = 0;
  backend.key(keys::enter);
  dlgRun();
  EXPECT_FALSE(cursorWasVisible);
}

TEST_F(FileDialogFieldTest, ALongTextScrollsSidewaysInThe32Columns) {
  name.clear();
  for (int i = 0; i < 40; ++i) name += static_cast<char>('A' + i % 26);
  backend.key(keys::enter);
  dlgRun();
  // The cursor needs a cell of its own after the 40 characters, so 41 positions share 32 columns
  // and the view starts at offset 9.
  EXPECT_EQ(seen.text(8, 8, 31), name.substr(9));  // the cursor after the text, in the last column
  EXPECT_EQ(cursorAt, (std::pair{8, 39}));
  backend.key(keys::home).key(keys::enter);
  dlgFocus(1);
  dlgRun();
  // With the cursor on the first character no cell is needed after the text, so all 32 columns
  // show characters.
  EXPECT_EQ(seen.text(8, 8, 32), name.substr(0, 32));
  EXPECT_EQ(cursorAt, (std::pair{8, 8}));
  // Just as long as the field shows: the cursor after it scrolls by one.
  name.resize(32);
  backend.key(keys::enter);
  dlgFocus(1);
  dlgRun();
  EXPECT_EQ(seen.text(8, 8, 31), name.substr(1));
  EXPECT_EQ(cursorAt, (std::pair{8, 39}));
}

TEST_F(FileDialogFieldTest, TheTextIsCutToTheFieldLengthAndTrimmedAfterwards) {
  // Two blanks and 70 letters make 72 characters. Cutting to 65 and then trimming leaves 63
  // letters; trimming first would leave 65, so the count also proves the order.
  name = "  " + std::string(70, 'x');
  backend.key(keys::enter);
  dlgRun();
  EXPECT_EQ(name, std::string(63, 'x'));
  dlgFocus(1);
  name = "  ab  ";
  backend.key(keys::enter);
  dlgRun();
  EXPECT_EQ(name, "ab");
}

TEST_F(FileDialogFieldTest, AClickInsideTheFieldMovesTheCursorThere) {
  name = "abcdef";
  // The field starts in column 8, so column 10 is offset 2, between "b" and "c". The click also
  // has to drop the preselection, or the typed letter would replace the whole text.
  backend.click(8, 10).text("X").key(keys::enter);
  dlgRun();
  EXPECT_EQ(name, "abXcdef");
  dlgFocus(1);
  backend.click(8, 8).text("Y").key(keys::enter);  // the first column
  dlgRun();
  EXPECT_EQ(name, "YabXcdef");
}

TEST_F(FileDialogFieldTest, DownWithAnEmptyHistoryEndsTheEditingAndMovesOn) {
  backend.key(keys::down);
  EXPECT_EQ(dlgRun(), 1);
  // The key that ended the step is told in two ways: dlgEndKey keeps the real one, while keyLast
  // reports Enter.
  EXPECT_EQ(dlgEndKey(), keys::down);
  EXPECT_EQ(keyLast(), keys::enter);
  backend.click(8, 40);  // the marker: nothing to open
  EXPECT_EQ(dlgRun(), 2);
}

// A field of 8 characters at screen (5, 5) with three history entries, its
// marker at (5, 13); and a pop-up list at (7, 5) of 10 columns.
class HistoryTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    dlgCreate(row, col, 12, 40, "H", 1);
    // Positions count from the dialog's corner: (3, 3) plus (2, 2) puts the field at (5, 5), and
    // plus (4, 2) the list at (7, 5). The numbers 1 and 2 returned here are what dlgFocus takes
    // and dlgRun gives back.
    ASSERT_EQ(dlgAddField(1, 2, "^Name", 2, 2, 8, text, earlier), 1);
    ASSERT_EQ(dlgAddList(3, 2, "^Pick", 4, 2, 10, choices, 0, choice, 1), 2);
    setIdleCallback([this] { seen.take(); });
  }
  std::int16_t row = 3, col = 3;
  std::string text = "x";
  // The history is one string of slots as wide as the field, so each entry is padded with blanks
  // to 8 characters.
  std::string earlier = "alpha   beta    gamma   ";
  std::vector<std::string> choices{"one", "two", "three"};
  int choice = 1;
  Snapshot seen;
};

TEST_F(HistoryTest, DownOpensTheEntriesAndTheChosenOneReplacesTheTextWhileEditingGoesOn) {
  std::vector<Snapshot> shots;
  setIdleCallback([&] {
    shots.emplace_back();
    shots.back().take();
  });
  // Four keys make four waits: shot 0 is the field being edited, 1 the window just opened, 2 the
  // bar on "beta", 3 the field again.
  backend.key(keys::down).key(keys::down).key(keys::enter).key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(dlgEndKey(), keys::enter);
  EXPECT_EQ(text, "beta");
  // The chosen entry moved to the front.
  EXPECT_EQ(earlier, "beta    alpha   gamma   ");
  ASSERT_EQ(shots.size(), 4u);
  const Snapshot& dropDown = shots[1];
  // The frame's corner lies one row below and one column left of the field, which lines the
  // entries up with the text in rows 7 to 9.
  EXPECT_EQ(dropDown.at(6, 4), (Cell{0xDA, 0x7F}));
  EXPECT_EQ(dropDown.text(7, 5, 8), "alpha   ");
  EXPECT_EQ(dropDown.at(7, 5).attr, 0x4F);
  EXPECT_EQ(dropDown.text(9, 5, 8), "gamma   ");
  EXPECT_EQ(dropDown.at(10, 4).ch, 0xC0);
  EXPECT_EQ(shots[3].text(5, 5, 4), "beta");  // editing again, the window gone
  // The cell under the window's corner already equals the final screen, so closing the window
  // restored what it had covered.
  EXPECT_EQ(shots[3].at(6, 4), screenCell(6, 4));
}

TEST_F(HistoryTest, EscInTheDropDownKeepsTheTextAndAClickOnTheMarkerOpensItToo) {
  backend.key(keys::down).key(keys::esc).key(keys::enter);
  dlgRun();
  EXPECT_EQ(text, "x");
  EXPECT_EQ(earlier, "alpha   beta    gamma   ");
  dlgFocus(1);
  // End goes to the last entry, the first Enter takes it and the second ends the editing.
  backend.click(5, 13).pause(10).key(keys::end).key(keys::enter).key(keys::enter);
  dlgRun();
  EXPECT_EQ(text, "gamma");
  // Only Enter chooses.
  dlgFocus(1);
  // "gamma" now leads the history, so the second Down puts the bar on "alpha"; Tab then closes the
  // window without taking it.
  backend.key(keys::down).key(keys::down).key(keys::tab).key(keys::enter);
  dlgRun();
  EXPECT_EQ(text, "gamma");
}

TEST_F(HistoryTest, TheDropDownIsTheEntriesWideAndAtMostListRowsHigh) {
  dialogSettings().listRows = 2;
  std::vector<Snapshot> shots;
  setIdleCallback([&] {
    shots.emplace_back();
    shots.back().take();
  });
  backend.key(keys::down).key(keys::esc).key(keys::enter);
  dlgRun();
  ASSERT_EQ(shots.size(), 3u);
  const Snapshot& dropDown = shots[1];
  // Eight columns of text plus two of frame run from column 4 to 13, and two rows put the bottom
  // border in row 9.
  EXPECT_EQ(dropDown.at(6, 4), (Cell{0xDA, 0x7F}));
  EXPECT_EQ(dropDown.at(6, 13), (Cell{0xBF, 0x7F}));
  EXPECT_EQ(dropDown.text(8, 5, 8), "beta    ");
  EXPECT_EQ(dropDown.at(9, 4).ch, 0xC0);
}

TEST_F(HistoryTest, TypingAnEarlierValueMovesItToTheFront) {
  // Typing replaces the preselected "x". The value is moved, not added, so the history still holds
  // three entries.
  backend.text("gamma").key(keys::tab);
  dlgRun();
  EXPECT_EQ(earlier, "gamma   alpha   beta    ");
}

TEST_F(HistoryTest, APopUpListShowsItsSelectionInPlaceAndOpensInAWindowOfColourValue16) {
  EXPECT_EQ(screenText(7, 5, 10), "one       ");
  EXPECT_EQ(screenCell(7, 15).ch, 0x19);
  // Alt+P ends the field's round, which returns 1; the remaining keys stay queued for the list's
  // round, which returns 2.
  backend.key(altKey('p')).key(keys::down).key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(dlgRun(), 2);
  EXPECT_EQ(keyLast(), keys::enter);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(seen.at(8, 4), (Cell{0xDA, 0xF8}));
  EXPECT_EQ(seen.text(11, 5, 5), "three");
  EXPECT_EQ(screenText(7, 5, 10), "two       ");
  // End moves the bar only inside the window; Esc drops that move and the choice stays 2.
  backend.key(keys::end).key(keys::esc);
  dlgFocus(2);
  EXPECT_EQ(dlgRun(), 2);
  EXPECT_EQ(keyLast(), keys::esc);
  EXPECT_EQ(choice, 2);
  // A click on its marker opens it.
  dlgFocus(1);
  backend.click(7, 15).key(keys::up).key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(dlgRun(), 2);
  EXPECT_EQ(choice, 1);
  // The last entry shows in place too.
  dlgFocus(2);
  backend.key(keys::end).key(keys::enter);
  dlgRun();
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(screenText(7, 5, 10), "three     ");
}

TEST_F(HistoryTest, APopUpListOpensWhereItWasScrolledTo) {
  choices.clear();
  for (int i = 1; i <= 12; ++i) choices.push_back("item" + std::to_string(i));
  dlgRedraw();
  dlgFocus(2);
  // End shows item4 to item12 in nine rows. Five steps up reach item7 without scrolling, so item4
  // is still on top when the list opens again.
  backend.key(keys::end);
  for (int i = 0; i < 5; ++i) backend.key(keys::up);
  backend.key(keys::enter);
  dlgRun();
  EXPECT_EQ(choice, 7);
  dlgFocus(2);
  backend.key(keys::esc);
  dlgRun();
  EXPECT_EQ(seen.text(9, 5, 5), "item4");  // the first row as it was left
}

TEST_F(DialogFixture, APopUpWindowOpensBelowWhenItFitsElseAboveAndStaysOnTheScreen) {
  struct Case {
    int row;
    int col;
    int boxRow;  // the window's top-left corner
    int boxCol;
  };
  std::vector<std::string> entries{"one", "two", "three"};
  for (const Case c : {Case{20, 5, 21, 4}, Case{21, 5, 16, 4}, Case{10, 75, 11, 69}}) {
    ListBox list;
    list.width = 10;
    list.rows = 3;
    list.entries = &entries;
    Snapshot seen;
    setIdleCallback([&] { seen.take(); });
    backend.key(keys::esc);
    popUpListStep(c.row, c.col, list, 0x7F);
    EXPECT_EQ(seen.at(c.boxRow, c.boxCol).ch, 0xDA) << c.row << ", " << c.col;
    EXPECT_EQ(seen.at(c.boxRow + 4, c.boxCol + 11).ch, 0xD9) << c.row << ", " << c.col;
  }
}

class InputFieldTest : public DialogFixture {};

TEST_F(InputFieldTest, AttributeZeroTakesTheFirstCellsColoursAndInvertsThemForTheSelection) {
  // The inverse is always on a bright background, whatever the first cell's.
  for (const std::uint8_t found : {std::uint8_t{0x17}, std::uint8_t{0x97}}) {
    // Swapping the halves of 0x17 gives 0x71, and the bright background bit makes it 0xF1. For
    // 0x97 the bright bit is dropped before the swap, so the result is 0xF1 again and not 0xF9.
    screenPut(2, 2, Cell{'?', found});
    std::string text = "ab";
    Snapshot seen;
    setIdleCallback([&] { seen.take(); });
    backend.key(keys::enter);
    EXPECT_EQ(editField(2, 2, 5, text, 1), keys::enter);
    EXPECT_EQ(seen.text(2, 2, 5), "ab   ");
    EXPECT_EQ(seen.at(2, 2).attr, 0xF1);
    EXPECT_EQ(seen.at(2, 3).attr, 0xF1);
    EXPECT_EQ(seen.at(2, 4).attr, found);
    EXPECT_EQ(text, "ab");
  }
}

TEST_F(InputFieldTest, WithoutPreselectEditingStartsAtTheFirstCharacter) {
  toolkitConfig().editPreselect = 0;
  std::string text = "ab";
  // Nothing is selected here, so the letter is inserted before "ab" instead of replacing it.
  backend.text("x").key(keys::enter);
  editField(2, 2, 5, text, 1);
  EXPECT_EQ(text, "xab");
}

}  // namespace
}  // namespace dos
