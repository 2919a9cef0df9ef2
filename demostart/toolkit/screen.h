#pragma once
// Screen memory: 80 x ptScreenRows cells that all drawing works on, and the
// text cursor. Rows and columns count from 1; attributes are PC attributes
// of which the low byte counts. Cells off the screen are never written.
#include <cstdint>
#include <string_view>
#include <vector>

#include "backend.h"

namespace dos {

inline constexpr int kScreenColumns = 80;

struct Rect {
  int row = 1;
  int col = 1;
  int height = 0;
  int width = 0;
  bool operator==(const Rect&) const = default;
  bool contains(int r, int c) const { return r >= row && r < row + height && c >= col && c < col + width; }
};

// A copy of the cells of an area, row by row, for putting back later.
struct ScreenArea {
  Rect area;
  std::vector<Cell> cells;
};

int ptScreenRows();
// bg x 16 + fg from the low bytes, unchecked.
int ptMakeAttr(int fg, int bg);
// Every cell a blank in 0x07; the cursor stays.
void ptBlankScreen();
// The text's bytes from (row, col) on, going on at column 1 of the next row;
// attr 0 keeps the attribute that (row, col) had.
void ptPrintAt(int row, int col, std::string_view text, int attr);
// The text from column 1 of row (0 = the last row), each '^' switching
// between normal and highlight (normal first) and taking no cell; the rest
// of the row gets character 0 in highlight. Both attributes 0, or an empty
// text, take the pair of the last call with a non-empty text.
void ptPrintRow(int row, std::string_view text, int normalAttr, int highlightAttr);

// One cell; a cell off the screen reads as a default Cell.
Cell screenCell(int row, int col);
void screenPut(int row, int col, Cell cell);
const std::vector<Cell>& screenCells();
ScreenArea screenSave(const Rect& area);
void screenRestore(const ScreenArea& saved);

// Hands screen memory and the cursor to the back end.
void screenPresent();

void cursorMove(int row, int col);
int cursorRow();
int cursorCol();
// How the toolkit's input field and cursor operations show (nonzero) or
// hide (0) the text cursor.
void setCursorVisible(std::int16_t visible);
void cursorHide();
bool cursorVisible();

}  // namespace dos
