#include "keyboard.h"

#include <algorithm>
#include <chrono>

#include "mouse_zones.h"
#include "screen.h"
#include "toolkit_state.h"

namespace dos {

namespace {

KeyState& keyState() { return toolkit().keys; }

void queueInput(const std::vector<InputEvent>& events) {
  // Stamped on arrival, not on delivery, so a program slow to call keyWait does not stretch the
  // gap between two clicks.
  const std::uint32_t now = toolkit().backend.ticks();
  for (const InputEvent& e : events) keyState().pending.push_back(TimedInput{e, now});
}

void runIdle() {
  KeyState& k = keyState();
  if (!k.idle || k.idleRunning) return;
  // A copy, so that the routine may replace or remove itself.
  const auto routine = k.idle;
  struct Running {
    bool& flag;
    // The destructor clears the flag even when the routine throws; otherwise later rounds would
    // skip the idle routine for good.
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(k.idleRunning);
  routine();
}

std::optional<KeyCode> deliver(const TimedInput& input) {
  if (input.event.kind == InputEvent::Kind::mouse) return mouseApply(input.event.mouse, input.tick);
  MouseState& m = toolkit().mouse;
  m.lastZone = 0;
  m.doubleClick = false;
  m.wheelSteps = 0;
  return input.event.key;
}

bool waiting(const InputEvent& e, int firstZone) {
  if (e.kind == InputEvent::Kind::key) return true;
  // zoneAt gives 0 for no zone, so the floor of 1 keeps a firstZone of -1 from counting such
  // presses.
  return e.mouse.action == MouseEvent::Action::press && zoneAt(e.mouse.row, e.mouse.col) >= std::max(firstZone, 1);
}

}  // namespace

void waitForInput() {
  screenPresent();
  std::vector<InputEvent> events;
  toolkit().backend.waitInput(std::nullopt, events);
  queueInput(events);
}

KeyCode keyWait() {
  KeyState& k = keyState();
  for (;;) {
    runIdle();
    // Tested after the idle routine, whose own inputPending may already have queued input;
    // blocking then would hold that back.
    if (k.pending.empty()) waitForInput();
    while (!k.pending.empty()) {
      const TimedInput input = k.pending.front();
      k.pending.pop_front();
      if (auto key = deliver(input)) {
        k.last = *key;
        return *key;
      }
    }
  }
}

KeyCode keyLast() { return keyState().last; }

void keySetLast(KeyCode key) { keyState().last = key; }

int inputPending(int firstZone) {
  runIdle();
  std::vector<InputEvent> events;
  toolkit().backend.waitInput(std::chrono::milliseconds{0}, events);
  queueInput(events);
  const auto& pending = keyState().pending;
  return std::any_of(pending.begin(), pending.end(), [&](const TimedInput& in) { return waiting(in.event, firstZone); })
             ? -1
             : 0;
}

bool insertMode() { return keyState().insertMode; }

void setInsertMode(bool on) { keyState().insertMode = on; }

void setIdleCallback(std::function<void()> routine) { keyState().idle = std::move(routine); }

}  // namespace dos
