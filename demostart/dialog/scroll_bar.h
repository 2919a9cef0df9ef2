#pragma once
// The vertical scroll bar of list boxes, in the ToolkitConfig scroll bar
// characters and colours: an up arrow, a track with the thumb, a down arrow.

namespace dos {

// A bar of height cells from (row, col) down, its thumb showing entry
// `position` of `count` (1-based; the first track cell when count < 2).
void drawVerticalScrollBar(int row, int col, int height, int position, int count);

// The track cells of a bar of height cells (the cells between the arrows).
int scrollTrackCells(int height);

// The entry a click on track cell `cell` (0-based) of trackCells jumps to:
// the cell's place along the track in percent, times count, divided by 100,
// kept within 1 to count.
int scrollTrackTarget(int cell, int trackCells, int count);

}  // namespace dos
