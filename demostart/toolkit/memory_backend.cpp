/*
 * Plays a script of events and pauses to the toolkit and keeps a copy of the last presented
 * screen. The builder calls append steps and waitInput takes them from the front; a pause at the
 * front holds back what follows until a blocking wait moves the clock past it.
 */
#include "memory_backend.h"

namespace dos {

namespace {
constexpr int kColumns = 80;
}  // namespace

MemoryBackend::MemoryBackend(int rows) : rows_(rows), cells_(static_cast<std::size_t>(rows * kColumns)) {}

MemoryBackend& MemoryBackend::key(KeyCode code) {
  script_.emplace_back(InputEvent{InputEvent::Kind::key, code, {}});
  return *this;
}

MemoryBackend& MemoryBackend::text(std::string_view characters) {
  // Through an unsigned byte, so that 0xE1 becomes 0x00E1 and not 0xFFE1 where char is signed.
  for (char c : characters) key(static_cast<std::uint8_t>(c));
  return *this;
}

MemoryBackend& MemoryBackend::mouse(MouseEvent::Action action, int row, int col) {
  script_.emplace_back(InputEvent{InputEvent::Kind::mouse, 0, MouseEvent{action, row, col}});
  return *this;
}

MemoryBackend& MemoryBackend::click(int row, int col) {
  return mouse(MouseEvent::Action::press, row, col).mouse(MouseEvent::Action::release, row, col);
}

MemoryBackend& MemoryBackend::pause(std::uint32_t ticks) {
  script_.emplace_back(ticks);
  return *this;
}

Cell MemoryBackend::shownCell(int row, int col) const {
  // Row and column count from 1, cells from 0: (2, 1) is cell 80. An index outside the stored
  // cells makes at() throw.
  return cells_.at(static_cast<std::size_t>((row - 1) * kColumns + (col - 1)));
}

std::string MemoryBackend::shownText(int row, int col, int width) const {
  std::string text;
  for (int c = col; c < col + width; ++c) text += static_cast<char>(shownCell(row, c).ch);
  return text;
}

void MemoryBackend::present(const ScreenView& view) {
  ++presents_;
  cells_ = view.cells;
  cursorRow_ = view.cursorRow;
  cursorCol_ = view.cursorCol;
  cursorVisible_ = view.cursorVisible;
}

void MemoryBackend::waitInput(std::optional<std::chrono::milliseconds> timeout, std::vector<InputEvent>& events) {
  if (!timeout) {
    ++waits_;
    if (script_.empty()) throw ScriptEnded();
    // Waiting lets the clock run to the next input.
    while (!script_.empty() && std::holds_alternative<std::uint32_t>(script_.front())) {
      // Pauses in a row add up: 3 then 4 moves the clock by 7 in one wait.
      ticks_ += std::get<std::uint32_t>(script_.front());
      script_.pop_front();
    }
  }
  const std::size_t before = events.size();
  // Only input that is already there, as a finite timeout of this back end
  // never lets the clock run.
  while (!script_.empty() && std::holds_alternative<InputEvent>(script_.front())) {
    events.push_back(std::get<InputEvent>(script_.front()));
    script_.pop_front();
  }
  // The caller's vector may already hold events, so growth is what counts; a script ending in a
  // pause gets here with nothing added.
  if (!timeout && events.size() == before) throw ScriptEnded();
}

}  // namespace dos
