#pragma once
// A back end in memory for tests: it keeps what was presented last, and
// hands out scripted keys, mouse events and clock steps.
#include <deque>
#include <stdexcept>
#include <string>
#include <variant>

#include "backend.h"

namespace dos {

// What waitInput throws when it would wait for input the script does not
// have: the test ends instead of hanging.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("waiting for input after the end of the script") {}
};

class MemoryBackend : public Backend {
 public:
  explicit MemoryBackend(int rows = 25);

  // The script, in order. Input that follows other input without a pause
  // arrives in the same waitInput call.
  MemoryBackend& key(KeyCode code);
  MemoryBackend& text(std::string_view characters);  // plain characters, scan code 0
  MemoryBackend& mouse(MouseEvent::Action action, int row, int col);
  MemoryBackend& click(int row, int col);  // press and release
  // The clock moves on by ticks before the input that follows arrives.
  MemoryBackend& pause(std::uint32_t ticks);
  bool scriptEnded() const { return script_.empty(); }

  // What the last present showed.
  int presents() const { return presents_; }
  Cell shownCell(int row, int col) const;
  std::string shownText(int row, int col, int width) const;
  int shownCursorRow() const { return cursorRow_; }
  int shownCursorCol() const { return cursorCol_; }
  bool shownCursorVisible() const { return cursorVisible_; }
  // Blocking waits so far.
  int waits() const { return waits_; }

  int rows() const override { return rows_; }
  void present(const ScreenView& view) override;
  void waitInput(std::optional<std::chrono::milliseconds> timeout, std::vector<InputEvent>& events) override;
  std::uint32_t ticks() const override { return ticks_; }

 private:
  using Step = std::variant<InputEvent, std::uint32_t>;
  int rows_;
  std::deque<Step> script_;
  std::uint32_t ticks_ = 0;
  int presents_ = 0;
  int waits_ = 0;
  std::vector<Cell> cells_;
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  bool cursorVisible_ = false;
};

}  // namespace dos
