#pragma once
// PC key codes: scan code x 256 + character byte, as the keyboard BIOS gives them.
#include <cstdint>

namespace dos {

using KeyCode = std::uint16_t;

namespace keys {
inline constexpr KeyCode esc = 0x011B;
inline constexpr KeyCode enter = 0x1C0D;
inline constexpr KeyCode tab = 0x0F09;
inline constexpr KeyCode shiftTab = 0x0F00;
inline constexpr KeyCode backspace = 0x0E08;
inline constexpr KeyCode up = 0x4800;
inline constexpr KeyCode down = 0x5000;
inline constexpr KeyCode left = 0x4B00;
inline constexpr KeyCode right = 0x4D00;
inline constexpr KeyCode home = 0x4700;
inline constexpr KeyCode end = 0x4F00;
inline constexpr KeyCode pageUp = 0x4900;
inline constexpr KeyCode pageDown = 0x5100;
inline constexpr KeyCode insert = 0x5200;
inline constexpr KeyCode del = 0x5300;
inline constexpr KeyCode ctrlLeft = 0x7300;
inline constexpr KeyCode ctrlRight = 0x7400;
inline constexpr KeyCode ctrlY = 0x2C19;
}  // namespace keys

// The scan code that Alt with a letter, digit or "ß" (0xE1) delivers on the
// standard PC keyboard (either letter case), 0 for any other byte; the key
// code is that scan code x 256 with character byte 0.
std::uint8_t altScanCode(unsigned char character);
KeyCode altKey(unsigned char character);

}  // namespace dos
