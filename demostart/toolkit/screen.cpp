#include "screen.h"

#include <algorithm>

#include "toolkit_state.h"

namespace dos {

namespace {

ScreenState& screen() { return toolkit().screen; }

bool onScreen(int row, int col) { return row >= 1 && row <= screen().rows && col >= 1 && col <= kScreenColumns; }

std::size_t cellIndex(int row, int col) { return static_cast<std::size_t>(row - 1) * kScreenColumns + (col - 1); }

std::uint8_t lowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

int ptScreenRows() { return screen().rows; }

// Foreground 14 on background 1 gives 30, or 0x1E. Larger values can exceed a byte, and lowByte
// cuts them when they are stored.
int ptMakeAttr(int fg, int bg) { return (bg & 0xFF) * 16 + (fg & 0xFF); }

void ptBlankScreen() { std::fill(screen().cells.begin(), screen().cells.end(), Cell{' ', 0x07}); }

void ptPrintAt(int row, int col, std::string_view text, int attr) {
  if (!onScreen(row, col)) return;
  auto& cells = screen().cells;
  std::size_t index = cellIndex(row, col);
  // Read before the loop overwrites that cell.
  const std::uint8_t colour = attr == 0 ? cells[index].attr : lowByte(attr);
  // The index runs on, so text too long for its row continues in the next and stops at the last
  // cell.
  for (std::size_t i = 0; i < text.size() && index < cells.size(); ++i, ++index) {
    cells[index] = Cell{static_cast<std::uint8_t>(text[i]), colour};
  }
}

void ptPrintRow(int row, std::string_view text, int normalAttr, int highlightAttr) {
  ScreenState& s = screen();
  if (row == 0) row = s.rows;
  if (!onScreen(row, 1)) return;
  if (text.empty() || (normalAttr == 0 && highlightAttr == 0)) {
    normalAttr = s.printRowNormal;
    highlightAttr = s.printRowHighlight;
  }
  if (!text.empty()) {
    s.printRowNormal = normalAttr;
    s.printRowHighlight = highlightAttr;
  }
  bool highlighted = false;
  int col = 1;
  for (char c : text) {
    if (c == '^') {
      highlighted = !highlighted;
    } else if (col <= kScreenColumns) {
      s.cells[cellIndex(row, col++)] =
          Cell{static_cast<std::uint8_t>(c), lowByte(highlighted ? highlightAttr : normalAttr)};
    }
  }
  for (; col <= kScreenColumns; ++col) s.cells[cellIndex(row, col)] = Cell{0, lowByte(highlightAttr)};
}

Cell screenCell(int row, int col) { return onScreen(row, col) ? screen().cells[cellIndex(row, col)] : Cell{}; }

void screenPut(int row, int col, Cell cell) {
  if (onScreen(row, col)) screen().cells[cellIndex(row, col)] = cell;
}

const std::vector<Cell>& screenCells() { return screen().cells; }

ScreenArea screenSave(const Rect& area) {
  ScreenArea saved{area, {}};
  saved.cells.reserve(static_cast<std::size_t>(std::max(area.height, 0)) * std::max(area.width, 0));
  for (int r = area.row; r < area.row + area.height; ++r) {
    for (int c = area.col; c < area.col + area.width; ++c) saved.cells.push_back(screenCell(r, c));
  }
  return saved;
}

// Needs height x width cells in row order, as screenSave makes them, because the walk takes one
// for each position, on the screen or off.
void screenRestore(const ScreenArea& saved) {
  const Rect& a = saved.area;
  auto cell = saved.cells.begin();
  for (int r = a.row; r < a.row + a.height; ++r) {
    for (int c = a.col; c < a.col + a.width; ++c) screenPut(r, c, *cell++);
  }
}

void screenPresent() {
  // No pointer cell: a terminal shows its own mouse pointer.
  Toolkit& t = toolkit();
  t.backend.present(
      ScreenView{t.screen.cells, t.screen.rows, t.screen.cursorRow, t.screen.cursorCol, t.screen.cursorVisible});
}

void cursorMove(int row, int col) {
  // A back end can only place the cursor on the screen.
  screen().cursorRow = std::clamp(row, 1, screen().rows);
  screen().cursorCol = std::clamp(col, 1, kScreenColumns);
}

int cursorRow() { return screen().cursorRow; }
int cursorCol() { return screen().cursorCol; }
void setCursorVisible(std::int16_t visible) { screen().cursorVisible = visible != 0; }
void cursorHide() { setCursorVisible(0); }
bool cursorVisible() { return screen().cursorVisible; }

}  // namespace dos
