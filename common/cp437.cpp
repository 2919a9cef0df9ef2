/*
 * Converts between code page 437 bytes, UTF-8 glyphs and Unicode code points, and raises DOS names
 * to upper case. One table of 256 glyphs serves both directions: cp437ToUtf8 indexes it, and
 * cp437FromUnicode searches a sorted copy of its upper half, made on the first call. Upper-casing
 * works on the bytes alone and does not use the table.
 */
#include "cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "utf8.h"

namespace dos {
namespace {

// Index 0 is a string of one NUL byte; callers that show it map it to a blank.
// Sixteen bytes a row, as code page charts show them; not reflowed.
// clang-format off
constexpr std::array<std::string_view, 256> kGlyphs = {
    "\0", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
};
// clang-format on

}  // namespace

std::string_view cp437ToUtf8(unsigned char byte) {
  // A string_view made from the plain literal "\0" stops at the NUL and is empty, so the one-byte
  // view is built here with its length.
  if (byte == 0) return std::string_view("\0", 1);
  return kGlyphs[byte];
}

int cp437FromUnicode(char32_t codePoint) {
  // Lower code points stand for themselves, controls included: U+0001 gives byte 1, while ☺, the
  // glyph shown for byte 1, gives -1.
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  // The upper half by code point, for a binary search.
  static const auto kUpperHalf = [] {
    std::array<std::pair<char32_t, unsigned char>, 128> table{};
    for (std::size_t byte = 0x80; byte < 256; ++byte) {
      table[byte - 0x80] = {*decodeUtf8(kGlyphs[byte]).codePoint, static_cast<unsigned char>(byte)};
    }
    std::sort(table.begin(), table.end());
    return table;
  }();
  // Pairs compare by code point first, and 0 is the smallest byte, so the search lands on the code
  // point's own entry: for é, {0xE9, 0} sorts just before {0xE9, 0x82}.
  const auto found =
      std::lower_bound(kUpperHalf.begin(), kUpperHalf.end(), std::pair{codePoint, static_cast<unsigned char>(0)});
  if (found == kUpperHalf.end() || found->first != codePoint) return -1;
  return found->second;
}

// One byte gives one byte, so a name keeps its length, and sameDosName can compare sizes first. No
// result is itself raised again, so applying it twice changes nothing.
unsigned char cp437Upper(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<unsigned char>(byte - 'a' + 'A');
  switch (byte) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0xA4: return 0xA5;  // ñ
    case 0x86: return 0x8F;  // å
    case 0x87: return 0x80;  // ç
    default: return byte;
  }
}

std::string dosUpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(cp437Upper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace dos
