#pragma once
// The colour order of a terminal against the PC's.
#include <array>
#include <cstddef>

namespace dos {

// The terminal's colour number (0-15) of a PC colour number: the PC orders
// blue, green, red; the terminal red, green, blue.
constexpr int terminalColour(int pcColour) {
  constexpr std::array<int, 8> kOrder = {0, 4, 2, 6, 1, 5, 3, 7};
  return kOrder[static_cast<std::size_t>(pcColour & 7)] + (pcColour & 8);
}

}  // namespace dos
