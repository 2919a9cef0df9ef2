#pragma once
// The window stack: boxes that give back what they covered when they close.
// Every operation but winOpen works on the top window, the one opened last.
#include <string_view>

namespace dos {

inline constexpr int kMaxWindows = 50;

// Creates the (empty) window stack; once, before the first window.
void winInit();
// Saves the cells under the box and its shadow, draws the box filled with
// its shadow (attr 0: the attribute of the top-left cell) and pushes it:
// -1; 0 when kMaxWindows windows are open or winInit has not run.
int winOpen(int row, int col, int height, int width, int attr, int style, int shadow);
// Puts back what the top window covered, drops the zones added since it
// opened and pops it: -1; 0 when no window is open.
int winClose();
int winCount();

// The title in the top window's frame (attr 0: the window's attribute), cut
// to the window's columns; positions 1 to 3 on the top line (from column
// c + 4, centred at c + (w - n) / 2, ending at c + w - 3), 4 to 6 the same on
// the bottom line, 7 centred on the row under the top line after that whole
// inner row gets attr.
void winTitle(int position, std::string_view title, int attr);

// A close box (0xFE) at the third column of the top line, whose click
// delivers Esc, and a zone on the rest of the top line for winDrag.
void winCloseBox();

// When the last click hit the top window's title zone and the button is
// still down: moves the window with the pointer (kept on the screen) until
// the button is released, putting back what it covered and moving its cells
// and its zones along. A key that arrives meanwhile ends the move and stays
// for keyWait. Returns 0 when nothing moved, else -1 with row and col set to
// the window's new top-left corner.
int winDrag(int& row, int& col);

}  // namespace dos
