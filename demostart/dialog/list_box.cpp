/*
 * Runs a scrollable list over strings that the caller owns. listBoxStep loops: it draws the rows
 * and the bar, waits for a key, and turns the key or click into a new selection through
 * entryMovedTo or pickOrScroll. Those may aim outside the list, since select clamps the result,
 * scrolls it into view and writes it to the caller's index. The top row and the last clicked entry
 * stay in the ListBox and carry over to the next step.
 */
#include "list_box.h"

#include <algorithm>
#include <optional>

#include "cell_text.h"
#include "dialog_colors.h"
#include "keyboard.h"
#include "mouse_zones.h"
#include "screen.h"
#include "scroll_bar.h"

namespace dos {

namespace {

void select(ListBox& list, int n) {
  list.selection = n;
  listClamp(list);
  if (list.index != nullptr) *list.index = list.selection;
}

int barColumn(const ListBox& list) { return list.col + list.width; }

// The scroll bar column and the zones of one step, given back on every way
// out of it.
class StepDecor {
 public:
  // The column is saved before the bar is drawn on it, so the destructor can put back what stood
  // there, such as a window frame's side.
  explicit StepDecor(const ListBox& list) : under_(screenSave(Rect{list.row, barColumn(list), list.rows, 1})) {
    add(list.row - 1, list.col, 1, list.width, keys::up);
    add(list.row + list.rows, list.col, 1, list.width, keys::down);
    if (list.rows >= 2) {
      add(list.row, barColumn(list), 1, 1, keys::up);
      add(list.row + list.rows - 1, barColumn(list), 1, 1, keys::down);
    }
    // This zone has no key of its own, so a click on it is told by its number. Nine rows give 7
    // track cells, starting one row below the up arrow; without a track the number stays 0, which
    // isClickOn rejects.
    if (scrollTrackCells(list.rows) > 0)
      trackZone_ = add(list.row + 1, barColumn(list), scrollTrackCells(list.rows), 1, 0);
  }
  ~StepDecor() {
    zoneDrop(added_);
    screenRestore(under_);
  }
  StepDecor(const StepDecor&) = delete;
  StepDecor& operator=(const StepDecor&) = delete;

  int trackZone() const { return trackZone_; }

 private:
  int add(int row, int col, int height, int width, KeyCode key) {
    const int zone = zoneAdd(row, col, height, width, key);
    if (zone != 0) ++added_;
    return zone;
  }

  ScreenArea under_;
  int added_ = 0;
  int trackZone_ = 0;
};

// A click on the list's rows; true when it completes a double click.
bool clickEntry(ListBox& list) {
  // With top 12 and the list at row 11, a click on row 14 is entry 15.
  const int entry = list.top + (mouseRow() - list.row);
  if (entry < 1 || entry > listCount(list)) return false;
  const bool twice = doubleClicked() && entry == list.lastClickEntry;
  // A double click is complete; the next click starts a new pair.
  list.lastClickEntry = twice ? 0 : entry;
  select(list, entry);
  return twice;
}

bool isClickOn(KeyCode key, int zone) { return key == 0 && zone != 0 && lastZone() == zone; }

// A click or a turn of the wheel on the list's rows; true when it completes a double click.
bool pickOrScroll(ListBox& list) {
  if (wheelSteps() == 0) return clickEntry(list);
  select(list, list.selection + wheelSteps());
  return false;
}

}  // namespace

int listCount(const ListBox& list) {
  if (list.entries == nullptr) return 0;
  const auto& e = *list.entries;
  // A first at or past the end of the vector gives a count of 0.
  std::size_t n = list.first;
  while (n < e.size() && !e[n].empty()) ++n;
  return static_cast<int>(n - std::min(n, list.first));
}

std::string_view listEntry(const ListBox& list, int n) {
  if (n < 1 || n > listCount(list)) return {};
  return (*list.entries)[list.first + static_cast<std::size_t>(n - 1)];
}

void listClamp(ListBox& list) {
  const int count = listCount(list);
  // The upper bound is at least 1 even for an empty list, because std::clamp needs its bounds in
  // order.
  list.selection = std::clamp(list.selection, 1, std::max(count, 1));
  // With 20 entries in 9 rows top is at most 12, which keeps the last page full.
  list.top = std::clamp(list.top, 1, std::max(count - list.rows + 1, 1));
  if (list.selection < list.top) list.top = list.selection;
  // Selection 10 with top 1 and 9 rows moves top to 2. Without rows there is no view to keep the
  // selection in.
  if (list.rows > 0 && list.selection >= list.top + list.rows) list.top = list.selection - list.rows + 1;
}

void listDraw(const ListBox& list, int selectedAttr) {
  const int count = listCount(list);
  for (int r = 0; r < list.rows; ++r) {
    const int n = list.top + r;
    const bool shown = n >= 1 && n <= count;
    const std::string_view entry =
        shown ? std::string_view((*list.entries)[list.first + static_cast<std::size_t>(n - 1)]) : "";
    // An empty list still has selection 1, so the row must also hold an entry to be highlighted.
    const bool selected = n == list.selection && shown;
    putText(list.row + r, list.col, fittedWithTilde(entry, list.width),
            selected ? selectedAttr : dialogColors().fieldAttr);
  }
}

namespace {

// The entry that a key, or a click on the scroll track, moves the selection
// to; nothing for any other key.
std::optional<int> entryMovedTo(const ListBox& list, KeyCode key, int trackZone) {
  if (isClickOn(key, trackZone)) {
    return scrollTrackTarget(mouseRow() - list.row - 1, scrollTrackCells(list.rows), listCount(list));
  }
  switch (key) {
    case keys::up: return list.selection - 1;
    case keys::down: return list.selection + 1;
    case keys::home: return 1;
    case keys::end: return listCount(list);
    // With 9 rows, PgUp from entry 5 gives -4, which select turns into 1.
    case keys::pageUp: return list.selection - list.rows;
    case keys::pageDown: return list.selection + list.rows;
    default: return std::nullopt;
  }
}

}  // namespace

KeyCode listBoxStep(ListBox& list, bool enteredByClick) {
  listClamp(list);
  const int start = list.selection;
  KeyCode end = 0;
  {
    StepDecor decor(list);
    // The entering click was already waited for, so 0 stands in for its key and lastZone tells
    // whether it hit the list. This has to come before the first keyWait below.
    bool doubleClick = enteredByClick && isClickOn(0, list.zone) && pickOrScroll(list);
    while (!doubleClick) {
      listDraw(list, dialogColors().listSelectAttr);
      drawVerticalScrollBar(list.row, barColumn(list), list.rows, list.selection, listCount(list));
      const KeyCode key = keyWait();
      if (const std::optional<int> entry = entryMovedTo(list, key, decor.trackZone())) {
        select(list, *entry);
      } else if (isClickOn(key, list.zone)) {
        doubleClick = pickOrScroll(list);
      } else {
        // The old top is not kept, so after Esc the view moves just as far as showing the start
        // entry takes.
        if (key == keys::esc) select(list, start);
        end = key;
        break;
      }
    }
    if (doubleClick) {
      end = keys::enter;
      // keyLast() then agrees with the returned key.
      keySetLast(keys::enter);
    }
  }
  // The listClamp at the start does not write index, so this stores the selection even when no key
  // moved it.
  select(list, list.selection);
  listDraw(list, dialogColors().menuAttr6);
  return end;
}

}  // namespace dos
