/*
 * Gives input events readable text in test failures; GoogleTest finds PrintTo by
 * argument-dependent lookup, so it must stay in InputEvent's namespace.
 */
#pragma once
// For the tests: input events as GoogleTest prints them.
#include <cstdio>
#include <ostream>

#include "backend.h"

namespace dos {

inline void PrintTo(const InputEvent& event, std::ostream* os) {
  // Indexed by the action's numeric value, so the order must match that enum.
  static constexpr const char* kActions[] = {"press", "release", "drag", "wheel up", "wheel down"};
  char text[48];
  if (event.kind == InputEvent::Kind::key) {
    std::snprintf(text, sizeof text, "key %04X", event.key);
  } else {
    std::snprintf(text, sizeof text, "mouse %s %d,%d", kActions[static_cast<int>(event.mouse.action)], event.mouse.row,
                  event.mouse.col);
  }
  *os << text;
}

inline InputEvent keyEvent(KeyCode code) { return InputEvent{InputEvent::Kind::key, code, {}}; }

}  // namespace dos
