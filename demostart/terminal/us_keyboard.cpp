#include "us_keyboard.h"

#include <array>

namespace dos {
namespace {

// Scan codes of the US keyboard's keys that are not letters, by the
// character they give unshifted and shifted.
struct PunctuationKey {
  char plain;
  char shifted;
  std::uint8_t scan;
};

constexpr std::array<PunctuationKey, 21> kPunctuation = {{
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05},  {'5', '%', 0x06}, {'6', '^', 0x07},
    {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},  {'-', '_', 0x0C}, {'=', '+', 0x0D},
    {'[', '{', 0x1A}, {']', '}', 0x1B}, {';', ':', 0x27}, {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B},
    {',', '<', 0x33}, {'.', '>', 0x34}, {'/', '?', 0x35},
}};

KeyCode withScan(std::uint8_t scan, unsigned char byte) { return static_cast<KeyCode>(scan << 8 | byte); }

std::uint8_t printableScan(unsigned char byte) {
  if (byte == ' ') return 0x39;
  // Alt+letter reports the letter key's own scan code.
  if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) return altScanCode(byte);
  for (const PunctuationKey& key : kPunctuation) {
    if (byte == static_cast<unsigned char>(key.plain) || byte == static_cast<unsigned char>(key.shifted)) {
      return key.scan;
    }
  }
  return 0;
}

// Ctrl with the keys that give the control bytes outside Ctrl+A..Ctrl+Z.
KeyCode controlKey(unsigned char byte) {
  switch (byte) {
    case 0x00: return 0x0300;  // Ctrl+2 (Ctrl+Space and Ctrl+@ on a terminal)
    case 0x08: return keys::backspace;
    case 0x09: return keys::tab;
    case 0x0D: return keys::enter;
    case 0x1B: return keys::esc;
    case 0x1C: return withScan(0x2B, byte);  // Ctrl+Backslash
    case 0x1D: return withScan(0x1B, byte);  // Ctrl+]
    case 0x1E: return withScan(0x07, byte);  // Ctrl+6
    case 0x1F:
      return withScan(0x0C, byte);  // Ctrl+-
    // The dialog engine knows Ctrl+Y by the code of the German layout, whose
    // Y sits where the US layout has Z.
    case 0x19: return keys::ctrlY;
    default: return withScan(altScanCode(static_cast<unsigned char>(byte + 'A' - 1)), byte);
  }
}

}  // namespace

KeyCode usKeyForByte(unsigned char byte) {
  if (byte < 0x20) return controlKey(byte);
  // Terminals send DEL for the Backspace key.
  if (byte == 0x7F) return keys::backspace;
  if (byte < 0x7F) return withScan(printableScan(byte), byte);
  return 0;
}

}  // namespace dos
