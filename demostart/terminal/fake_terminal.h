#pragma once
// For the tests: a small terminal that understands what the painter sends
// (cursor address and right, clear, SGR colours, bold, reverse, the
// alternate character set) and fails the test on anything else.
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct FakeCell {
  std::string glyph = " ";  // UTF-8, or "acs:" and the VT100 character
  int foreground = -1;      // -1: the default colour
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const FakeCell&) const = default;
};

class FakeTerminal {
 public:
  FakeTerminal(int rows, int cols);
  void feed(std::string_view bytes);

  const FakeCell& at(int row, int col) const;  // 1-based
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool scrolled() const { return scrolled_; }
  // The glyphs of one row, for failure messages.
  std::string row(int row) const;

 private:
  // Follow the escape sequence or the character at the front of bytes;
  // its length, 0 for a sequence cut short.
  std::size_t escapeSequence(std::string_view bytes);
  std::size_t character(std::string_view bytes);
  void controlSequence(std::string_view params, char final);
  void selectGraphicRendition(std::string_view params);
  // One SGR value; false when it is none of those the painter sends.
  bool setPenAttribute(int value);
  bool setPenColour(int value);
  void put(std::string glyph);
  std::size_t escapeLength(std::string_view bytes) const;

  int rows_;
  int cols_;
  std::vector<FakeCell> cells_;
  int row_ = 1;
  int col_ = 1;
  FakeCell pen_;
  bool alternate_ = false;
  bool cursorVisible_ = true;
  bool scrolled_ = false;
};

}  // namespace dos
