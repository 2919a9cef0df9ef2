/*
 * Keeps a copy of the screen in frame_ and turns the differences from a new view into terminal
 * output. paint compares the two, copies each changed run into the frame and draws it from there.
 * The pen, cursor position and cursor visibility last sent are remembered, so that sequences that
 * would change nothing are left out. That memory holds only if the output reaches the same
 * terminal whole and in order.
 */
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

// The parameter caps has been moved from by the time the glyph map is built, so the later
// initializers read caps_, which must stay declared before glyphs_.
ScreenPainter::ScreenPainter(TerminalCaps caps, bool utf8, int rows)
    : caps_(std::move(caps)),
      glyphs_(utf8, caps_.alternateOn.empty() ? std::string_view() : std::string_view(caps_.alternateChars)),
      rows_(rows),
      frame_(static_cast<std::size_t>(rows) * kColumns) {
  for (std::size_t attr = 0; attr < pens_.size(); ++attr)
    pens_[attr] = penFor(static_cast<std::uint8_t>(attr), caps_.colours);
}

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
    // An unknown state, as after forget, differs from true as well, so the sequence is sent then
    // too.
    if (cursorShown_ != true) out += caps_.showCursor;
    cursorShown_ = true;
  }
}

void ScreenPainter::drawChangedCells(const ScreenView& view, TerminalSize size, std::string& out) {
  const bool all = fullRepaint_;
  const int rows = std::min(rows_, view.rows);
  for (int row = 1; row <= rows; ++row) {
    const Cell* cells = &view.cells[static_cast<std::size_t>(row - 1) * kColumns];
    Cell* painted = &frame_[static_cast<std::size_t>(row - 1) * kColumns];
    if (!all && std::equal(cells, cells + kColumns, painted)) continue;
    // Rows below the terminal get width 0, which drawRun turns into no output. Their cells still
    // enter the frame, so showing them after the terminal has grown takes a full repaint.
    const int shown = row <= size.rows ? std::min(size.cols, kColumns) : 0;
    for (int col = 1; col <= kColumns; ++col) {
      if (!all && cells[col - 1] == painted[col - 1]) continue;
      // The run of changed cells from col to last.
      int last = col;
      while (last < kColumns && (all || cells[last] != painted[last])) ++last;
      // Copied before drawing, because drawRun and rewriteOfGap read the frame rather than the
      // view.
      std::copy(cells + col - 1, cells + last, painted + col - 1);
      drawRun(row, col, std::min(last, shown), size, out);
      col = last;
    }
  }
}

void ScreenPainter::repaint(TerminalSize size, std::string& out) {
  // A copy, because paint writes into frame_ while it reads the view.
  const std::vector<Cell> cells = frame_;
  fullRepaint_ = true;
  paint(ScreenView{cells, rows_, cursor_.row, cursor_.col, cursorVisible_}, size, out);
}

void ScreenPainter::hideCursor(std::string& out) {
  if (cursorShown_ != false) out += caps_.hideCursor;
  cursorShown_ = false;
}

void ScreenPainter::keep(const ScreenView& view) {
  const auto cells = static_cast<std::ptrdiff_t>(std::min(rows_, view.rows)) * kColumns;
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
  // The pen goes back to the default before the clear, since many terminals fill erased cells with
  // the current background.
  changePen(caps_, std::nullopt, Pen{}, out);
  pen_ = Pen{};
  out += caps_.clear;
  // The clear sequence also homes the cursor, hence 1, 1. Without such a sequence the position is
  // unknown, and the next move is sent as a full address.
  position_ = caps_.clear.empty() ? std::nullopt : std::optional(Position{1, 1});
}

Pen ScreenPainter::penOf(std::uint8_t attr, Glyph glyph) const {
  Pen pen = pens_[attr];
  pen.alternate = glyph.alternate;
  return pen;
}

void ScreenPainter::drawRun(int row, int firstCol, int lastCol, TerminalSize size, std::string& out) {
  // Where writing the last cell scrolls the screen, that cell stays blank.
  if (caps_.scrollsAtLastCell && row == size.rows && lastCol == size.cols) --lastCol;
  if (firstCol > lastCol) return;
  moveCursor(row, firstCol, out);
  for (int col = firstCol; col <= lastCol; ++col) {
    const Cell cell = frame_[static_cast<std::size_t>((row - 1) * kColumns + col - 1)];
    const Glyph glyph = glyphs_[cell.ch];
    const Pen pen = penOf(cell.attr, glyph);
    if (pen_ != pen) {
      changePen(caps_, pen_, pen, out);
      pen_ = pen;
    }
    out += glyph.bytes;
  }
  // After the last column terminals differ in where the cursor is.
  position_ = lastCol == size.cols ? std::nullopt : std::optional(Position{row, lastCol + 1});
}

void ScreenPainter::moveCursor(int row, int col, std::string& out) {
  if (position_ && position_->row == row && position_->col == col) return;
  std::string move = caps_.moveTo(row, col);
  // Only a move to the right on the same row has shorter forms. From column 13 to 32 of row 3, ESC
  // [ 19 C takes 5 bytes against 7 for ESC [ 3 ; 32 H, and a gap of 19 cells is too long to
  // rewrite.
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
    const Glyph glyph = glyphs_[cell.ch];
    // One cell in another pen rules the rewrite out, since it would need pen changes that this
    // string does not carry.
    if (penOf(cell.attr, glyph) != *pen_) return std::nullopt;
    bytes += glyph.bytes;
  }
  return bytes;
}

bool ScreenPainter::cursorShowsIn(TerminalSize size) const {
  // A cursor on a row or column that the terminal or the frame lacks is hidden rather than placed
  // at the edge.
  return cursorVisible_ && cursor_.row <= rows_ && fits(cursor_.row, cursor_.col, size);
}

}  // namespace dos
