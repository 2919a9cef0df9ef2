// The dialog engine on the memory back end fed arbitrary key, click and drag
// streams, with the program changing enable states, focus and list contents
// between the steps as the launcher does: every step returns an item of
// the dialog, selections stay in their lists, and dlgClose gives back the
// screen as it was.
//
// Input: a looks byte (frame style, raised buttons, the dialog's row), then
// three bytes an event: what, and two values (a key from a table or a key
// code, a screen cell, a pause). The program's changes take the input's
// bytes from the end backwards. Once the script is used up, the back end
// answers Esc to every wait, as the terminal's does when the terminal is
// gone, and the run ends at the first step that ends on Esc, as the
// launcher's does.
#include <algorithm>
#include <string>
#include <vector>

#include "boxes.h"
#include "dialog.h"
#include "dialog_colors.h"
#include "dialog_keys.h"
#include "dialog_settings.h"
#include "dialog_state.h"
#include "fuzz_check.h"
#include "key_codes.h"
#include "keyboard.h"
#include "memory_backend.h"
#include "mouse_zones.h"
#include "screen.h"
#include "toolkit.h"
#include "windows.h"

namespace {

using fuzzing::check;
using Mouse = dos::MouseEvent::Action;
namespace keys = dos::keys;

constexpr int kItems = 5;
// Esc closes what is open at once: a pop-up list, then the dialog's step.
constexpr int kEscapesToEnd = 16;

class ScriptThenEscape : public dos::MemoryBackend {
 public:
  void waitInput(std::optional<std::chrono::milliseconds> timeout, std::vector<dos::InputEvent>& events) override {
    if (!scriptEnded()) {
      MemoryBackend::waitInput(timeout, events);
      return;
    }
    check(++escapes_ <= kEscapesToEnd, "Esc ends the dialog's work");
    events.push_back(dos::InputEvent{dos::InputEvent::Kind::key, keys::esc, {}});
  }

 private:
  int escapes_ = 0;
};

std::vector<std::string> numbered(const std::string& stem, int count) {
  std::vector<std::string> list{""};
  for (int i = 1; i <= count; ++i) list.push_back(stem + std::to_string(i));
  list.emplace_back();
  return list;
}

// Bytes from the end of the input backwards, round and round.
class ChangeSource {
 public:
  ChangeSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int next() { return size_ == 0 ? 0 : data_[size_ - 1 - (at_++ % size_)]; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct Dialog {
  std::string name = "C:\\DOOM\\*.LMP";
  std::string history = std::string("C:\\A\\*.LMP") + std::string(55, ' ') + "C:\\B\\" + std::string(60, ' ');
  std::vector<std::string> files = numbered("DEMO", 20);
  std::vector<std::string> dirs = numbered("DIR", 3);
  std::vector<std::string> choices{"red", "green", "blue", "cyan"};
  int fileSelection = 1;
  int dirSelection = 1;
  int choice = 1;
  // Where the window is: the engine moves these when it is dragged.
  std::int16_t top = 0;
  std::int16_t left = 5;

  // The launcher's file dialog, and a pop-up list.
  void open(std::int16_t row) {
    top = row;
    dos::dlgCreate(top, left, 18, 54, " DEMO-START ", 1);
    // The list frames inside the window, wherever it is.
    dos::winDrawBox(top + 5, left + 2, 11, 16, 0x73, 1, 0, 0);
    dos::winDrawBox(top + 5, left + 19, 11, 16, 0x73, 1, 0, 0);
    dos::dlgAddField(2, 3, "Datei^name", 3, 3, 65, name, history);
    dos::dlgAddList(5, 3, "^Dateien", 6, 3, 14, files, 1, fileSelection, 0);
    dos::dlgAddList(5, 20, "^Verzeichnisse", 6, 20, 14, dirs, 1, dirSelection, 0);
    dos::dlgAddButton(6, 38, "  ^Ok  ");
    check(dos::dlgAddList(14, 38, "^Pick", 15, 38, 10, choices, 0, choice, 1) == kItems, "every item is added");
  }

  void checkSelections() const {
    const auto inside = [](int index, const std::vector<std::string>& list, std::size_t first) {
      const auto begin = list.begin() + static_cast<std::ptrdiff_t>(first);
      const auto count = std::find_if(begin, list.end(), [](const std::string& e) { return e.empty(); }) - begin;
      return index >= 1 && index <= std::max<std::ptrdiff_t>(count, 1);
    };
    check(inside(fileSelection, files, 1), "the file selection is in its list");
    check(inside(dirSelection, dirs, 1), "the folder selection is in its list");
    check(inside(choice, choices, 0), "the pop-up selection is in its list");
    check(name.size() <= 65, "the field keeps its length");
  }

  void change(ChangeSource& source) {
    const int what = source.next();
    const int value = source.next();
    switch (what % 16) {
      case 0: dos::dlgEnable(1 + value % kItems, value / kItems % 3); break;
      case 1: dos::dlgFocus(value % (kItems + 2)); break;
      case 2: {
        // A rescan: a fresh list of another length, "(keine)" for none.
        const int count = value % 31;
        files = count == 0 ? std::vector<std::string>{"", "(keine)", ""} : numbered("F", count);
        break;
      }
      case 3: dos::dlgRedraw(); break;
      default: break;
    }
  }
};

// Turns the input after the looks byte into the back end's script; returns
// how many events it holds.
std::size_t script(dos::MemoryBackend& backend, const std::uint8_t* data, std::size_t size) {
  std::size_t events = 0;
  for (std::size_t i = 0; i + 3 <= size; i += 3, ++events) {
    const int what = data[i], a = data[i + 1], b = data[i + 2];
    const int row = 1 + a % 25, col = 1 + b % 80;
    if ((what & 0x80) != 0) backend.pause(static_cast<std::uint32_t>(what >> 4 & 7));
    switch (what % 8) {
      case 0:
      case 1:
      case 2: backend.key(dos::dialogKeys()[static_cast<std::size_t>(a) % dos::dialogKeys().size()]); break;
      case 3: backend.key(static_cast<dos::KeyCode>(a | b << 8)); break;
      case 4: backend.click(row, col); break;
      case 5: backend.mouse(Mouse::press, row, col); break;
      case 6: backend.mouse(Mouse::drag, row, col); break;
      default: backend.mouse(Mouse::release, row, col); break;
    }
  }
  return events;
}

void patternScreen() {
  for (int r = 1; r <= dos::ptScreenRows(); ++r) {
    for (int c = 1; c <= dos::kScreenColumns; ++c) {
      dos::screenPut(
          r, c,
          dos::Cell{static_cast<std::uint8_t>('a' + (r * 7 + c) % 26), static_cast<std::uint8_t>(0x10 + (r + c) % 7)});
    }
  }
}

void setUpLooks(std::uint8_t looks) {
  dos::ColorSchemes schemes;
  schemes.load(4, dos::dialogColors());
  dos::dialogColors().windowAttr = 0x7F;
  dos::dialogColors().editAttr = 0x4F;
  dos::dialogColors().textAttr = 0x1E;
  dos::dialogColors().listSelectAttr = 0x4F;
  dos::dialogColors().fieldAttr = 0x1E;
  dos::dialogColors().dialogFrameStyle = static_cast<std::int16_t>(looks % 3);
  dos::dialogColors().button3D = looks / 3 % 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  ScriptThenEscape backend;
  dos::toolkitStart(backend);
  setUpLooks(data[0]);
  patternScreen();
  dos::winInit();
  const std::vector<dos::Cell> before = dos::screenCells();

  Dialog dialog;
  dialog.open(static_cast<std::int16_t>(data[0] / 6 % 8));
  const std::size_t events = script(backend, data + 1, size - 1);
  ChangeSource changes(data, size);
  // A step that waits takes input; the others only move the focus.
  for (std::size_t steps = 0;; ++steps) {
    check(steps <= 4 * events + kEscapesToEnd, "the steps use up the script");
    const int item = dos::dlgRun();
    check(item >= 0 && item <= kItems, "a step returns an item of the dialog");
    dialog.checkSelections();
    if (backend.scriptEnded() && dos::keyLast() == keys::esc) break;
    dialog.change(changes);
  }
  dialog.checkSelections();
  dos::dlgClose();
  check(dos::openDialogs() == 0, "the dialog is closed");
  check(dos::screenCells() == before, "closing gives the screen back");
  check(dos::zoneCount() == 0, "no mouse zone is left");
  check(dos::winCount() == 0, "no window is left");
  dos::toolkitStop();
  return 0;
}
