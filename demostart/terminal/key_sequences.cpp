/*
 * Turns the pieces of an escape sequence that the input decoder has taken apart into PC key codes.
 * The final byte, or the number before "~", picks a row of a constant table, and the modifier
 * picks one of its four codes. Each form of sequence has its own entry point, because the same
 * final byte can mean different keys after ESC [, ESC O and ESC [ [. An empty result means that no
 * key matches; the decoder then still consumes the bytes but reports no event.
 */
#include "key_sequences.h"

#include <array>

namespace dos {
namespace {

// A key's codes alone and with Shift, Ctrl and Alt, as the enhanced PC
// keyboard gives them (the grey cursor block delivers the keypad's codes).
struct ModifiedKey {
  KeyCode plain;
  KeyCode shift;
  KeyCode ctrl;
  KeyCode alt;
};

// Shift repeats the plain code throughout the cursor block, so "ESC [ 1 ; 2 A" still gives Up,
// 0x4800, rather than nothing.
constexpr ModifiedKey kUp{keys::up, keys::up, 0x8D00, 0x9800};
constexpr ModifiedKey kDown{keys::down, keys::down, 0x9100, 0xA000};
constexpr ModifiedKey kLeft{keys::left, keys::left, keys::ctrlLeft, 0x9B00};
constexpr ModifiedKey kRight{keys::right, keys::right, keys::ctrlRight, 0x9D00};
constexpr ModifiedKey kHome{keys::home, keys::home, 0x7700, 0x9700};
constexpr ModifiedKey kEnd{keys::end, keys::end, 0x7500, 0x9F00};
constexpr ModifiedKey kPageUp{keys::pageUp, keys::pageUp, 0x8400, 0x9900};
constexpr ModifiedKey kPageDown{keys::pageDown, keys::pageDown, 0x7600, 0xA100};
constexpr ModifiedKey kInsert{keys::insert, keys::insert, 0x9200, 0xA200};
constexpr ModifiedKey kDelete{keys::del, keys::del, 0x9300, 0xA300};

// Indexed by the F number minus 1. The codes of F11 and F12 do not continue those of F10, so they
// cannot be computed from F1.
constexpr std::array<ModifiedKey, 12> kFunctionKeys = {{
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},
    {0x3D00, 0x5600, 0x6000, 0x6A00},
    {0x3E00, 0x5700, 0x6100, 0x6B00},
    {0x3F00, 0x5800, 0x6200, 0x6C00},
    {0x4000, 0x5900, 0x6300, 0x6D00},
    {0x4100, 0x5A00, 0x6400, 0x6E00},
    {0x4200, 0x5B00, 0x6500, 0x6F00},
    {0x4300, 0x5C00, 0x6600, 0x7000},
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
}};

// xterm's modifier parameter is 1 plus the bits Shift 1, Alt 2, Ctrl 4, Meta 8.
KeyCode withModifier(const ModifiedKey& key, int modifier) {
  const int bits = modifier - 1;
  // A key has one code per modifier, so combinations need a ranking: Ctrl, then Alt or Meta, then
  // Shift. Modifier 6 is bits 5, Shift and Ctrl, and gives the Ctrl code; modifier 4 is bits 3,
  // Shift and Alt, and gives the Alt code.
  if ((bits & 4) != 0) return key.ctrl;
  if ((bits & (2 | 8)) != 0) return key.alt;
  if ((bits & 1) != 0) return key.shift;
  return key.plain;
}

// The rxvt branches of csiKey and ss3Key dereference the result for 'A' to 'D' without a null
// test, so these four must stay.
const ModifiedKey* cursorKey(char final) {
  switch (final) {
    case 'A': return &kUp;
    case 'B': return &kDown;
    case 'C': return &kRight;
    case 'D': return &kLeft;
    case 'H': return &kHome;
    case 'F': return &kEnd;
    default: return nullptr;
  }
}

const ModifiedKey* firstFourFunctionKeys(char final) {
  if (final >= 'P' && final <= 'S') return &kFunctionKeys[static_cast<std::size_t>(final - 'P')];
  return nullptr;
}

// ESC [ number ~ : the editing block in every terminal's form, and F1 to F12.
const ModifiedKey* tildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return &kHome;
    case 2: return &kInsert;
    case 3: return &kDelete;
    case 4:
    case 8: return &kEnd;
    case 5: return &kPageUp;
    case 6: return &kPageDown;
    default: break;
  }
  // The numbering skips 16 and 22, so each run has its own offset: 15 - 11 is index 4 (F5), 17 -
  // 12 is 5 (F6), 23 - 13 is 10 (F11).
  if (number >= 11 && number <= 15) return &kFunctionKeys[static_cast<std::size_t>(number - 11)];
  if (number >= 17 && number <= 21) return &kFunctionKeys[static_cast<std::size_t>(number - 12)];
  if (number == 23 || number == 24) return &kFunctionKeys[static_cast<std::size_t>(number - 13)];
  return nullptr;
}

// Application keypad with NumLock: the digit keys' scan codes with their characters.
std::optional<KeyCode> keypadKey(char final) {
  switch (final) {
    case 'M': return keys::enter;
    // Scan code in the high byte, character in the low one: 0x5230 is Insert's 0x52 with '0'.
    case 'p': return 0x5230;
    case 'q': return 0x4F31;
    case 'r': return 0x5032;
    case 's': return 0x5133;
    case 't': return 0x4B34;
    case 'u': return 0x4C35;
    case 'v': return 0x4D36;
    case 'w': return 0x4737;
    case 'x': return 0x4838;
    case 'y': return 0x4939;
    case 'n': return 0x532E;
    case 'j': return 0x372A;
    case 'k': return 0x4E2B;
    case 'm': return 0x4A2D;
    case 'o': return 0x352F;
    case 'X': return 0x0D3D;
    default: return std::nullopt;
  }
}

}  // namespace

// The number must be from 1 to 12, as it is not checked here.
KeyCode functionKey(int number) { return kFunctionKeys[static_cast<std::size_t>(number - 1)].plain; }

std::optional<KeyCode> csiKey(int number, int modifier, char final) {
  if (const ModifiedKey* key = cursorKey(final)) return withModifier(*key, modifier);
  if (const ModifiedKey* key = firstFourFunctionKeys(final)) return withModifier(*key, modifier);
  if (final == '~') {
    if (const ModifiedKey* key = tildeKey(number)) return withModifier(*key, modifier);
    return std::nullopt;
  }
  // Shift is already part of this sequence, so the modifier is not consulted.
  if (final == 'Z') return keys::shiftTab;
  // rxvt's Shift+cursor keys.
  if (final >= 'a' && final <= 'd') return cursorKey(static_cast<char>(final - 'a' + 'A'))->shift;
  return std::nullopt;
}

std::optional<KeyCode> ss3Key(char final) {
  if (const ModifiedKey* key = cursorKey(final)) return key->plain;
  if (const ModifiedKey* key = firstFourFunctionKeys(final)) return key->plain;
  // rxvt's Ctrl+cursor keys.
  if (final >= 'a' && final <= 'd') return cursorKey(static_cast<char>(final - 'a' + 'A'))->ctrl;
  return keypadKey(final);
}

std::optional<KeyCode> linuxConsoleKey(char final) {
  // 'E' is index 4, F5; the later function keys have no form here and arrive through tildeKey.
  if (final >= 'A' && final <= 'E') return kFunctionKeys[static_cast<std::size_t>(final - 'A')].plain;
  return std::nullopt;
}

}  // namespace dos
