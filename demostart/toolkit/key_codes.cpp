#include "key_codes.h"

#include <string_view>

namespace dos {

std::uint8_t altScanCode(unsigned char character) {
  // Scan codes of A..Z in alphabetical order.
  static constexpr std::uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (character >= 'a' && character <= 'z') character = static_cast<unsigned char>(character - 'a' + 'A');
  if (character >= 'A' && character <= 'Z') return kLetters[character - 'A'];
  // The top row: 1..9 are 0x78..0x80 with Alt, 0 is 0x81, ß is 0x82.
  if (character >= '1' && character <= '9') return static_cast<std::uint8_t>(0x78 + (character - '1'));
  if (character == '0') return 0x81;
  if (character == 0xE1) return 0x82;
  return 0;
}

KeyCode altKey(unsigned char character) { return static_cast<KeyCode>(altScanCode(character) << 8); }

}  // namespace dos
