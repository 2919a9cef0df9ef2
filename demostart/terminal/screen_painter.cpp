#include "screen_painter.h"

#include <algorithm>
#include <utility>

namespace dos {
namespace {

// Rewriting a few unchanged cells can be shorter than a cursor move; longer
// gaps never are.
constexpr int kLongestRewrite = 4;

bool fits(int row, int col, TerminalSize size) {
  return row >= 1 && col >= 1 && row <= size.rows && col <= std::min(size.cols, ScreenPainter::kColumns);
}

}  // namespace

ScreenPainter::ScreenPainter(TerminalCaps caps, bool utf8, int rows)
    : caps_(std::move(caps)),
      glyphs_(utf8, caps_.alternateOn.empty() ? std::string_view() : std::string_view(caps_.alternateChars)),
      rows_(rows),
      frame_(static_cast<std::size_t>(rows) * kColumns) {}

void ScreenPainter::paint(const ScreenView& view, TerminalSize size, std::string& out) {
  cursor_ = {view.cursorRow, view.cursorCol};
  cursorVisible_ = view.cursorVisible;
  const bool showCursor = cursorShowsIn(size);
  // Hidden before drawing, so that it does not run along with the output.
  if (!showCursor) hideCursor(out);
  if (fullRepaint_) startFullRepaint(out);
  drawChangedCells(view, size, out);
  fullRepaint_ = false;
  if (showCursor) {
    moveCursor(cursor_.row, cursor_.col, out);
    if (cursorShown_ != true) out += caps_.showCursor;
    cursorShown_ = true;
  }
}

void ScreenPainter::drawChangedCells(const ScreenView& view, TerminalSize size, std::string& out) {
  const int rows = std::min(rows_, view.rows);
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= kColumns; ++col) {
      const Cell cell = view.cells[static_cast<std::size_t>((row - 1) * kColumns + col - 1)];
      Cell& painted = frame_[static_cast<std::size_t>((row - 1) * kColumns + col - 1)];
      if (cell == painted && !fullRepaint_) continue;
      painted = cell;
      if (fits(row, col, size)) drawCell(row, col, cell, size, out);
    }
  }
}

void ScreenPainter::repaint(TerminalSize size, std::string& out) {
  const std::vector<Cell> cells = frame_;
  fullRepaint_ = true;
  paint(ScreenView{cells, rows_, cursor_.row, cursor_.col, cursorVisible_}, size, out);
}

void ScreenPainter::hideCursor(std::string& out) {
  if (cursorShown_ != false) out += caps_.hideCursor;
  cursorShown_ = false;
}

void ScreenPainter::keep(const ScreenView& view) {
  const auto cells = static_cast<std::ptrdiff_t>(std::min(rows_, view.rows) * kColumns);
  std::copy(view.cells.begin(), view.cells.begin() + cells, frame_.begin());
  cursor_ = {view.cursorRow, view.cursorCol};
  cursorVisible_ = view.cursorVisible;
  fullRepaint_ = true;
}

void ScreenPainter::showLine(std::string_view line, TerminalSize size, std::string& out) {
  hideCursor(out);
  startFullRepaint(out);
  moveCursor(1, 1, out);
  out += line.substr(0, static_cast<std::size_t>(std::max(size.cols, 0)));
  position_.reset();
  fullRepaint_ = true;
}

void ScreenPainter::clear(std::string& out) {
  startFullRepaint(out);
  moveCursor(1, 1, out);
  fullRepaint_ = true;
}

void ScreenPainter::startFullRepaint(std::string& out) {
  changePen(caps_, std::nullopt, Pen{}, out);
  pen_ = Pen{};
  out += caps_.clear;
  position_ = caps_.clear.empty() ? std::nullopt : std::optional(Position{1, 1});
}

Pen ScreenPainter::penOf(Cell cell) const {
  Pen pen = penFor(cell.attr, caps_.colours);
  pen.alternate = glyphs_[cell.ch].alternate;
  return pen;
}

void ScreenPainter::drawCell(int row, int col, Cell cell, TerminalSize size, std::string& out) {
  // Where writing the last cell scrolls the screen, that cell stays blank.
  if (caps_.scrollsAtLastCell && row == size.rows && col == size.cols) return;
  moveCursor(row, col, out);
  const Pen pen = penOf(cell);
  if (pen_ != pen) {
    changePen(caps_, pen_, pen, out);
    pen_ = pen;
  }
  out += glyphs_[cell.ch].bytes;
  // After the last column terminals differ in where the cursor is.
  position_ = col == size.cols ? std::nullopt : std::optional(Position{row, col + 1});
}

void ScreenPainter::moveCursor(int row, int col, std::string& out) {
  if (position_ && position_->row == row && position_->col == col) return;
  std::string move = caps_.moveTo(row, col);
  if (position_ && position_->row == row && col > position_->col) {
    std::string right = caps_.moveRight(col - position_->col);
    if (!right.empty() && right.size() < move.size()) move = std::move(right);
    auto rewrite = rewriteOfGap(row, position_->col, col);
    if (rewrite && rewrite->size() < move.size()) move = std::move(*rewrite);
  }
  out += move;
  position_ = Position{row, col};
}

// The unchanged cells from fromCol up to toCol again, when the pen the
// terminal has already shows them as they are.
std::optional<std::string> ScreenPainter::rewriteOfGap(int row, int fromCol, int toCol) const {
  if (toCol - fromCol > kLongestRewrite || !pen_) return std::nullopt;
  std::string bytes;
  for (int col = fromCol; col < toCol; ++col) {
    const Cell cell = frame_[static_cast<std::size_t>((row - 1) * kColumns + col - 1)];
    if (penOf(cell) != *pen_) return std::nullopt;
    bytes += glyphs_[cell.ch].bytes;
  }
  return bytes;
}

bool ScreenPainter::cursorShowsIn(TerminalSize size) const {
  return cursorVisible_ && cursor_.row <= rows_ && fits(cursor_.row, cursor_.col, size);
}

}  // namespace dos
