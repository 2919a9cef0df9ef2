/*
 * Runs a list box step inside a temporary window. windowBox finds a place for the frame,
 * PopUpWindow closes the window on every way out, and the step works on a copy of the list, from
 * which selection and top are copied back.
 */
#include "pop_up_list.h"

#include <algorithm>

#include "mouse_zones.h"
#include "screen.h"
#include "windows.h"

namespace dos {

namespace {

constexpr int kSingleLine = 1;

class PopUpWindow {
 public:
  PopUpWindow(const Rect& box, int attr)
      : open_(winOpen(box.row, box.col, box.height, box.width, attr, kSingleLine, 0) != 0) {}
  ~PopUpWindow() {
    if (open_) winClose();
  }
  PopUpWindow(const PopUpWindow&) = delete;
  PopUpWindow& operator=(const PopUpWindow&) = delete;
  bool open() const { return open_; }

 private:
  bool open_;
};

Rect windowBox(int row, int col, const ListBox& list) {
  Rect box{row + 1, col - 1, list.rows + 2, list.width + 2};
  // On 25 screen rows, a control at row 20 with 9 list rows would need rows 21 to 31, so the box
  // takes 9 to 19.
  if (box.row + box.height - 1 > ptScreenRows()) box.row = row - box.height;
  box.row = std::max(box.row, 1);
  box.col = std::clamp(box.col, 1, std::max(kScreenColumns - box.width + 1, 1));
  return box;
}

}  // namespace

KeyCode popUpListStep(int row, int col, ListBox& list, int attr) {
  const Rect box = windowBox(row, col, list);
  PopUpWindow window(box, attr);
  // Without a window no step runs, and list stays as it was.
  if (!window.open()) return 0;
  ListBox shown = list;
  shown.row = box.row + 1;
  shown.col = box.col + 1;
  // winClose drops this zone with the window.
  shown.zone = zoneAdd(shown.row, shown.col, shown.rows, shown.width, 0);
  const KeyCode end = listBoxStep(shown, false);
  list.selection = shown.selection;
  list.top = shown.top;
  return end;
}

}  // namespace dos
