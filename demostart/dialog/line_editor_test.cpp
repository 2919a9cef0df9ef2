/*
 * Checks the line editor against one table, whose rows give a starting text, the modes, the keys
 * and the expected outcome. Texts are written with a bar at the cursor: unmark turns the starting
 * text into text and position, lineEditKey applies the keys, and marked turns the state back into
 * that notation for comparison. A new behaviour needs just a new row, with a description that is
 * not used yet, since the test's name is made from it.
 */
#include "line_editor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

namespace dos {
namespace {

// Texts show the cursor as "|"; it takes no character.
struct Marked {
  std::string text;
  // -1 when the text had no bar; such a value must not reach a LineEdit.
  int cursor;
};

// "a|bc" becomes "abc" with cursor 1. The bar's index is the cursor position because the bar
// stands before the character that the cursor is on.
Marked unmark(std::string_view marked) {
  const auto bar = marked.find('|');
  std::string text(marked);
  if (bar == std::string_view::npos) return {text, -1};
  text.erase(bar, 1);
  return {text, static_cast<int>(bar)};
}

std::string marked(const LineEdit& e) {
  std::string text = e.text;
  // A cursor equal to the size is fine and puts the bar last, as in "abc|"; one beyond it would
  // make insert throw.
  text.insert(static_cast<std::size_t>(e.cursor), 1, '|');
  return text;
}

// One row of the table. Without preselect, start needs a bar, since the cursor is taken from it.
struct EditCase {
  const char* what;
  const char* start;  // with preselect: no "|", the cursor goes after the text
  bool insert;
  bool preselect;
  // Applied in order. The list may be empty, to check the starting state; a key that ends the edit
  // has to be the last.
  std::vector<KeyCode> keys;
  // Shows text and cursor in one, with the trailing blanks that fill the field's length.
  const char* result;
  bool ended;  // the last key ended the editing
  // Differs from insert only in the rows that press Ins.
  bool insertAfter;
};

// GoogleTest finds this by its name and argument type and prints the description instead of the
// raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

// Neither types a character: f1 has character byte 0, and ctrlA has 0x01 with a nonzero scan code.
// Both therefore end the edit.
constexpr KeyCode f1 = 0x3B00, ctrlA = 0x1E01, pageUp = keys::pageUp;

class LineEditorTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditorTest, KeysChangeTextAndCursor) {
  const EditCase& c = GetParam();
  const Marked start = unmark(c.start);
  LineEdit e = startLineEdit(start.text, c.preselect, c.insert);
  // startLineEdit puts the cursor at 0 without preselect, so the row's own position is set
  // afterwards. With preselect the cursor it chose is itself under test.
  if (!c.preselect) e.cursor = start.cursor;
  bool ended = false;
  for (KeyCode key : c.keys) {
    // Stops a row that has keys left after the end, as a real field would pass none on. The last
    // key's result remains in ended for the check below.
    ASSERT_FALSE(ended) << "a key after the end";
    ended = lineEditKey(e, key);
  }
  EXPECT_EQ(marked(e), c.result);
  // Compared with the text without its bar, which takes no cell.
  EXPECT_EQ(e.text.size(), start.text.size()) << "the field keeps its length";
  EXPECT_EQ(ended, c.ended);
  EXPECT_EQ(e.insert, c.insertAfter);
}

// Count positions from 0 and without the bar when changing the del rows, as tab stops lie at
// multiples of 8. In "ab|      cd" the 'c' is at 8, so the gap closes up to the cursor at 2. In
// the row with the 'x' at 16 and the cursor at 1, the 'x' moves only to 8. Start and result need
// the same number of cells, hence the blanks at the end of the results.
INSTANTIATE_TEST_SUITE_P(
    KeyTable, LineEditorTest,
    ::testing::Values(
        EditCase{"left", "ab|c", true, false, {keys::left}, "a|bc", false, true},
        EditCase{"left at the start stays", "|abc", true, false, {keys::left}, "|abc", false, true},
        EditCase{"right", "a|bc", true, false, {keys::right}, "ab|c", false, true},
        EditCase{"right stops after the last cell", "abc|", true, false, {keys::right}, "abc|", false, true},
        EditCase{"home", "ab|c  ", true, false, {keys::home}, "|abc  ", false, true},
        EditCase{"end goes after the last non-blank", "|ab c  ", true, false, {keys::end}, "ab c|  ", false, true},
        EditCase{"end in a blank text", "  |  ", true, false, {keys::end}, "|    ", false, true},
        EditCase{"del a character closes the gap", "a|bc ", true, false, {keys::del}, "a|c  ", false, true},
        EditCase{"del a blank with only blanks after", "ab|   ", true, false, {keys::del}, "ab|   ", false, true},
        EditCase{"del a blank before a tab stop closes to the cursor",
                 "ab|      cd",
                 true,
                 false,
                 {keys::del},
                 "ab|cd      ",
                 false,
                 true},
        EditCase{
            "del from the middle of the blanks", "ab   |   cd", true, false, {keys::del}, "ab   |cd   ", false, true},
        EditCase{"del closes at most back to the previous tab stop",
                 "a|               x",
                 true,
                 false,
                 {keys::del},
                 "a|       x        ",
                 false,
                 true},
        EditCase{"del a blank before no tab stop deletes one", "a|  b", true, false, {keys::del}, "a| b ", false, true},
        EditCase{"del after the last cell", "ab|", true, false, {keys::del}, "ab|", false, true},
        EditCase{"backspace", "ab|c", true, false, {keys::backspace}, "a|c ", false, true},
        EditCase{"backspace at the start", "|ab", true, false, {keys::backspace}, "|ab", false, true},
        EditCase{"backspace after the first character", "a|bc", true, false, {keys::backspace}, "|bc ", false, true},
        EditCase{"backspace in overwrite mode", "ab|c", false, false, {keys::backspace}, "a|c ", false, false},
        EditCase{"tab ends in insert mode", "ab|", true, false, {keys::tab}, "ab|", true, true},
        EditCase{"tab is ignored in overwrite mode", "ab|", false, false, {keys::tab}, "ab|", false, false},
        EditCase{"ctrl+y blanks the field", "ab|cd", true, false, {keys::ctrlY}, "|    ", false, true},
        EditCase{"ctrl+right to the next word", "|ab  cd  ", true, false, {keys::ctrlRight}, "ab  |cd  ", false, true},
        EditCase{
            "ctrl+right from inside a word", "a|b  cd  ", true, false, {keys::ctrlRight}, "ab  |cd  ", false, true},
        EditCase{"ctrl+right on the last word goes after it",
                 "ab  |cd  ",
                 true,
                 false,
                 {keys::ctrlRight},
                 "ab  cd|  ",
                 false,
                 true},
        EditCase{"ctrl+right in the blanks after the text stays",
                 "ab  cd  |  ",
                 true,
                 false,
                 {keys::ctrlRight},
                 "ab  cd  |  ",
                 false,
                 true},
        EditCase{
            "ctrl+left to the start of this word", "ab  c|d", true, false, {keys::ctrlLeft}, "ab  |cd", false, true},
        EditCase{"ctrl+left over blanks to the previous word",
                 "ab  |cd",
                 true,
                 false,
                 {keys::ctrlLeft},
                 "|ab  cd",
                 false,
                 true},
        EditCase{
            "ctrl+left over leading blanks to the start", " |ab", true, false, {keys::ctrlLeft}, "| ab", false, true},
        EditCase{"ins switches to overwrite", "a|bc", true, false, {keys::insert, 'x'}, "ax|c", false, false},
        EditCase{"ins switches back to insert", "a|bc ", false, false, {keys::insert, 'x'}, "ax|bc", false, true},
        EditCase{"a character is inserted", "a|bc ", true, false, {'x'}, "ax|bc", false, true},
        EditCase{"insertion pushes the last character out", "a|bcd", true, false, {'x', 'y'}, "axy|b", false, true},
        EditCase{"a character overwrites", "a|bc", false, false, {'x'}, "ax|c", false, false},
        EditCase{"no character after the last cell", "abc|", true, false, {'x'}, "abc|", false, true},
        EditCase{"an Alt+keypad character with scan code 0", "|a ", true, false, {0x0001}, "\x01|a", false, true},
        EditCase{"a typed code page 437 letter", "|a ", true, false, {0x0094}, "\x94|a", false, true},
        EditCase{"a character with its scan code", "|a ", true, false, {0x1E61}, "a|a", false, true},
        EditCase{"a blank with its scan code", "a|b ", true, false, {0x3920}, "a |b", false, true},
        EditCase{"preselect: a character replaces all", "abc  ", true, true, {'x'}, "x|    ", false, true},
        EditCase{"preselect: in overwrite mode too", "abc  ", false, true, {'x'}, "x|    ", false, false},
        EditCase{"preselect: starts after the text", "ab c  ", true, true, {}, "ab c|  ", false, true},
        EditCase{
            "preselect: another key acts and drops it", "abc  ", true, true, {keys::left, 'x'}, "abx|c ", false, true},
        EditCase{"enter ends", "a|b", true, false, {keys::enter}, "a|b", true, true},
        EditCase{"esc ends", "a|b", true, false, {keys::esc}, "a|b", true, true},
        EditCase{"shift+tab ends", "a|b", true, false, {keys::shiftTab}, "a|b", true, true},
        EditCase{"up ends", "a|b", true, false, {keys::up}, "a|b", true, true},
        EditCase{"down ends", "a|b", true, false, {keys::down}, "a|b", true, true},
        EditCase{"pgup ends", "a|b", true, false, {pageUp}, "a|b", true, true},
        EditCase{"a function key ends", "a|b", true, false, {f1}, "a|b", true, true},
        EditCase{"alt with a letter ends", "a|b", true, false, {altKey('x')}, "a|b", true, true},
        EditCase{"a control character ends", "a|b", true, false, {ctrlA}, "a|b", true, true},
        EditCase{"a click (key 0) ends", "a|b", true, false, {0}, "a|b", true, true}),
    [](const ::testing::TestParamInfo<EditCase>& param) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "ctrl+y blanks the field"
      // becomes ctrl_y_blanks_the_field. Names must also be unique: two descriptions that differ
      // only in punctuation would collide. The cast keeps a negative char out of isalnum, which is
      // undefined for it.
      for (const char* p = param.param.what; *p != 0; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

}  // namespace
}  // namespace dos
