/*
 * Draws a vertical scroll bar and converts between entries and track cells, in whole numbers that
 * round down.
 */
#include "scroll_bar.h"

#include <algorithm>

#include "screen.h"
#include "toolkit_config.h"

namespace dos {

namespace {

void put(int row, int col, int ch, int attr) {
  screenPut(row, col, Cell{static_cast<std::uint8_t>(ch & 0xFF), static_cast<std::uint8_t>(attr & 0xFF)});
}

}  // namespace

int scrollTrackCells(int height) { return std::max(height - 2, 0); }

void drawVerticalScrollBar(int row, int col, int height, int position, int count) {
  const ToolkitConfig& c = toolkitConfig();
  if (height < 2) {
    // A single cell has no room for arrows and shows the thumb.
    if (height == 1) put(row, col, c.scrollVThumbChar, c.scrollArrowAttr);
    return;
  }
  put(row, col, c.scrollUpChar, c.scrollArrowAttr);
  put(row + height - 1, col, c.scrollDownChar, c.scrollArrowAttr);
  const int track = scrollTrackCells(height);
  if (track == 0) return;
  // Entry 1 maps to the first track cell and the last entry to the last: with 7 cells, entry 20 of
  // 20 gives 19 * 6 / 19 = 6. Fewer than two entries would make the divisor 0 or less.
  const int thumb = count < 2 ? 0 : (std::clamp(position, 1, count) - 1) * (track - 1) / (count - 1);
  for (int i = 0; i < track; ++i) {
    if (i == thumb) {
      put(row + 1 + i, col, c.scrollVThumbChar, c.scrollArrowAttr);
    } else {
      put(row + 1 + i, col, c.scrollTrackChar, c.scrollTrackAttr);
    }
  }
}

int scrollTrackTarget(int cell, int trackCells, int count) {
  // The divisor is at least 1, for a track of a single cell.
  const int percent = std::clamp(cell, 0, std::max(trackCells - 1, 0)) * 100 / std::max(trackCells - 1, 1);
  return std::clamp(percent * count / 100, 1, std::max(count, 1));
}

}  // namespace dos
