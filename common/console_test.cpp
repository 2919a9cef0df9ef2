/*
 * Checks, byte for byte, what a Console sends to a descriptor in UTF-8, plain, terminal and colour
 * modes. Most tests go through render, which draws on a fresh console and returns the bytes that
 * arrived; show narrows this to a single write of one text. Draw functions are plain function
 * pointers, so they reach their data through static or namespace variables instead of captures.
 * The cursor and failure tests hold their own Console, because they ask about its state between
 * calls.
 */
#include "console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "test_support.h"

namespace dos {
namespace {

// Everything a Console wrote.
std::string render(ConsoleMode mode, void (*draw)(Console&)) {
  // The console is destroyed before the callback returns, so the closing colour reset is part of
  // the result, though no draw function calls flush or finish.
  return testing_support::writtenTo([&](int fd) {
    Console console(fd, mode);
    draw(console);
  });
}

// Only a view: the text given to show has to stay alive until render returns.
std::string_view input;

std::string show(ConsoleMode mode, std::string_view text) {
  input = text;
  return render(mode, [](Console& c) { c.write(input); });
}

TEST(Console, ShowsCodePage437AsUtf8AndKeepsOnlyLineControls) {
  const ConsoleMode utf8{true, false, false};
  EXPECT_EQ(show(utf8, "plain text"), "plain text");
  // The literals are split because a hex escape takes in every hex digit after it: "\x9Abrigens"
  // would read the b as part of the escape.
  EXPECT_EQ(show(utf8,
                 "\x9A"
                 "brigens Au\xE1"
                 "er"),
            "Übrigens Außer");
  EXPECT_EQ(show(utf8, "\x1B[2J"), "←[2J");
  EXPECT_EQ(show(utf8, std::string_view("a\0b", 3)), "a b");
  EXPECT_EQ(show(utf8, "\x01\x10\x7F\xB1\xDA"), "☺►⌂▒┌");
  // Tab, CR and LF have glyphs in the code page table (○, ♪ and ◙) but go out as controls, so the
  // line layout survives.
  EXPECT_EQ(show(utf8, "tab\tcr\rlf\n"), "tab\tcr\rlf\n");
}

TEST(Console, ShowsEveryOtherByteAsQuestionMarkWithoutUtf8) {
  const ConsoleMode ascii{false, false, false};
  EXPECT_EQ(show(ascii,
                 "\x9A"
                 "ber\x1B[0m\x7F\t!\n"),
            "?ber?[0m?\t!\n");
}

TEST(Console, FindsABadByteAtEveryPositionOfALongText) {
  const ConsoleMode ascii{false, false, false};
  // 0x1F and 0x7F lie just outside the range from blank to "~" that passes unchanged; 0x80 and
  // 0xFF are the ends of the upper half.
  for (char bad : {'\x00', '\x1B', '\x1F', '\x7F', '\x80', '\xFF'}) {
    for (std::size_t at = 0; at < 20; ++at) {
      std::string text(20, ' ');
      text.replace(0, 9, "~ printab");
      text[at] = bad;
      std::string expected = text;
      expected[at] = '?';
      EXPECT_EQ(show(ascii, text), expected) << "byte " << int(static_cast<unsigned char>(bad)) << " at " << at;
    }
  }
}

// Texts of every length the copy treats apart (1 to 3 bytes, 4 to 7, 8 to
// 15, one block and more), with a byte to translate at each position: the
// bytes around it pass, the byte shows as its glyph or "?".
TEST(Console, TranslatesABadByteAtEveryPositionOfTextsOfEveryLength) {
  const ConsoleMode utf8{true, false, false};
  const ConsoleMode ascii{false, false, false};
  struct Bad {
    char byte;
    std::string glyph;
  };
  for (const Bad& bad : {Bad{'\x00', " "}, Bad{'\x1B', "←"}, Bad{'\x7F', "⌂"}, Bad{'\x8E', "Ä"},
                         Bad{'\xFF', "\u00A0"}}) {  // 0xFF: no-break space
    for (std::size_t length = 1; length <= 40; ++length) {
      // The sample is 42 bytes long, so each length up to 40 gets a full prefix; from 32 on it
      // includes the tab, which has to pass.
      const std::string plain = std::string("The quick brown fox, 12.5 MB; ~\t\r\n{}|=-_@#").substr(0, length);
      ASSERT_EQ(show(utf8, plain), plain);
      for (std::size_t at = 0; at < length; ++at) {
        std::string text = plain;
        text[at] = bad.byte;
        std::string inUtf8 = plain;
        inUtf8.replace(at, 1, bad.glyph);
        std::string inAscii = plain;
        inAscii[at] = '?';
        EXPECT_EQ(show(utf8, text), inUtf8)
            << "byte " << int(static_cast<unsigned char>(bad.byte)) << " at " << at << " of " << length;
        EXPECT_EQ(show(ascii, text), inAscii) << "at " << at << " of " << length;
      }
    }
  }
}

// Texts longer than the buffer goes out in and than the pieces it takes
// them in, glyphs across the pieces' borders, several texts to one call.
TEST(Console, ShowsLongTextsWholeAndWritesLinesInOneCall) {
  static std::string longText;
  longText.clear();
  // Every seventh piece is one byte and the others two, which makes 55,714 bytes in and 60,000
  // out, since Ä takes two bytes in UTF-8. The pattern repeats every 13 bytes, so glyphs fall at
  // shifting offsets against a power-of-two border.
  for (int i = 0; i < 30000; ++i) longText += (i % 7 == 0) ? "\x8E" : "ab";
  std::string expected;
  for (int i = 0; i < 30000; ++i) expected += (i % 7 == 0) ? "Ä" : "ab";
  EXPECT_EQ(show({true, false, false}, longText), expected);

  EXPECT_EQ(render({true, false, false},
                   [](Console& c) {
                     c.writeLines({"first", "",
                                   "\x9A"
                                   "ber"});
                     c.write("a");
                     c.write("");
                     c.write("b\x01");
                     c.writeLine(longText.substr(0, 5));
                   }),
            "first\n\nÜber\nab☺Äabab\n");
}

// A text shown once: its tails and parts are the forms of the text's own
// tails and parts, in UTF-8 (glyphs of two and three bytes among them) and
// without it.
TEST(Console, ShowsATextOnceAndWritesItsPartsAsTheyWouldBeShown) {
  // The count of 11 covers the literal's ten characters and its terminating NUL, so the text has
  // one NUL in the middle and one before the forty x. Without a count the string would end after
  // "c".
  const std::string text = std::string(
                               "A\x8E"
                               "b\x01"
                               "c\0d\xB1"
                               "e ",
                               11) +
                           std::string(40, 'x') + "\x1B[2J";
  for (const ConsoleMode mode : {ConsoleMode{true, false, false}, ConsoleMode{false, false, false}}) {
    SCOPED_TRACE(mode.utf8 ? "UTF-8" : "ASCII");
    const int fd = memfd_create("console", 0);
    // The console is a temporary and the descriptor is closed next, so the shown text is used
    // below when both are gone and may depend on neither.
    const ShownText shown = Console(fd, mode).shownText(text);
    close(fd);
    for (std::size_t first = 0; first <= text.size(); ++first) {
      EXPECT_EQ(shown.from(first), show(mode, text.substr(first))) << "from " << first;
      for (std::size_t count = 0; first + count <= text.size(); count += 5) {
        EXPECT_EQ(shown.part(first, count), show(mode, text.substr(first, count))) << first << ", " << count;
      }
    }
  }
}

TEST(Console, WritesShownTextAndTextPlacedInItsRoomAsTheyAre) {
  EXPECT_EQ(render({false, false, false},
                   [](Console& c) {
                     // These two bytes are already the UTF-8 form of Ä. They pass even without
                     // UTF-8, where write would turn each into "?".
                     c.writeShown("\xC3\x84");
                     c.writeShownLine("b");
                     // roomFor gives space for up to the number of bytes asked for, and filled
                     // takes the end of what was placed: here two of four, and only those two are
                     // sent.
                     char* out = c.roomFor(4);
                     out[0] = '1';
                     out[1] = '\n';
                     c.filled(out + 2);
                     c.writeShownLine(std::string(100'000, 'z'));
                   }),
            "\xC3\x84"
            "b\n1\n" +
                std::string(100'000, 'z') + "\n");
}

TEST(Console, KnowsWhetherTheCursorIsAtALineStart) {
  const int fd = memfd_create("console", 0);
  {
    Console console(fd, {true, false, false});
    EXPECT_TRUE(console.atLineStart());
    console.write("a");
    console.write("");
    EXPECT_FALSE(console.atLineStart());
    console.writeLines({"b"});
    EXPECT_TRUE(console.atLineStart());
    console.write("c\n");
    EXPECT_TRUE(console.atLineStart());
    console.write("");
    EXPECT_TRUE(console.atLineStart());
    console.write("\xB0");
    EXPECT_FALSE(console.atLineStart());
    console.writeShownLine("d");
    EXPECT_TRUE(console.atLineStart());
    console.writeShown("e");
    EXPECT_FALSE(console.atLineStart());
    char* out = console.roomFor(1);
    console.filled(out);
    EXPECT_FALSE(console.atLineStart());  // nothing placed
    out = console.roomFor(1);
    *out = '\n';
    console.filled(out + 1);
    EXPECT_TRUE(console.atLineStart());
  }
  close(fd);
}

TEST(Console, SendsClearAndColourOnlyWhereTheModeAllows) {
  auto draw = [](Console& c) {
    c.clearScreen();
    c.setForeground(12);
    c.writeLine("x");
    c.setForeground(1);
  };
  EXPECT_EQ(render({true, false, false}, draw), "x\n");
  EXPECT_EQ(render({true, true, false}, draw), "\x1b[H\x1b[2Jx\n");
  // Colours are reset when the program ends so the shell is not left red.
  EXPECT_EQ(render({true, true, true}, draw), "\x1b[H\x1b[2J\x1b[91mx\n\x1b[34m\x1b[0m");
}

// The PC counts blue as 1, green as 2 and red as 4, plus 8 for bright; terminal colours have red
// as 1 and blue as 4, counted from 30, or from 90 when bright. So 3 (green and blue) becomes 30 +
// 2 + 4 = 36, and 12 (bright red) becomes 90 + 1 = 91.
TEST(Console, SendsEachPcColourAsItsTerminalColour) {
  struct Case {
    int pcColour;
    std::string sequence;
  };
  // Both sides of the bright bit and of the blue-red swap.
  const std::vector<Case> cases = {
      {0, "\x1b[30m"}, {1, "\x1b[34m"}, {3, "\x1b[36m"},  {4, "\x1b[31m"},  {6, "\x1b[33m"},  {7, "\x1b[37m"},
      {8, "\x1b[90m"}, {9, "\x1b[94m"}, {12, "\x1b[91m"}, {14, "\x1b[93m"}, {15, "\x1b[97m"},
  };
  for (const Case& c : cases) {
    static int colour;
    colour = c.pcColour;
    EXPECT_EQ(render({false, true, true}, [](Console& console) { console.setForeground(colour); }),
              c.sequence + "\x1b[0m")
        << "PC colour " << c.pcColour;
  }
}

TEST(Console, KeepsTheFirstFailedWrite) {
  // On Linux this device opens normally but fails each write with ENOSPC, as a full disk would.
  int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  Console console(fd, {false, false, false});
  console.writeLine("lost");
  console.flush();
  EXPECT_EQ(console.error(), ENOSPC);
  ::close(fd);
  console.writeLine("also lost");
  EXPECT_FALSE(console.finish());
  EXPECT_EQ(console.error(), ENOSPC);  // not the EBADF of the write after it

  Console closed(-1, {false, false, false});
  EXPECT_TRUE(closed.finish());  // nothing to show, nothing failed
  closed.write("x");
  EXPECT_FALSE(closed.finish());
  EXPECT_EQ(closed.error(), EBADF);
}

}  // namespace
}  // namespace dos
