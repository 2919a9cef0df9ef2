#pragma once
// A dialog's text field: its look, its history, and the work in it.
#include <string>

#include "key_codes.h"

namespace dos {

struct TextField {
  int row = 1;  // screen cell of the field's first column
  int col = 1;
  int length = 0;  // most characters the text takes
  int shown = 0;   // cells shown, min(length, fieldWidth); the history marker follows them
  std::string* text = nullptr;
  // Earlier values, consecutive entries of exactly length characters each.
  std::string* history = nullptr;
  int markerZone = 0;
};

// The last shown characters in fieldAttr and the history marker cell.
void drawTextField(const TextField& field);

// Edits the text (in editAttr, the cursor as cursorWhileEditing says), then
// draws it again. When the history holds the new text, that entry moves to
// the front. Down, or a click on the marker cell, with a history that holds
// entries opens them in a drop-down: an entry chosen with Enter replaces the
// text, and the editing goes on. Returns the key that ended the editing.
KeyCode textFieldStep(TextField& field);

}  // namespace dos
