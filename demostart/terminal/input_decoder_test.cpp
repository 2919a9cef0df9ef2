// The decoder as a table: bytes in, key codes and mouse events out.
#include "input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_printer.h"
#include "terminal_backend.h"
#include "terminal_caps.h"

namespace dos {

namespace {

using namespace std::chrono_literals;
using Clock = InputDecoder::Clock;

const Clock::time_point kStart{1s};

InputEvent key(KeyCode code) { return keyEvent(code); }

InputEvent mouse(MouseEvent::Action action, int row, int col) {
  return InputEvent{InputEvent::Kind::mouse, 0, {action, row, col}};
}

InputEvent press(int row, int col) { return mouse(MouseEvent::Action::press, row, col); }
InputEvent drag(int row, int col) { return mouse(MouseEvent::Action::drag, row, col); }
InputEvent release(int row, int col) { return mouse(MouseEvent::Action::release, row, col); }
InputEvent wheelUp(int row, int col) { return mouse(MouseEvent::Action::wheelUp, row, col); }
InputEvent wheelDown(int row, int col) { return mouse(MouseEvent::Action::wheelDown, row, col); }

std::string printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      text += "ESC";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      text += hex;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// The reads, each gap after the one before, and then as much time as it
// takes for anything held back to be decided. As the back end does, the
// held bytes are decided whenever their deadline passes before a read.
std::vector<InputEvent> decode(InputDecoder& decoder, const std::vector<std::string>& reads,
                               std::chrono::milliseconds gap = 1ms) {
  std::vector<InputEvent> events;
  Clock::time_point now = kStart;
  for (const std::string& bytes : reads) {
    decoder.feed(bytes, now, events);
    now += gap;
  }
  decoder.timeout(now + 1s, events);
  return events;
}

std::vector<InputEvent> decode(const std::vector<std::string>& reads, bool utf8 = true) {
  InputDecoder decoder({}, utf8, kDefaultEscDelay);
  return decode(decoder, reads);
}

// One read a byte.
std::vector<std::string> bytewise(const std::string& bytes) {
  std::vector<std::string> reads;
  for (char b : bytes) reads.emplace_back(1, b);
  return reads;
}

struct Case {
  std::string bytes;
  std::vector<InputEvent> expected;
};

// The keys of the PC table in the forms of xterm (normal and application
// mode), the Linux console and rxvt.
const std::vector<Case> kKeyTable = {
    {"\x1b", {key(0x011B)}},
    {"\r", {key(0x1C0D)}},
    {"\x1bOM", {key(0x1C0D)}},  // keypad Enter
    {"\t", {key(0x0F09)}},
    {"\x1b[Z", {key(0x0F00)}},
    {"\x1b\t", {key(0x0F00)}},
    {"\x7f", {key(0x0E08)}},
    {"\x08", {key(0x0E08)}},
    {"\x1b[A", {key(0x4800)}},
    {"\x1bOA", {key(0x4800)}},
    {"\x1b[B", {key(0x5000)}},
    {"\x1bOB", {key(0x5000)}},
    {"\x1b[D", {key(0x4B00)}},
    {"\x1bOD", {key(0x4B00)}},
    {"\x1b[C", {key(0x4D00)}},
    {"\x1bOC", {key(0x4D00)}},
    {"\x1b[H", {key(0x4700)}},
    {"\x1bOH", {key(0x4700)}},
    {"\x1b[1~", {key(0x4700)}},
    {"\x1b[7~", {key(0x4700)}},
    {"\x1b[F", {key(0x4F00)}},
    {"\x1bOF", {key(0x4F00)}},
    {"\x1b[4~", {key(0x4F00)}},
    {"\x1b[8~", {key(0x4F00)}},
    {"\x1b[5~", {key(0x4900)}},
    {"\x1b[6~", {key(0x5100)}},
    {"\x1b[2~", {key(0x5200)}},
    {"\x1b[3~", {key(0x5300)}},
    {"\x1b[1;5D", {key(0x7300)}},
    {"\x1bOd", {key(0x7300)}},
    {"\x1b[1;5C", {key(0x7400)}},
    {"\x1bOc", {key(0x7400)}},
    {"\x19", {key(0x2C19)}},
    // Modifiers the PC has codes for, and those it has not.
    {"\x1b[1;2A", {key(0x4800)}},
    {"\x1b[1;3B", {key(0xA000)}},
    {"\x1b[5;5~", {key(0x8400)}},
    {"\x1b[1;5H", {key(0x7700)}},
    {"\x1b[1;5A", {key(0x8D00)}},
    {"\x1b[1;9B", {key(0xA000)}},  // Meta as Alt
    {"\x1b[23;3~", {key(0x8B00)}},
    // Function keys.
    {"\x1bOP", {key(0x3B00)}},
    {"\x1b[[A", {key(0x3B00)}},
    {"\x1b[11~", {key(0x3B00)}},
    {"\x1b[1;2P", {key(0x5400)}},
    {"\x1bOS", {key(0x3E00)}},
    {"\x1b[15~", {key(0x3F00)}},
    {"\x1b[[E", {key(0x3F00)}},
    {"\x1b[17~", {key(0x4000)}},
    {"\x1b[21~", {key(0x4400)}},
    {"\x1b[24~", {key(0x8600)}},
    // Typed text with US-layout scan codes.
    {"a", {key(0x1E61)}},
    {"A", {key(0x1E41)}},
    {"1", {key(0x0231)}},
    {"!", {key(0x0221)}},
    {" ", {key(0x3920)}},
    {"/", {key(0x352F)}},
    {"~", {key(0x297E)}},
    {"\x01", {key(0x1E01)}},
    {"\x1a", {key(0x2C1A)}},
    {"\x1bOt", {key(0x4B34)}},              // keypad 4 in application mode
    {"\x1bOX", {key(0x0D3D)}},              // keypad =
    {"\x1b[d", {key(0x4B00)}},              // rxvt's Shift+Left
    {std::string(1, '\0'), {key(0x0300)}},  // Ctrl+Space
    // Non-ASCII text as its code page 437 byte; what that lacks is dropped.
    {"\xc3\xa4", {key(0x0084)}},
    {"\xc3\x9f", {key(0x00E1)}},
    {"\xe2\x95\x94", {key(0x00C9)}},
    {"\xc3\x87", {key(0x0080)}},  // the first and the last byte of the table
    {"\xc2\xa0", {key(0x00FF)}},
    {"\xe2\x82\xac", {}},
    {"\xe0\x83\xa4", {}},  // an overlong form is not a character
    {"\xed\xa0\x80"
     "a",
     {key(0x1E61)}},           // nor is a surrogate; what follows is read anew
    {"\xf4\x90\x80\x80", {}},  // beyond U+10FFFF
    {"\xc3"
     "a",
     {key(0x1E61)}},                                       // a lead byte without its continuation
    {"\xc3\xa9\xff\xc3\xbc", {key(0x0082), key(0x0081)}},  // a lone 0xFF between é and ü
    {"\x1b\xc3\x9f", {key(0x8200)}},                       // Alt+ß
    // Several keys in one read; unknown sequences vanish without a trace.
    {"ab\x1b[A\r", {key(0x1E61), key(0x3062), key(0x4800), key(0x1C0D)}},
    {"\x1b[99~x", {key(0x2D78)}},
    {"\x1bO@x", {key(0x2D78)}},
    {"\x1bO?", {key(0x1800), key(0x353F)}},  // no SS3 key: Alt+O and the character
    {"\x1b[1@x", {key(0x2D78)}},
    {"\x1b[1 Ax", {key(0x2D78)}},  // with intermediate bytes, no key
    {"\x1b[1/Ax", {key(0x2D78)}},
    {"\x1b[1\rx", {key(0x1C0D), key(0x2D78)}},  // a control byte ends a broken sequence
    {"\x80x", {key(0x2D78)}},                   // a stray continuation byte
    {"\xc3x", {key(0x2D78)}},                   // a lead byte without its continuation
    {"\x1b[?1;2cx", {key(0x2D78)}},
    // At most 32 bytes of parameters are held back; what follows them is read anew.
    {"\x1b[" + std::string(29, '1') + "~x", {key(0x2D78)}},
    {"\x1b[" + std::string(30, '1') + "~x", {key(0x297E), key(0x2D78)}},
    {"\x1b\x1b[A", {key(0x011B), key(0x4800)}},
    // Alt with a key that has no Alt code gives the key.
    {"\x1b.", {key(0x342E)}},
    // The left mouse button, SGR and X10 encodings (1-based row and column).
    {"\x1b[<0;10;5M", {press(5, 10)}},
    {"\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<32;12;6M\x1b[<0;12;6m",
     {press(5, 10), drag(5, 11), drag(6, 12), release(6, 12)}},
    {"\x1b[<0;200;60M", {press(60, 200)}},
    {"\x1b[<0;9;9999M", {press(9999, 9)}},
    {"\x1b[<0;9;10000M", {}},  // numbers of five digits are no report
    {"\x1b[<;3;4M", {}},       // a report without its button
    {"\x1b[<0;5;0M", {}},      // row and column start at 1
    {"\x1b[<0;0;5M", {}},
    {"\x1b[<2;3;4M\x1b[<2;3;4m", {}},  // right button
    {"\x1b[<64;3;4M\x1b[<65;3;4M", {wheelUp(4, 3), wheelDown(4, 3)}},
    {"\x1b[M`#%\x1b[Ma#%", {wheelUp(5, 3), wheelDown(5, 3)}},
    {"\x1b[<66;3;4M\x1b[<96;3;4M\x1b[<64;0;4M", {}},  // no such wheel, motion, off the screen
    {"\x1b[<0;3;4M\x1b[<64;3;4m", {press(4, 3)}},     // a wheel's "m" releases no button
    {"\x1b[<32;3;4M", {}},                            // motion without a press
    {"\x1b[<0;3;4m", {}},                             // release without a press
    {"\x1b[M *%\x1b[M#*%", {press(5, 10), release(5, 10)}},
    {"\x1b[M *%\x1b[M!*%", {press(5, 10)}},  // the middle button is no release
    {"\x1b[M@+%", {}},                       // X10 motion with nothing pressed
};

TEST(InputDecoder, DecodesEveryKeyAndMouseReport) {
  for (const Case& c : kKeyTable) {
    EXPECT_EQ(decode({c.bytes}), c.expected) << printable(c.bytes);
  }
}

TEST(InputDecoder, DecodesTheSameWhenAReadEndsAnywhere) {
  for (const Case& c : kKeyTable) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      EXPECT_EQ(decode({c.bytes.substr(0, cut), c.bytes.substr(cut)}), c.expected)
          << printable(c.bytes) << " cut after " << cut;
    }
    EXPECT_EQ(decode(bytewise(c.bytes)), c.expected) << printable(c.bytes) << " byte by byte";
  }
}

// A slow link (ssh) can put 30 ms between the bytes of one key.
TEST(InputDecoder, DecodesTheSameWithThirtyMillisecondsBetweenBytes) {
  for (const Case& c : kKeyTable) {
    InputDecoder decoder({}, true, kDefaultEscDelay);
    EXPECT_EQ(decode(decoder, bytewise(c.bytes), 30ms), c.expected) << printable(c.bytes);
  }
}

TEST(InputDecoder, GivesEveryAltLetterAndDigitItsScanCode) {
  const std::string characters = "abcdefghijklmnopqrstuvwxyz1234567890";
  const std::vector<std::uint8_t> scans = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26,
                                           0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D,
                                           0x15, 0x2C, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81};
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(characters[i]);
    const std::vector<InputEvent> expected = {key(static_cast<KeyCode>(scans[i] << 8))};
    EXPECT_EQ(decode({std::string("\x1b") + characters[i]}), expected) << "ESC " << characters[i];
    if (c >= 'a') {
      const std::string upper(1, static_cast<char>(c - 'a' + 'A'));
      EXPECT_EQ(decode({"\x1b" + upper}), expected) << "ESC " << upper;
    }
    // A terminal that sets the 8th bit for Meta, on a locale other than UTF-8.
    EXPECT_EQ(decode({std::string(1, static_cast<char>(c | 0x80))}, false), expected) << "Meta " << c;
  }
}

TEST(InputDecoder, TellsEscFromAltAndSequencesByTheDelayItIsGiven) {
  struct Timing {
    std::chrono::milliseconds delay;
    std::string bytes;
    std::chrono::milliseconds gap;
    std::vector<InputEvent> expected;
  };
  const std::vector<Timing> timings = {
      {100ms,
       "\x1b"
       "a",
       0ms,
       {key(0x1E00)}},
      {100ms,
       "\x1b"
       "a",
       99ms,
       {key(0x1E00)}},
      {100ms,
       "\x1b"
       "a",
       101ms,
       {key(0x011B), key(0x1E61)}},
      {100ms, "\x1b[A", 99ms, {key(0x4800)}},
      // 200 ms apart, the key falls apart into Esc, "[" and "A", and nothing hangs.
      {100ms, "\x1b[A", 200ms, {key(0x011B), key(0x1A5B), key(0x1E41)}},
      {25ms, "\x1b[A", 30ms, {key(0x011B), key(0x1A5B), key(0x1E41)}},
      {25ms,
       "\x1b"
       "a",
       24ms,
       {key(0x1E00)}},
      {0ms,
       "\x1b"
       "a",
       1ms,
       {key(0x011B), key(0x1E61)}},
  };
  for (const Timing& t : timings) {
    InputDecoder decoder({}, true, t.delay);
    EXPECT_EQ(decode(decoder, bytewise(t.bytes), t.gap), t.expected)
        << printable(t.bytes) << ", " << t.gap.count() << " ms apart, delay " << t.delay.count() << " ms";
  }
  // Esc alone: the deadline, and nothing before it.
  InputDecoder decoder({}, true, kDefaultEscDelay);
  std::vector<InputEvent> events;
  decoder.feed("\x1b", kStart, events);
  ASSERT_EQ(decoder.deadline(), kStart + kDefaultEscDelay);
  decoder.timeout(kStart + kDefaultEscDelay - 1ms, events);
  EXPECT_TRUE(events.empty());
  decoder.timeout(kStart + kDefaultEscDelay, events);
  EXPECT_EQ(events, std::vector<InputEvent>{key(0x011B)});
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(EscDelay, IsEscdelaysMillisecondsAsCursesReadsThem) {
  const std::pair<const char*, int> cases[] = {
      {nullptr, 100},  {"", 100},   {"0", 0},      {"25", 25},   {"1000", 1000}, {"60000", 60000},
      {"600001", 100}, {"-5", 100}, {"10ms", 100}, {" 10", 100}, {"1.5", 100},
  };
  for (const auto& [value, ms] : cases) {
    EXPECT_EQ(escDelayOf(value), std::chrono::milliseconds(ms)) << (value ? value : "unset");
  }
}

TEST(InputDecoder, DropsASequenceCutShortButKeepsWhatFollows) {
  InputDecoder decoder({}, true, kDefaultEscDelay);
  std::vector<InputEvent> events;
  decoder.feed("\x1b[<0;1", kStart, events);
  decoder.feed("x", kStart + kDefaultEscDelay + 1ms, events);
  EXPECT_EQ(events, std::vector<InputEvent>{key(0x2D78)});
  // Alt+O and Alt+[ typed alone wait for a sequence that never comes.
  EXPECT_EQ(decode({"\x1bO"}), std::vector<InputEvent>{key(0x1800)});
  EXPECT_EQ(decode({"\x1b["}), std::vector<InputEvent>{key(0x1A5B)});
}

TEST(InputDecoder, LetsTheTerminalsOwnKeyStringsWin) {
  // vt100's F5 is the application keypad's 4 elsewhere.
  InputDecoder decoder({{"\x1bOt", 0x3F00}, {"\x1b[[Z", 0x4400}}, true, kDefaultEscDelay);
  EXPECT_EQ(decode(decoder, {"\x1bOt"}), std::vector<InputEvent>{key(0x3F00)});
  EXPECT_EQ(decode(decoder, {"\x1b[[", "Z"}), std::vector<InputEvent>{key(0x4400)});
  EXPECT_EQ(decode(decoder, {"\x1b[A"}), std::vector<InputEvent>{key(0x4800)});
  // Two bytes are a key string too; one that may go on waits for the rest;
  // of two that match, the longer wins.
  InputDecoder own({{"\x1bz", 0x4300}, {"\x1bxq", 0x4400}, {"\x1b[1;5", 0x4100}, {"\x1b[1;5A", 0x8D00}}, true,
                   kDefaultEscDelay);
  EXPECT_EQ(decode(own, {"\x1bz"}), std::vector<InputEvent>{key(0x4300)});
  EXPECT_EQ(decode(own, {"\x1bx", "q"}), std::vector<InputEvent>{key(0x4400)});
  EXPECT_EQ(decode(own, {"\x1b[1;5A"}), std::vector<InputEvent>{key(0x8D00)});
  // The terminal's key strings as terminfo has them, F1 to F12 among them.
  std::string problem;
  const std::optional<TerminalCaps> sun = loadTerminalCaps("sun", problem);
  ASSERT_TRUE(sun) << problem;
  InputDecoder sunKeys(sun->keys, false, kDefaultEscDelay);
  EXPECT_EQ(decode(sunKeys, {"\x1b[224z\x1b[235z\x1b[216z"}),
            (std::vector<InputEvent>{key(0x3B00), key(0x8600), key(0x4900)}));
}

}  // namespace
}  // namespace dos
