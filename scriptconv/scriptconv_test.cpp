// scriptconv run as a process on real files, and in-process on a colour terminal.
#include "scriptconv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "console_screen.h"
#include "test_support.h"

namespace {

using testing_support::builtProgram;
using testing_support::fileExists;
using testing_support::ProcessResult;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

// The 16 bytes ahead of the window text in every display command. framesOf finds the frames by
// size alone, so this and kCommandEnd must match the script byte for byte.
const std::string kPrefix = "task\"%46,22%@15@";
// The closing quote and the whole pause line together, so that a command without its pause fails
// the same comparison.
const std::string kCommandEnd = "\"\r\nwait 800\r\n";
const std::string kBlanks32(32, ' ');
// All 40 characters differ, so a frame shows which offset it was cut from; index 32 is 'g'.
const std::string kAlphabet40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
// The closing lines under the plain locale: the bytes 0x9A and 0xE1 each come out as "?".
const std::string kClosingAscii =
    "Scriptgen\n\n?brigens ist werde ich keine neueren Versionen dieses Tools\n"
    "erstellen! Also fragt erst gar nicht danach!!!\n(Au?er falls es einen schlimmen Bug gibt!!)\n";

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Runs with dir as the working directory, because the program opens both files by bare name.
ProcessResult scriptconv(const TempDir& dir) {
  // The child inherits this environment; a plain locale shows every
  // non-ASCII byte as "?".
  setenv("LC_ALL", "C", 1);
  return runProgram(builtProgram("scriptconv/scriptconv"), {}, dir.path());
}

// The screen before the closing lines for a text longer than 32: the text,
// then each scroll-out step's tail and frame.
std::string scrollOutScreen(const std::string& text) {
  std::string screen = text + "\n";
  // The subtraction is unsigned, so a text shorter than 32 would wrap round to a huge step count;
  // exactly 32 gives no steps.
  for (std::size_t step = 1; step <= text.size() - 32; ++step) {
    // Step 1 starts at index 33, not 32. The last step starts at text.size(), which substr allows
    // and answers with an empty tail.
    const std::string tail = text.substr(32 + step);
    // Adding 32 blanks before cutting to 32 serves both cases: a long tail is cut to the window, a
    // short one is filled up.
    screen += tail + "\n" + (tail + blanks(32)).substr(0, 32) + "\n";
  }
  return screen;
}

// The frames of a script, each display command followed by its pause.
std::vector<std::string> framesOf(const std::string& script) {
  std::vector<std::string> frames;
  // 16 + 32 + 13 = 61 bytes. Cutting by size rather than looking for the closing quote lets the
  // text itself hold quotes, as the long-line tests' texts do.
  const std::size_t commandSize = kPrefix.size() + 32 + kCommandEnd.size();
  for (std::size_t at = 0; at < script.size(); at += commandSize) {
    const std::string command = script.substr(at, commandSize);
    // rfind from position 0 can match only at the start, so this asks whether the command begins
    // with the prefix.
    if (command.rfind(kPrefix, 0) != 0 || command.substr(kPrefix.size() + 32) != kCommandEnd) {
      ADD_FAILURE() << "no display command and pause at byte " << at << ": " << command;
      // After one mismatch the later offsets mean nothing, so only the frames read so far are
      // returned.
      break;
    }
    frames.push_back(command.substr(kPrefix.size(), 32));
  }
  return frames;
}

struct Case {
  const char* name;
  std::string source;  // shit.txt
  // Tells an absent file from an empty one; source is "" for both.
  bool sourceMissing;
  std::size_t frameCount;
  // Only chosen frames, with indexes from 0: the frame of step n is at n - 1.
  std::vector<std::pair<std::size_t, std::string>> frames;  // index, frame
  std::string screen;                                       // standard output before the closing lines
};

TEST(Scriptconv, ScrollsTheFirstLineInAndOut) {
  const std::string t32 = kAlphabet40.substr(0, 32);
  const std::string t33 = kAlphabet40.substr(0, 33);
  std::string screen40 = kAlphabet40 + "\n";
  // Written out by hand, so this case does not depend on scrollOutScreen; the tails begin at 'h',
  // the 34th character.
  for (std::string tail : {"hijklmn", "ijklmn", "jklmn", "klmn", "lmn", "mn", "n", ""}) {
    screen40 += tail + "\n" + tail + blanks(32 - tail.size()) + "\n";
  }
  // Scrolling in takes 32 steps whatever the length, and each character beyond 32 adds one. So 5
  // characters give 32 frames, and 33 give 33, the last with an empty tail and therefore blank.
  const std::vector<Case> cases = {
      {"missing shit.txt", "", true, 32, {{0, kBlanks32}, {31, kBlanks32}}, "\n"},
      {"empty shit.txt", "", false, 32, {{0, kBlanks32}, {31, kBlanks32}}, "\n"},
      {"Hello",
       "Hello\r\n",
       false,
       32,
       {{0, blanks(31) + "H"}, {1, blanks(30) + "He"}, {4, blanks(27) + "Hello"}, {31, blanks(27) + "Hello"}},
       "Hello\n"},
      {"32 characters", t32 + "\r\n", false, 32, {{0, blanks(31) + "A"}, {31, t32}}, t32 + "\n"},
      {"33 characters", t33 + "\r\n", false, 33, {{31, t32}, {32, kBlanks32}}, t33 + "\n\n" + kBlanks32 + "\n"},
      {"40 characters",
       kAlphabet40 + "\r\n",
       false,
       40,
       {{31, t32}, {32, "hijklmn" + blanks(25)}, {33, "ijklmn" + blanks(26)}, {39, kBlanks32}},
       screen40},
      {"only the first line counts", "Hello\r\nWorld\r\n", false, 32, {{31, blanks(27) + "Hello"}}, "Hello\n"},
      {"LF-only line end", "Hello\nWorld\n", false, 32, {{31, blanks(27) + "Hello"}}, "Hello\n"},
      {"CR CR LF keeps one CR", "Hello\r\r\n", false, 32, {{31, blanks(26) + "Hello\r"}}, "Hello\r\n"},
      {"a last line without line end", "Hello", false, 32, {{31, blanks(27) + "Hello"}}, "Hello\n"},
      {"0x1A ends the text", "Hello\x1A\r\nrest\r\n", false, 32, {{31, blanks(27) + "Hello"}}, "Hello\n"},
      {"0x1A after the line", "Hello\r\n\x1A", false, 32, {{31, blanks(27) + "Hello"}}, "Hello\n"},
      {"0x1A before the line", "\x1AHello\r\n", false, 32, {{31, kBlanks32}}, "\n"},
      {"a file marked by eofmark", "\x1A\r\nllo\r\n", false, 32, {{31, kBlanks32}}, "\n"},
      {"control and high bytes reach the script only",
       "\x1B[31mred\x9A\x01\r\n",
       false,
       32,
       {{31, blanks(22) + "\x1B[31mred\x9A\x01"}},
       "?[31mred??\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (!c.sourceMissing) writeFile(dir.file("shit.txt"), c.source);
    ProcessResult result = scriptconv(dir);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.screen + kClosingAscii);
    std::vector<std::string> frames = framesOf(readFile(dir.file("shit.csi")));
    // An assertion that ends the test, since the loop below indexes frames without a bounds check.
    ASSERT_EQ(frames.size(), c.frameCount);
    for (const auto& [index, frame] : c.frames) EXPECT_EQ(frames[index], frame) << "frame " << index;
    // The source must stay as it was; for the missing file this expects an empty one.
    EXPECT_EQ(readFile(dir.file("shit.txt")), c.source);
  }
}

TEST(Scriptconv, ShowsCharacter33InNoFrame) {
  TempDir dir;
  writeFile(dir.file("shit.txt"), kAlphabet40 + "\r\n");
  ASSERT_EQ(scriptconv(dir).status, 0);
  const std::string script = readFile(dir.file("shit.csi"));
  // 40 steps of two lines each, the display command and its pause.
  EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 80);
  // Scrolling in ends with characters 1 to 32 and scrolling out begins at character 34, so 'g'
  // falls between them.
  for (const std::string& frame : framesOf(script)) EXPECT_EQ(frame.find('g'), std::string::npos) << frame;
}

TEST(Scriptconv, HandlesTheLongestLine) {
  std::string text;
  // Cycles through '!' to 'z' without a space, so a blank in a frame can only be padding.
  for (int i = 0; i < 511; ++i) text += static_cast<char>('!' + i % 90);
  TempDir dir;
  // 511 characters and a line end do not fit the 512-byte window; 0x1A does.
  writeFile(dir.file("shit.txt"), text + "\x1A\r\n");
  ProcessResult result = scriptconv(dir);
  ASSERT_EQ(result.status, 0);
  std::vector<std::string> frames = framesOf(readFile(dir.file("shit.csi")));
  ASSERT_EQ(frames.size(), 511u);
  // From index 32 on, frame i starts at text index i + 1: frame 478 at 479 with 32 characters
  // left, frame 510 at 511 with none.
  EXPECT_EQ(frames[31], text.substr(0, 32));
  EXPECT_EQ(frames[32], text.substr(33, 32));
  EXPECT_EQ(frames[478], text.substr(479));  // 32 characters left
  EXPECT_EQ(frames[479], text.substr(480) + " ");
  EXPECT_EQ(frames[510], kBlanks32);
  EXPECT_EQ(result.out, scrollOutScreen(text) + kClosingAscii);
}

TEST(Scriptconv, ScrollsALineOfAnyLengthInAsManySteps) {
  for (std::size_t length : {511, 512, 513, 600}) {
    SCOPED_TRACE(length);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('!' + i % 90);
    TempDir dir;
    writeFile(dir.file("shit.txt"), text + "\r\n");
    ProcessResult result = scriptconv(dir);
    ASSERT_EQ(result.status, 0);
    std::vector<std::string> frames = framesOf(readFile(dir.file("shit.csi")));
    ASSERT_EQ(frames.size(), length);
    EXPECT_EQ(frames[31], text.substr(0, 32));
    EXPECT_EQ(frames[32], text.substr(33, 32));
    // The last full window: index length - 33 starts at length - 32, so for 600 characters frame
    // 567 shows the final 32.
    EXPECT_EQ(frames[length - 33], text.substr(length - 32));
    EXPECT_EQ(frames[length - 1], kBlanks32);
    EXPECT_EQ(result.out, scrollOutScreen(text) + kClosingAscii);
  }
}

TEST(Scriptconv, ReplacesALongerOldScriptAndFindsAReadOnlySourceInAnyCase) {
  // Root is not held back by permission bits, so the read-only source would prove nothing without
  // another user.
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  TempDir dir;
  writeFile(dir.file("SHIT.TXT"), "Hello\r\n");
  chmod(dir.file("SHIT.TXT").c_str(), 0444);
  // The new script is 32 * 61 = 1952 bytes, so any '#' left from the old 10000 would make framesOf
  // fail.
  writeFile(dir.file("shit.csi"), std::string(10000, '#'));
  testing_support::handToUnprivileged(dir.path());
  ProcessResult result =
      testing_support::runProgramUnprivileged(builtProgram("scriptconv/scriptconv"), {}, dir.path(), {"LC_ALL=C"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Hello\n" + kClosingAscii);
  std::vector<std::string> frames = framesOf(readFile(dir.file("shit.csi")));
  ASSERT_EQ(frames.size(), 32u);
  EXPECT_EQ(frames[31], blanks(27) + "Hello");
  EXPECT_EQ(readFile(dir.file("SHIT.TXT")), "Hello\r\n");
  // The upper-case file was used, not passed over for a newly created lower-case one.
  EXPECT_FALSE(fileExists(dir.file("shit.txt")));
}

TEST(Scriptconv, ReportsFilesItCannotUse) {
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  // Must outlive the runs, because one of the lambdas below holds a reference to it.
  const testing_support::TestDevice full(testing_support::TestDevice::full);
  // The first three runs fail while opening a file, before anything is shown. The full disk is
  // reported only at the commit, after the screen was flushed, so that run still expects the empty
  // first line and the closing lines.
  const std::vector<testing_support::FailingRun> runs = {
      {"shit.txt is a directory", [](const TempDir& d) { mkdir(d.file("shit.txt").c_str(), 0755); },
       "scriptconv: shit.txt: Is a directory\n", ""},
      {"shit.csi is a directory", [](const TempDir& d) { mkdir(d.file("shit.csi").c_str(), 0755); },
       "scriptconv: shit.csi: Is a directory\n", ""},
      {"shit.csi is read-only",
       [](const TempDir& d) {
         writeFile(d.file("shit.csi"), "old");
         chmod(d.file("shit.csi").c_str(), 0444);
       },
       "scriptconv: shit.csi: Permission denied\n", ""},
      {"the disk is full", [&](const TempDir& d) { symlink(full.path().c_str(), d.file("shit.csi").c_str()); },
       "scriptconv: shit.csi: No space left on device\n", "\n" + kClosingAscii},
  };
  testing_support::expectRunsFail("scriptconv/scriptconv", runs);
}

// Everything runScriptconv shows on a colour terminal with a UTF-8 locale.
std::string showOnColourTerminal(const std::string& source) {
  TempDir dir;
  writeFile(dir.file("shit.txt"), source);
  return testing_support::shownOnConsole(dir.path(), {true, true, true}, dos::runScriptconv);
}

TEST(Scriptconv, ShowsTailsWhiteFramesRedAndTheClosingLinesInTheLastColour) {
  const std::string closing =
      "Scriptgen\n\nÜbrigens ist werde ich keine neueren Versionen dieses Tools\n"
      "erstellen! Also fragt erst gar nicht danach!!!\n(Außer falls es einen schlimmen Bug gibt!!)\n";
  // Five characters need no scroll-out step, so no colour is ever set and the output holds no
  // escape sequence, not even a reset.
  EXPECT_EQ(showOnColourTerminal("Hello\r\n"), "Hello\n" + closing);

  std::string expected = kAlphabet40 + "\n";
  for (std::string tail : {"hijklmn", "ijklmn", "jklmn", "klmn", "lmn", "mn", "n", ""}) {
    // 97 is bright white for the tail, 91 bright red for the frame; the frame's padding blanks are
    // red too.
    expected += "\x1b[97m" + tail + "\n\x1b[91m" + tail + blanks(32 - tail.size()) + "\n";
  }
  // No colour code comes before the closing lines: they keep the last frame's red, and the reset
  // follows them.
  expected += closing + "\x1b[0m";
  EXPECT_EQ(showOnColourTerminal(kAlphabet40 + "\r\n"), expected);
}

}  // namespace
