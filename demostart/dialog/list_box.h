#pragma once
// A list box over the caller's texts: drawing, and the step in which the
// user works in it with keys, clicks, double clicks and its scroll bar.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "key_codes.h"

namespace dos {

struct ListBox {
  int row = 1;  // screen cell of the first visible row
  int col = 1;
  int width = 0;
  int rows = 0;
  // Entry n (1-based) is (*entries)[first + n - 1]; the list ends before
  // the first empty text.
  const std::vector<std::string>* entries = nullptr;
  std::size_t first = 0;
  int* index = nullptr;  // when set, follows every change of the selection
  int selection = 1;
  int top = 1;             // the entry on the first visible row
  int zone = 0;            // the mouse zone over the visible rows, whose clicks pick entries
  int lastClickEntry = 0;  // the entry the last click picked, for double clicks
};

int listCount(const ListBox& list);
std::string_view listEntry(const ListBox& list, int n);

// The selection into 1 to the entry count (1 for an empty list), and top so
// that the selection is in view.
void listClamp(ListBox& list);

// The visible rows: entries in fieldAttr, the selected one in selectedAttr;
// an entry wider than the list shows its first characters and "~".
void listDraw(const ListBox& list, int selectedAttr);

// Works in the list until a key ends it, and returns that key: Up, Down,
// Home, End, PgUp and PgDn move the selection, Esc puts back the selection
// of the start, any other key ends with the selection as it is. A click on
// an entry picks it and a second one on the same entry within
// doubleClickTicks ends the step as Enter; a turn of the wheel over the
// entries moves the selection as three Up or Down keys do; the rows just above and below
// act as Up and Down; the scroll bar right of the list takes clicks on its
// arrows and track. enteredByClick: the click that made the list current
// counts as a click on it. At the end the list shows its selection in
// colour value 18 and the scroll bar and the step's zones are gone.
KeyCode listBoxStep(ListBox& list, bool enteredByClick);

}  // namespace dos
