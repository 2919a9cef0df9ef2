#pragma once
// Brings the terminal from what it shows to what the screen memory holds,
// sending only the cells that changed, with the shortest cursor moves and
// attribute changes only where the attribute changes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "attribute_pen.h"
#include "backend.h"
#include "glyph_map.h"
#include "terminal_caps.h"

namespace dos {

struct TerminalSize {
  int rows = 0;
  int cols = 0;
};

class ScreenPainter {
 public:
  static constexpr int kColumns = 80;

  ScreenPainter(TerminalCaps caps, bool utf8, int rows);

  // Appends to out what shows view on a terminal of that size; rows and
  // columns beyond it are left out. The first call clears the screen.
  void paint(const ScreenView& view, TerminalSize size, std::string& out);

  // The terminal's contents are lost (it was resized): the next paint
  // clears it and draws every cell that fits.
  void invalidate() { fullRepaint_ = true; }

  // The terminal was someone else's meanwhile (the program was stopped):
  // as invalidate, and whether it shows the cursor is not known either.
  void forget() {
    invalidate();
    cursorShown_.reset();
  }

  // Clears and draws the last painted or kept view again.
  void repaint(TerminalSize size, std::string& out);

  // Takes view as the one to show, without drawing it: the terminal cannot
  // show it now. The next paint or repaint draws it whole.
  void keep(const ScreenView& view);

  // Clears the terminal and shows only line on its first row, cut to the
  // terminal's width, without the cursor, in place of the view.
  void showLine(std::string_view line, TerminalSize size, std::string& out);

  // Clears the terminal in its own colours and homes the cursor; the next
  // paint draws every cell.
  void clear(std::string& out);

  // Places the terminal's cursor, whatever the view said.
  void moveCursor(int row, int col, std::string& out);

 private:
  struct Position {
    int row;
    int col;
  };

  void startFullRepaint(std::string& out);
  void hideCursor(std::string& out);
  // Every cell of the view that differs from the frame (all of them on a
  // full repaint) into the frame, and onto the terminal where it fits.
  void drawChangedCells(const ScreenView& view, TerminalSize size, std::string& out);
  // The frame's cells firstCol to lastCol of row, after one cursor move.
  void drawRun(int row, int firstCol, int lastCol, TerminalSize size, std::string& out);
  std::optional<std::string> rewriteOfGap(int row, int fromCol, int toCol) const;
  bool cursorShowsIn(TerminalSize size) const;
  Pen penOf(std::uint8_t attr, Glyph glyph) const;

  TerminalCaps caps_;
  GlyphMap glyphs_;
  std::array<Pen, 256> pens_;  // by attribute
  int rows_;
  std::vector<Cell> frame_;  // the view as last painted or kept
  bool fullRepaint_ = true;
  std::optional<Pen> pen_;            // the terminal's, when known
  std::optional<Position> position_;  // of the terminal's cursor, when known
  std::optional<bool> cursorShown_;
  Position cursor_{1, 1};  // the view's cursor
  bool cursorVisible_ = false;
};

}  // namespace dos
