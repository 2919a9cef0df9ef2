#pragma once
// The toolkit's input field: the line editor on the screen, read through
// keyWait, with the ToolkitConfig input values.
#include <cstdint>
#include <string>

#include "key_codes.h"

namespace dos {

// Edits text in place as a field of length characters at (row, col) that
// shows min(length, editWidth) cells and scrolls sideways. text is made
// exactly length characters long first and has its leading and trailing
// blanks removed at the end. The field is drawn in editFieldAttr (0: the
// attribute of its first cell), with editPreselect the text before the
// cursor in editSelectAttr (0: that attribute inverted on a bright
// background). The cursor is shown with setCursorVisible(cursorSetting)
// while editing and hidden after. A click inside the field moves the
// cursor there. Returns the key that ended the editing.
KeyCode editField(int row, int col, int length, std::string& text, std::int16_t cursorSetting);

// text without leading and trailing blanks.
std::string trimmedBlanks(const std::string& text);

}  // namespace dos
