#pragma once
// The line editor of input fields, as a pure function of its state and one
// key: no screen, no keyboard. The input field drives it with keyWait.
#include <string>
#include <string_view>

#include "key_codes.h"

namespace dos {

struct LineEdit {
  std::string text;          // exactly the field's length throughout
  int cursor = 0;            // 0 to text.size(); text.size() is after the last cell
  bool insert = true;        // insert mode, else overwrite
  bool preselected = false;  // the text before the cursor is selected until the first key
};

// An edit of text (already the field's length); with preselect the cursor
// starts after the last non-blank character and the text before it is
// selected, else at the start.
LineEdit startLineEdit(std::string text, bool preselect, bool insert);

// Applies key; true when the key ends the editing instead (it is then the
// field's end key and nothing changed).
bool lineEditKey(LineEdit& edit, KeyCode key);

// A key that types its character byte: 0x20 or above, or any nonzero byte
// with scan code 0 (Alt and keypad digits).
bool isTypedCharacter(KeyCode key);

// The position after the last non-blank character, 0 for an all-blank text.
int endOfText(std::string_view text);

}  // namespace dos
