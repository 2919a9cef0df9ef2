/*
 * Checks the glyph table against its reverse lookup, with decodeUtf8 in between, and upper-casing
 * on ASCII and code page bytes.
 */
#include "cp437.h"

#include <gtest/gtest.h>

#include "utf8.h"

namespace dos {
namespace {

TEST(Cp437FromUnicode, GivesBackEveryByteOfTheUpperHalfAndNothingForOtherCharacters) {
  for (int byte = 0x80; byte < 256; ++byte) {
    const std::string_view glyph = cp437ToUtf8(static_cast<unsigned char>(byte));
    EXPECT_EQ(cp437FromUnicode(*decodeUtf8(glyph).codePoint), byte) << byte;
  }
  // U+0080 is the first code point that goes through the search, and no glyph has it.
  const std::pair<char32_t, int> cases[] = {
      {U'A', 'A'},  {0x01, 0x01}, {0x7F, 0x7F}, {U'é', 0x82}, {U'É', 0x90}, {U'ß', 0xE1}, {U'ÿ', 0x98},
      {0xA0, 0xFF}, {U'■', 0xFE}, {U'☺', -1},   {U'€', -1},   {U'日', -1},  {0x80, -1},   {0x10FFFF, -1},
  };
  for (const auto& [codePoint, byte] : cases) {
    EXPECT_EQ(cp437FromUnicode(codePoint), byte) << static_cast<std::uint32_t>(codePoint);
  }
}

TEST(DosUpperCase, RaisesAsciiAndTheSevenAccentedLetters) {
  EXPECT_EQ(dosUpperCase("c:\\doom\\demo1.lmp"), "C:\\DOOM\\DEMO1.LMP");
  EXPECT_EQ(dosUpperCase("\x84\x94\x81\x82\xA4\x86\x87"), "\x8E\x99\x9A\x90\xA5\x8F\x80");
  // \xE1 (ß) and \x91 (æ) stay as they are.
  EXPECT_EQ(dosUpperCase("\xE1\x91*?z"), "\xE1\x91*?Z");
}

}  // namespace
}  // namespace dos
