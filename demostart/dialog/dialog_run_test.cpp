/*
 * Feeds scripted keys, clicks and pauses to backend and checks what dlgRun makes of them, one step
 * per call: it returns the number of the item worked in, while keyLast and dlgEndKey tell how the
 * step ended. The dialog holds a text field kept in name (item 1), two lists kept in fileSelection
 * and dirSelection (items 2 and 3) and an Ok button (item 4). Focus and pending presses carry over
 * between calls, so where a step moved the focus shows in what the next call returns. A wait after
 * the script has run out throws ScriptEnded, so the number of scripted keys matters too.
 */
#include "dialog.h"

#include "dialog_fixture.h"
#include "keyboard.h"
#include "mouse_zones.h"

namespace dos {
namespace {

using Mouse = MouseEvent::Action;

// Opens the dialog before each test, after the base set-up; item 1 is the current item when a test
// body begins.
class DialogRunTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    openFileDialog();
  }
  // Apart enough that two clicks never make a double click.
  static constexpr std::uint32_t kApart = 10;
};

TEST_F(DialogRunTest, TheFirstStepEntersTheFirstItem) {
  backend.text("new").key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(keyLast(), keys::enter);
  EXPECT_EQ(dlgEndKey(), keys::enter);
  EXPECT_EQ(name, "new");  // the first typed key replaced the pre-selected text
}

TEST_F(DialogRunTest, ACurrentButtonEndsTheStepOnThePlainLetterOfItsHotKeyAndIsPressedByEnter) {
  dlgFocus(4);
  // A waiting button needs no Alt for its hot key. The letter stays as keyLast, so the return
  // value 4, not Enter, is what tells that the button was pressed.
  backend.key('o');
  EXPECT_EQ(dlgRun(), 4);
  EXPECT_EQ(keyLast(), 'o');
  EXPECT_EQ(dlgEndKey(), 'o');
  backend.key(keys::enter);
  EXPECT_EQ(dlgRun(), 4);
  EXPECT_EQ(keyLast(), keys::enter);
}

TEST_F(DialogRunTest, AltHotKeyOutOfAFieldEndsItThenTheButtonIsPressedWithoutWaiting) {
  // Alt+O types nothing, so it ends the edit with "x" already stored in name. It is the last
  // scripted key: the second step must press the button from what the first one left behind.
  backend.text("x").key(altKey('o'));
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(keyLast(), altKey('o'));
  EXPECT_EQ(dlgEndKey(), altKey('o'));
  EXPECT_EQ(name, "x");
  EXPECT_EQ(dlgRun(), 4);  // would throw ScriptEnded if it waited for a key
  EXPECT_EQ(keyLast(), keys::enter);
  EXPECT_EQ(dlgEndKey(), keys::enter);
}

TEST_F(DialogRunTest, AltHotKeyOfAListEntersItAtOnce) {
  backend.key(altKey('v'));
  EXPECT_EQ(dlgRun(), 1);
  backend.key(keys::down).key(keys::enter);
  EXPECT_EQ(dlgRun(), 3);
  EXPECT_EQ(dirSelection, 2);
  EXPECT_EQ(dlgEndKey(), keys::enter);
}

TEST_F(DialogRunTest, TabOutOfAFieldInInsertModeMovesOn) {
  ASSERT_TRUE(insertMode());  // as a toolkit start leaves it
  // keyLast reads Enter after a navigation key; the Tab itself survives only in dlgEndKey. The Esc
  // below is taken by list 2, which proves that the focus moved.
  backend.key(keys::tab);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(keyLast(), keys::enter);
  EXPECT_EQ(dlgEndKey(), keys::tab);
  backend.key(keys::esc);
  EXPECT_EQ(dlgRun(), 2);
}

TEST_F(DialogRunTest, TabInOverwriteModeDoesNothingInsideTheField) {
  name = "AB";
  setInsertMode(false);
  // The ignored Tab still drops the preselection, as any first key does. So "z" goes in at the
  // cursor after "AB" and gives "ABz" instead of replacing the text.
  backend.key(keys::tab).text("z").key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(dlgEndKey(), keys::enter);
  EXPECT_EQ(name, "ABz");
}

TEST_F(DialogRunTest, InsToggledInAFieldStaysForTheWholeKeyboard) {
  name = "AB";
  backend.key(keys::insert).key(keys::tab).key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(dlgEndKey(), keys::enter);
  EXPECT_FALSE(insertMode());
}

TEST_F(DialogRunTest, NavigationKeysLeaveEnterAsKeyLastAndMoveTheFocus) {
  struct Case {
    KeyCode key;
    int next;
  };
  // From item 1 the forward keys lead to item 2, and the backward keys wrap round to item 4, the
  // last one.
  for (const Case c :
       {Case{keys::enter, 2}, Case{keys::down, 2}, Case{keys::tab, 2}, Case{keys::shiftTab, 4}, Case{keys::up, 4}}) {
    dlgFocus(1);
    backend.key(c.key);
    EXPECT_EQ(dlgRun(), 1);
    EXPECT_EQ(keyLast(), keys::enter) << c.key;
    EXPECT_EQ(dlgEndKey(), c.key);
    backend.key('q');  // ends a list step, or a button's wait
    EXPECT_EQ(dlgRun(), c.next) << c.key;
    EXPECT_EQ(keyLast(), 'q');
  }
  // Right and Left end a list step and move on too.
  dlgFocus(2);
  // Right ends the step in list 2 and 'q' the one in list 3, which keeps the focus, so the Left
  // scripted next starts from there.
  backend.key(keys::right).key('q');
  EXPECT_EQ(dlgRun(), 2);
  EXPECT_EQ(keyLast(), keys::enter);
  EXPECT_EQ(dlgRun(), 3);
  backend.key(keys::left).key('q');
  EXPECT_EQ(dlgRun(), 3);
  EXPECT_EQ(dlgRun(), 2);
}

TEST_F(DialogRunTest, OtherKeysStayAsKeyLastAndTheFocusStays) {
  backend.key(keys::esc);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(keyLast(), keys::esc);
  EXPECT_EQ(dlgEndKey(), keys::esc);
  backend.key(keys::pageDown).key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(keyLast(), keys::pageDown);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(keyLast(), keys::enter);
}

TEST_F(DialogRunTest, EscInAListPutsBackTheSelectionItBeganWith) {
  fileSelection = 3;
  dlgFocus(2);
  std::vector<int> seen;
  setIdleCallback([&] { seen.push_back(fileSelection); });
  // The idle callback runs once per wait, before the key acts: it sees 3, then 4 and 5 after the
  // two Downs. Esc returns to 3, so the single Down of the next step gives 4, which Tab keeps.
  backend.key(keys::down).key(keys::down).key(keys::esc);
  EXPECT_EQ(dlgRun(), 2);
  EXPECT_EQ(keyLast(), keys::esc);
  EXPECT_EQ(fileSelection, 3);
  // The index follows the selection while the list is worked in, for an
  // idle routine that shows the selected file.
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
  backend.key(keys::down).key(keys::tab);
  EXPECT_EQ(dlgRun(), 2);
  EXPECT_EQ(fileSelection, 4);
  EXPECT_EQ(dlgEndKey(), keys::tab);
}

TEST_F(DialogRunTest, ShiftTabOnTheFirstEnabledItemWrapsToTheLastEnabledOne) {
  dlgEnable(1, 0);
  backend.key(keys::shiftTab);
  EXPECT_EQ(dlgRun(), 2);  // item 1 is skipped from the start
  backend.key('q');
  EXPECT_EQ(dlgRun(), 4);
  EXPECT_EQ(keyLast(), 'q');

  dlgEnable(4, 0);
  dlgFocus(2);
  // With items 1 and 4 off, going back from 2 passes 1, wraps to the end, passes 4 and stops at 3.
  backend.key(keys::shiftTab).key(keys::esc);
  EXPECT_EQ(dlgRun(), 2);
  EXPECT_EQ(dlgRun(), 3);
}

TEST_F(DialogRunTest, TabAndShiftTabOnAWaitingButtonMoveOnAndEnterTheItemReached) {
  dlgFocus(4);
  // Tab does not end the step of a waiting button: the same dlgRun goes on into the field, so one
  // call uses up the whole script and returns 1.
  backend.key(keys::tab).text("typed").key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(name, "typed");
  dlgFocus(4);
  backend.key(keys::shiftTab).key(keys::esc);
  EXPECT_EQ(dlgRun(), 3);
}

TEST_F(DialogRunTest, ADisabledItemIsSkippedByTabIgnoresItsHotKeyAndDoesNotAnswerClicks) {
  dlgEnable(2, 0);
  backend.key(keys::tab).key(keys::esc);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(dlgRun(), 3);

  dlgFocus(1);
  // Alt+D belongs to the disabled list 2, so it ends the edit like a key without a meaning: it
  // stays as keyLast and the focus does not move.
  backend.key(altKey('d')).key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(keyLast(), altKey('d'));
  EXPECT_EQ(dlgRun(), 1);  // the field again, not the list
  EXPECT_EQ(keyLast(), keys::enter);

  // Clicks on its entries and its label go through while the field is edited.
  dlgFocus(1);
  backend.click(12, 8).pause(kApart).click(10, 9).key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(dlgEndKey(), keys::enter);
  EXPECT_EQ(fileSelection, 1);

  // A disabled field's marker takes no click either.
  dlgEnable(2, 1);
  dlgEnable(1, 0);
  dlgFocus(4);
  backend.click(8, 40).key('q');
  EXPECT_EQ(dlgRun(), 4);
  EXPECT_EQ(keyLast(), 'q');
}

TEST_F(DialogRunTest, AClickOnTheButtonWhileAFieldIsEditedPressesItInTheNextStep) {
  for (int row : {12, 13}) {  // its label and its lower edge
    dlgFocus(1);
    // Only the click is scripted. It reaches the field as key 0 and ends the edit, and the
    // following step presses the button without waiting for a key.
    backend.click(row, 47);
    EXPECT_EQ(dlgRun(), 1);
    EXPECT_EQ(keyLast(), 0);
    EXPECT_EQ(dlgRun(), 4) << row;
    EXPECT_EQ(keyLast(), keys::enter);
  }
}

TEST_F(DialogRunTest, AClickOnAnotherItemWhileAButtonWaitsEntersThatItem) {
  dlgFocus(4);
  backend.click(8, 20).text("clicked").key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(name, "clicked");
  dlgFocus(4);
  backend.click(12, 50);
  EXPECT_EQ(dlgRun(), 4);
  EXPECT_EQ(keyLast(), keys::enter);
  // The field's marker is the field's too; the cell after a label is no one's.
  dlgFocus(4);
  backend.click(8, 40).text("marked").key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(name, "marked");
  dlgFocus(4);
  backend.click(10, 15).key('q');
  EXPECT_EQ(dlgRun(), 4);
  EXPECT_EQ(keyLast(), 'q');
}

TEST_F(DialogRunTest, AClickOnAnEntryOfAnotherListSelectsItAndASecondClickEndsAsEnter) {
  backend.click(13, 9);
  EXPECT_EQ(dlgRun(), 1);
  // The click that left the field counts as the first of the pair. After a pause of 2, below
  // kApart, the second one on the same cell ends the list step as Enter, with entry 3 selected.
  backend.pause(2).click(13, 9);
  EXPECT_EQ(dlgRun(), 2);
  EXPECT_EQ(fileSelection, 3);
  EXPECT_EQ(keyLast(), keys::enter);
  EXPECT_EQ(dlgEndKey(), keys::enter);
}

TEST_F(DialogRunTest, TheCloseBoxGivesEsc) {
  backend.click(5, 7);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(keyLast(), keys::esc);
  dlgFocus(4);
  backend.click(5, 7);
  EXPECT_EQ(dlgRun(), 4);
  EXPECT_EQ(keyLast(), keys::esc);
}

TEST_F(DialogRunTest, DraggingTheTitleWhileAButtonWaitsMovesTheDialogAndItsItems) {
  dlgFocus(4);
  // The dialog starts at (5, 5). The pointer goes from (5, 30) to (7, 35), 2 rows and 5 columns,
  // which gives (7, 10). The drag does not end the button's wait; 'q' does.
  backend.mouse(Mouse::press, 5, 30)
      .mouse(Mouse::drag, 6, 32)
      .mouse(Mouse::drag, 7, 35)
      .mouse(Mouse::release, 7, 35)
      .key('q');
  EXPECT_EQ(dlgRun(), 4);
  EXPECT_EQ(keyLast(), 'q');
  EXPECT_EQ(top, 7);
  EXPECT_EQ(left, 10);
  EXPECT_EQ(screenCell(13, 48).ch, 0xDA);  // the button moved along
  EXPECT_EQ(screenText(14, 50, 6), "  Ok  ");
  backend.click(14, 50);  // and its zone too
  EXPECT_EQ(dlgRun(), 4);
  EXPECT_EQ(keyLast(), keys::enter);
}

TEST_F(DialogRunTest, APressOnTheTitleEndsAFieldAndTheNextStepDragsBeforeEnteringIt) {
  // The press alone ends the first step, with key 0. Drag and release wait for the second step,
  // which moves the dialog by one row and column to (4, 4) and only then edits the field.
  backend.mouse(Mouse::press, 5, 30)
      .mouse(Mouse::drag, 4, 29)
      .mouse(Mouse::release, 4, 29)
      .text("moved")
      .key(keys::enter);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(keyLast(), 0);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(top, 4);
  EXPECT_EQ(left, 4);
  EXPECT_EQ(name, "moved");
  EXPECT_EQ(screenText(7, 7, 5), "moved");
}

TEST_F(DialogRunTest, WithNothingEnabledAStepTakesOneKeyAndReturnsNoItem) {
  backend.key(keys::esc);
  EXPECT_EQ(dlgRun(), 1);  // the field was current before
  for (int n = 1; n <= 4; ++n) dlgEnable(n, 0);
  backend.key(keys::esc);
  // 0 is no item number, since items count from 1. The step still waits for a key and reports it.
  EXPECT_EQ(dlgRun(), 0);
  EXPECT_EQ(keyLast(), keys::esc);
  EXPECT_EQ(dlgEndKey(), keys::esc);
}

TEST_F(DialogRunTest, TabWithOnlyTheCurrentItemEnabledComesBackToIt) {
  for (int n = 2; n <= 4; ++n) dlgEnable(n, 0);
  backend.key(keys::tab).key(keys::esc);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(dlgRun(), 1);
  EXPECT_EQ(keyLast(), keys::esc);
}

TEST_F(DialogRunTest, TabFromAWaitingButtonToAnotherButtonWaitsThere) {
  ASSERT_EQ(dlgAddButton(9, 38, "^Cancel"), 5);
  dlgFocus(4);
  // Item 5 follows 4 in the focus order. Tab only makes it current and does not press it, so the
  // same step needs the 'x' to end.
  backend.key(keys::tab).key('x');
  EXPECT_EQ(dlgRun(), 5);
  EXPECT_EQ(dlgEndKey(), 'x');
}

TEST_F(DialogRunTest, ADisabledCurrentItemGivesTheFocusToTheNextEnabledOne) {
  dlgFocus(2);
  // The item is switched off while it is current; the next step looks forward from it, to 3 and
  // not back to 1.
  dlgEnable(2, 0);
  backend.key(keys::esc);
  EXPECT_EQ(dlgRun(), 3);
}

}  // namespace
}  // namespace dos
