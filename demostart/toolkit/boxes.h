#pragma once
// Framed boxes with shadows, drawn straight into screen memory.
#include <cstdint>

namespace dos {

// The eight characters of a frame.
struct FrameStyle {
  std::uint8_t topLeft, topRight, left, right, bottomLeft, bottomRight, top, bottom;
};

inline constexpr int kFrameStyles = 10;
// Styles 0 (blanks) to 9; any other number gives style 0.
const FrameStyle& frameStyle(int style);

// Draws a box of height x width at (row, col) in attr (0: the attribute the
// top-left cell had), with blank inner cells when fill is nonzero, then its
// shadow (0 none; 1 and 2 two columns wide left or right, 3 and 4 one
// column, 5 and 6 or above as 3 and 4 with a half-block row). Saves nothing.
void winDrawBox(int row, int col, int height, int width, int attr, int style, int shadow, int fill);

}  // namespace dos
