#pragma once
// The seam between the toolkit and what shows its screen memory and delivers
// its input: the terminal, or memory for the tests.
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "key_codes.h"

namespace dos {

// One character cell: a code page 437 byte and a PC attribute.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// The left button, and the wheel (one notch a turn).
struct MouseEvent {
  enum class Action : std::uint8_t { press, release, drag, wheelUp, wheelDown };
  Action action = Action::press;
  int row = 1;  // 1-based screen cell
  int col = 1;
  bool operator==(const MouseEvent&) const = default;
};

// A key press or a left mouse button event.
struct InputEvent {
  enum class Kind : std::uint8_t { key, mouse };
  Kind kind = Kind::key;
  KeyCode key = 0;
  MouseEvent mouse;
  bool operator==(const InputEvent&) const = default;
};

// What the screen memory looks like to a back end when it shows it.
struct ScreenView {
  const std::vector<Cell>& cells;  // rows x 80, row by row
  int rows;
  int cursorRow;  // 1-based
  int cursorCol;
  bool cursorVisible;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // ptScreenRows: the rows the screen has.
  virtual int rows() const = 0;
  // Shows the view; a back end sends only what changed since the last call.
  virtual void present(const ScreenView& view) = 0;
  // Appends the input that arrives within timeout (none: wait as long as it
  // takes) to events; returns as soon as there is any. A zero timeout only
  // takes what is already there.
  virtual void waitInput(std::optional<std::chrono::milliseconds> timeout, std::vector<InputEvent>& events) = 0;
  // BIOS timer ticks, 18.2 a second, from a monotonic clock.
  virtual std::uint32_t ticks() const = 0;
};

}  // namespace dos
