#pragma once
// How a dialog's items look: labels, flat and raised push buttons, fields
// and list boxes, when current and when not.
#include "dialog_state.h"

namespace dos {

// Rows and columns of a push button with this label in the current style.
int buttonHeight();
int buttonWidth(const LabelText& label);

// The item as it looks when not current (enabled or disabled), with its
// mouse zones switched on or off to match.
void drawItem(const Dialog& d, DialogItem& item);

// Draws the current item's label, or push button, in the current colours
// and keeps the cells it covered.
void markCurrent(Dialog& d);
// Puts those cells back.
void unmarkCurrent(Dialog& d);

}  // namespace dos
