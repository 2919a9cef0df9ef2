#pragma once
// The dialog engine: a window turned into a form of labelled text fields,
// list boxes and push buttons, reached by Tab, hot keys and the mouse, and
// driven one step at a time by dlgRun.
//
// Item positions are relative to the dialog's top-left corner. Labels take
// "^" markup: the character after the "^" is the hot key (Alt with it
// reaches the item) and the "^" takes no cell. Texts, entries and index
// variables stay the caller's: the engine keeps references to them and
// reads them at every drawing, so they must live until dlgClose. Every
// operation works on the dialog created last and does nothing (dlgRun and
// the dlgAdds return 0) while none is open.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialog_colors.h"
#include "dialog_settings.h"
#include "key_codes.h"

namespace dos {

// The key that ended the work in the last item worked in (see dlgRun).
KeyCode dlgEndKey();

// Starts a dialog of height x width at (row, col); a 0 in row or col is
// replaced, and written back, by the centred position (ptScreenRows() -
// height) / 2 and (80 - width) / 2 + 1. With ownWindow nonzero it opens a
// window there in windowAttr, dialogFrameStyle and dialogShadow, with the
// title at titlePosition in titleAttr (the whole top line in titleAttr when
// the frame style is 0 and the position is below 4) and a close box, whose
// click gives Esc, and whose title line drags it (row and col then follow).
// Sets editWidth to fieldWidth, editFieldAttr to editAttr, editSelectAttr
// to 0x0F, editPreselect to 1, scrollTrackAttr to listTrackAttr and
// scrollArrowAttr to listArrowAttr, and shows the mouse pointer. With
// ownWindow 0 the items go straight onto the screen and dlgClose puts back
// the height x width cells at (row, col).
void dlgCreate(std::int16_t& row, std::int16_t& col, int height, int width, std::string_view title, int ownWindow);

// Each dlgAdd returns the new item's number (1, 2, 3 ... in the order of
// adding), or 0 when the label is longer than 29 characters and the item
// is not added.

// A text field of at most length characters at (fieldRow, fieldCol) that
// shows min(length, fieldWidth) of them, and a history marker cell right of
// them. history holds earlier values as consecutive entries of exactly
// length characters (empty: no history).
int dlgAddField(int labelRow, int labelCol, std::string_view label, int fieldRow, int fieldCol, int length,
                std::string& text, std::string& history);

// A list box of width columns and listRows rows at (listRow, listCol) over
// entries[first], entries[first + 1] ... up to the first empty text. index
// is the selected entry counted from 1; it follows the selection while the
// user works in the list. A scroll bar takes the column right of the list
// while it is worked in. An entry wider than the list shows its first
// characters and "~" in the last cell. popUp nonzero shows only the
// selected entry and opens the list in a window (colour value 16) when
// entered.
int dlgAddList(int labelRow, int labelCol, std::string_view label, int listRow, int listCol, int width,
               std::vector<std::string>& entries, std::size_t first, int& index, int popUp);

// A push button with its top-left corner at (row, col): the label alone,
// or with button3D a raised box of 3 rows and label width + 4 columns.
int dlgAddButton(int row, int col, std::string_view label);

// state 0 disables the item (drawn disabled, skipped by Tab and Shift+Tab,
// deaf to its hot key and to clicks), any other enables it; from the next
// drawing on.
void dlgEnable(int item, int state);

// The next dlgRun starts on item.
void dlgFocus(int item);

// Draws every item in its not-current look; list indexes outside their
// list are clamped into it.
void dlgRedraw();

// One step: redraws, moves the focus by the pending direction (wrapping,
// skipping disabled items), then
// - on a push button waits for a key: Enter (or a click on it) presses it;
//   Tab and Shift+Tab move on; Alt+hot key or a click makes that item
//   current and presses or enters it; any other key ends the step, which
//   returns the button with that key as keyLast and dlgEndKey;
// - works in a field or list until a key ends the work: that key becomes
//   dlgEndKey. Tab, Enter, Down, Right leave keyLast Enter and move the
//   focus forward in the next step; Shift+Tab, Up, Left leave keyLast
//   Enter and move back; any other key stays as keyLast and the focus
//   stays, except that Alt+hot key, or a click, on another enabled item
//   makes it current, to be pressed or entered at once by the next step.
// Returns the number of the item worked in (pressed, entered or waited on);
// keyLast is then Enter for a pressed button or finished item, Esc when the
// user cancelled (Esc or the close box). 0 when no item can be current.
int dlgRun();

// Closes the dialog's window (the screen as it was before dlgCreate comes
// back), releases the items and sets editWidth back to 80, editFieldAttr
// to 0 and editSelectAttr to 0x0F.
void dlgClose();

}  // namespace dos
