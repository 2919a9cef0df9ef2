/*
 * Runs a field as a loop of scrolling, drawing, waiting for a key and handing that key to the line
 * editor, until one ends the edit. LineEdit holds the text and cursor, FieldView the part of it in
 * view. Insert mode is taken from the keyboard state at the start and written back after each key,
 * so a switch outlives the field.
 */
#include "input_field.h"

#include <algorithm>

#include "cell_text.h"
#include "keyboard.h"
#include "line_editor.h"
#include "mouse_zones.h"
#include "screen.h"
#include "toolkit_config.h"

namespace dos {

namespace {

// Bit 7 cleared, nibbles exchanged, bit 7 set: inverse on a bright background.
int inverseBright(int attr) {
  // For example 0x17 turns into 0x71 and, with bit 7 set, 0xF1.
  const int a = attr & 0x7F;
  return ((a & 0x0F) << 4 | a >> 4) | 0x80;
}

class CursorWhileEditing {
 public:
  explicit CursorWhileEditing(std::int16_t setting) { setCursorVisible(setting); }
  // Runs on every way out of editField, an exception from keyWait included, so the cursor does not
  // stay visible.
  ~CursorWhileEditing() { setCursorVisible(0); }
  CursorWhileEditing(const CursorWhileEditing&) = delete;
  CursorWhileEditing& operator=(const CursorWhileEditing&) = delete;
};

struct FieldView {
  int row, col, shown;
  int attr, selectAttr;
  int offset = 0;  // the first character in view
};

void scrollToCursor(FieldView& v, const LineEdit& e) {
  if (e.cursor < v.offset) v.offset = e.cursor;
  // Moves the view just far enough: with 5 cells shown and the cursor at 7, offset becomes 3 and
  // the cursor sits in the last cell. A cursor after the last character scrolls one blank cell
  // into view.
  if (e.cursor >= v.offset + v.shown) v.offset = e.cursor - v.shown + 1;
  v.offset = std::max(v.offset, 0);
}

void draw(const FieldView& v, const LineEdit& e) {
  for (int i = 0; i < v.shown; ++i) {
    const int pos = v.offset + i;
    const char ch = pos < static_cast<int>(e.text.size()) ? e.text[static_cast<std::size_t>(pos)] : ' ';
    putText(v.row, v.col + i, std::string_view(&ch, 1), e.preselected && pos < e.cursor ? v.selectAttr : v.attr);
  }
  cursorMove(v.row, v.col + e.cursor - v.offset);
}

bool clickInside(KeyCode key, const FieldView& v) {
  // Key 0 stands for a click. One outside these cells goes on to the line editor, where key 0 ends
  // the edit.
  return key == 0 && lastZone() != 0 && mouseRow() == v.row && mouseCol() >= v.col && mouseCol() < v.col + v.shown;
}

}  // namespace

std::string trimmedBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

KeyCode editField(int row, int col, int length, std::string& text, std::int16_t cursorSetting) {
  const ToolkitConfig& config = toolkitConfig();
  // Must be read before the first draw, which overwrites this cell's attribute.
  const int found = screenCell(row, col).attr;
  FieldView view{row, col, std::min(length, std::max<int>(config.editWidth, 1)),
                 config.editFieldAttr != 0 ? config.editFieldAttr : found,
                 config.editSelectAttr != 0 ? config.editSelectAttr : inverseBright(found)};
  text = fitted(text, length);
  LineEdit edit = startLineEdit(text, config.editPreselect != 0, insertMode());
  CursorWhileEditing cursor(cursorSetting);
  KeyCode key = 0;
  for (;;) {
    scrollToCursor(view, edit);
    draw(view, edit);
    key = keyWait();
    if (clickInside(key, view)) {
      edit.cursor = std::min(view.offset + mouseCol() - col, length);
      edit.preselected = false;
      continue;
    }
    const bool ended = lineEditKey(edit, key);
    setInsertMode(edit.insert);
    if (ended) break;
  }
  text = trimmedBlanks(edit.text);
  return key;
}

}  // namespace dos
