/*
 * Puts text into screen cells byte by byte, and pads or cuts strings to a column width.
 */
#include "cell_text.h"

#include <algorithm>

#include "screen.h"

namespace dos {

void putText(int row, int col, std::string_view text, int attr) {
  const auto colour = static_cast<std::uint8_t>(attr & 0xFF);
  for (std::size_t i = 0; i < text.size(); ++i) {
    screenPut(row, col + static_cast<int>(i), Cell{static_cast<std::uint8_t>(text[i]), colour});
  }
}

std::string fitted(std::string_view text, int width) {
  // A negative width counts as 0 and gives an empty string.
  std::string out(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  out.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return out;
}

std::string fittedWithTilde(std::string_view text, int width) {
  std::string out = fitted(text, width);
  // "ABCDE" in width 3 becomes "AB~"; width 0 has no last cell to mark.
  if (width > 0 && text.size() > static_cast<std::size_t>(width)) out.back() = '~';
  return out;
}

// For example, 0x1E on 0x70 gives 0x7E.
int foregroundOn(int a, int background) { return (background & 0xF0) | (a & 0x0F); }

}  // namespace dos
