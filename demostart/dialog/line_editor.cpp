/*
 * Applies one key at a time to a LineEdit whose text never changes its length: removing fills up
 * with blanks at the end, inserting drops the last character. Trailing blanks thus count as empty
 * cells, and endOfText tells where the content stops. A caller starts with startLineEdit and
 * passes keys to lineEditKey until it returns true.
 */
#include "line_editor.h"

#include <algorithm>

namespace dos {

namespace {

constexpr int kTabStop = 8;

int size(const std::string& text) { return static_cast<int>(text.size()); }

// Removes count characters at pos and fills up the end with blanks, so the
// text keeps its length.
void removeAt(std::string& text, int pos, int count) {
  // pos + count must not exceed the size: erase would stop at the end while append still added
  // count blanks, and the text would grow.
  text.erase(static_cast<std::size_t>(pos), static_cast<std::size_t>(count));
  text.append(static_cast<std::size_t>(count), ' ');
}

void deleteUnderCursor(LineEdit& e) {
  const int at = e.cursor;
  if (at >= size(e.text)) return;
  if (e.text[at] != ' ') {
    removeAt(e.text, at, 1);
    return;
  }
  const auto next = e.text.find_first_not_of(' ', static_cast<std::size_t>(at));
  if (next == std::string::npos) return;
  const int p = static_cast<int>(next);
  // Blanks that stand in for a tab close up to the previous tab stop at most.
  const int from = p % kTabStop == 0 ? std::max(p - kTabStop, at) : at;
  // With the cursor at 2 and the next text at 8, the 6 blanks between go. With the cursor at 1 and
  // the text at 16, only 8 to 15 go. Text at 4 is no tab stop, so one blank goes.
  removeAt(e.text, from, p % kTabStop == 0 ? p - from : 1);
}

void type(LineEdit& e, char c) {
  if (e.cursor >= size(e.text)) return;
  if (e.insert) {
    // What insertion pushes past the end is lost.
    e.text.insert(static_cast<std::size_t>(e.cursor), 1, c);
    e.text.pop_back();
  } else {
    e.text[e.cursor] = c;
  }
  ++e.cursor;
}

int nextWordStart(const std::string& text, int from) {
  int q = from;
  while (q < size(text) && text[q] != ' ') ++q;
  while (q < size(text) && text[q] == ' ') ++q;
  if (q < size(text)) return q;
  // After the last word the cursor goes behind the text; max keeps it from jumping back when it
  // already stands in the trailing blanks.
  return std::max(from, endOfText(text));
}

int previousWordStart(const std::string& text, int from) {
  int q = from;
  while (q > 0 && text[q - 1] == ' ') --q;
  while (q > 0 && text[q - 1] != ' ') --q;
  return q;
}

}  // namespace

int endOfText(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
}

bool isTypedCharacter(KeyCode key) {
  const int character = key & 0xFF, scan = key >> 8;
  // The low byte is the character, the high byte the scan code. 0x1E61 types 'a' and 0x0001 types
  // character 1, but 0x1E01 does not type, as a control character with a scan code.
  return character >= 0x20 || (character != 0 && scan == 0);
}

LineEdit startLineEdit(std::string text, bool preselect, bool insert) {
  LineEdit e{std::move(text), 0, insert, preselect};
  if (preselect) e.cursor = endOfText(e.text);
  return e;
}

bool lineEditKey(LineEdit& e, KeyCode key) {
  // Worked out before the flag is cleared, because any key drops the selection but only a typed
  // one replaces the text.
  const bool replaceAll = e.preselected && isTypedCharacter(key);
  e.preselected = false;
  if (replaceAll) {
    std::fill(e.text.begin(), e.text.end(), ' ');
    e.cursor = 0;
  }
  switch (key) {
    case keys::left: e.cursor = std::max(e.cursor - 1, 0); return false;
    case keys::right: e.cursor = std::min(e.cursor + 1, size(e.text)); return false;
    case keys::home: e.cursor = 0; return false;
    case keys::end: e.cursor = endOfText(e.text); return false;
    case keys::del: deleteUnderCursor(e); return false;
    case keys::backspace:
      if (e.cursor > 0) removeAt(e.text, --e.cursor, 1);
      return false;
    case keys::tab: return e.insert;
    case keys::ctrlY:
      std::fill(e.text.begin(), e.text.end(), ' ');
      e.cursor = 0;
      return false;
    case keys::ctrlRight: e.cursor = nextWordStart(e.text, e.cursor); return false;
    case keys::ctrlLeft: e.cursor = previousWordStart(e.text, e.cursor); return false;
    case keys::insert: e.insert = !e.insert; return false;
    default:
      // Whatever has no case above and types nothing ends the edit, key 0 included.
      if (!isTypedCharacter(key)) return true;
      type(e, static_cast<char>(key & 0xFF));
      return false;
  }
}

}  // namespace dos
