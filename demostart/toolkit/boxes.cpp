/*
 * Draws framed boxes and their shadows by reading and writing single cells of screen memory.
 * winDrawBox puts down the frame and, if asked, a blank inside, then passes the same rectangle to
 * drawShadow, which recolours cells beside and below it. shadowShape alone decides which cells a
 * shadow covers; drawShadow and boxAndShadowAreas both ask it, so the areas reported match the
 * cells shaded.
 */
#include "boxes.h"

#include "screen.h"
#include "toolkit_state.h"

namespace dos {

namespace {

// The values follow the field order of FrameStyle, with top and bottom last, and a row's position
// is its style number.
constexpr FrameStyle kStyles[kFrameStyles] = {
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // blanks
    {0xDA, 0xBF, 0xB3, 0xB3, 0xC0, 0xD9, 0xC4, 0xC4},  // single line
    {0xC9, 0xBB, 0xBA, 0xBA, 0xC8, 0xBC, 0xCD, 0xCD},  // double line
    {0xD6, 0xB7, 0xBA, 0xBA, 0xD3, 0xBD, 0xC4, 0xC4},  // double sides, single top and bottom
    {0xD5, 0xB8, 0xB3, 0xB3, 0xD4, 0xBE, 0xCD, 0xCD},  // single sides, double top and bottom
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDF, 0xDC},  // solid blocks
    {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},  // shaded
    {0x5F, 0x5F, 0x20, 0x20, 0x5F, 0x5F, 0x5F, 0x5F},  // underscores, blank sides
    {0xD6, 0xBF, 0xBA, 0xB3, 0xC8, 0xBE, 0xC4, 0xCD},  // double left, single right
    {0xDA, 0xB7, 0xB3, 0xBA, 0xD4, 0xBC, 0xC4, 0xCD},  // single left, double right
};

constexpr std::uint8_t kShadowAttr = 0x07;
constexpr std::uint8_t kUpperHalfBlock = 0xDF;

struct ShadowShape {
  Rect strip;  // beside the box, from its second row to its last
  Rect below;  // the row under the box
  bool halfBlocks = false;
};

// For a box of 5 x 8 at row 6, column 10, shadow 2 gives a strip of 4 x 2 at row 7, column 18, and
// a row of 8 cells at row 11, column 12. The two parts never overlap, so no cell is shaded twice.
std::optional<ShadowShape> shadowShape(const Rect& b, int shadow) {
  const int stripRow = b.row + 1, stripHeight = b.height - 1, belowRow = b.row + b.height;
  switch (shadow) {
    case 1: return ShadowShape{{stripRow, b.col - 2, stripHeight, 2}, {belowRow, b.col - 2, 1, b.width}};
    case 2: return ShadowShape{{stripRow, b.col + b.width, stripHeight, 2}, {belowRow, b.col + 2, 1, b.width}};
    case 3:
    case 5: return ShadowShape{{stripRow, b.col - 1, stripHeight, 1}, {belowRow, b.col - 1, 1, b.width}, shadow == 5};
    default:
      // Cases 1 to 3 are gone by now, so this catches 0 and negative numbers; 4, 6 and above go on
      // to the right-hand shadow.
      if (shadow < 4) return std::nullopt;
      return ShadowShape{{stripRow, b.col + b.width, stripHeight, 1}, {belowRow, b.col + 1, 1, b.width}, shadow >= 6};
  }
}

void shadeArea(const Rect& area, bool halfBlocks) {
  for (int r = area.row; r < area.row + area.height; ++r) {
    for (int c = area.col; c < area.col + area.width; ++c) {
      // The old cell is needed in both modes: a plain shadow keeps its character, a half-block one
      // its background, so 0x1A becomes 0x10.
      Cell cell = screenCell(r, c);
      if (halfBlocks) {
        // Black on the cell's own background.
        cell = Cell{kUpperHalfBlock, static_cast<std::uint8_t>(cell.attr & 0xF0)};
      } else {
        cell.attr = kShadowAttr;
      }
      screenPut(r, c, cell);
    }
  }
}

// r and c count from 0 inside the box, and b supplies only the size. Meant for border cells: an
// inner one would get the right side's character.
std::uint8_t frameChar(const FrameStyle& f, int r, int c, const Rect& b) {
  const bool left = c == 0, right = c == b.width - 1;
  if (r == 0) return left ? f.topLeft : right ? f.topRight : f.top;
  if (r == b.height - 1) return left ? f.bottomLeft : right ? f.bottomRight : f.bottom;
  return left ? f.left : f.right;
}

}  // namespace

const FrameStyle& frameStyle(int style) { return kStyles[style >= 0 && style < kFrameStyles ? style : 0]; }

// The box comes first; a shadow number without a shape leaves it the only entry. The areas are not
// clipped to the screen.
std::vector<Rect> boxAndShadowAreas(const Rect& box, int shadow) {
  std::vector<Rect> areas{box};
  if (auto shape = shadowShape(box, shadow)) {
    areas.push_back(shape->strip);
    areas.push_back(shape->below);
  }
  return areas;
}

void drawShadow(const Rect& box, int shadow) {
  if (auto shape = shadowShape(box, shadow)) {
    // The strip keeps its characters in every style; half blocks are for the row below alone.
    shadeArea(shape->strip, false);
    shadeArea(shape->below, shape->halfBlocks);
  }
}

void winDrawBox(int row, int col, int height, int width, int attr, int style, int shadow, int fill) {
  const Rect box{row, col, height, width};
  const FrameStyle& f = frameStyle(style);
  // Read before the loop, because the first screenPut overwrites the corner whose attribute is
  // wanted.
  const auto colour = static_cast<std::uint8_t>(attr == 0 ? screenCell(row, col).attr : attr & 0xFF);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const bool inner = r > 0 && r < height - 1 && c > 0 && c < width - 1;
      if (!inner) {
        screenPut(row + r, col + c, Cell{frameChar(f, r, c, box), colour});
      } else if (fill != 0) {
        screenPut(row + r, col + c, Cell{' ', colour});
      }
    }
  }
  drawShadow(box, shadow);
}

}  // namespace dos
