// eofmark run as a process on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using testing_support::builtProgram;
using testing_support::fileExists;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

// The hex escape ends at the backslash, so these are three bytes. runEofmark hands only 0x1A to
// ioWriteLine; the CR LF expected here is what that line write adds.
const std::string kMark = "\x1A\r\n";

testing_support::ProcessResult eofmark(const TempDir& dir, const std::vector<std::string>& args) {
  return runProgram(builtProgram("eofmark/eofmark"), args, dir.path());
}

TEST(Eofmark, MarksFilesOfEveryLength) {
  struct Case {
    std::string before;
    std::string after;
  };
  // Files of zero to three bytes all end as exactly the mark, the shorter ones growing to three.
  // The last case loses only "lin": what follows keeps its place, which a truncating open or an
  // insertion would break.
  const std::vector<Case> cases = {
      {"", kMark},
      {"A", kMark},
      {"AB", kMark},
      {"ABC", kMark},
      {"line one\r\nline two\r\n", kMark + "e one\r\nline two\r\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    writeFile(dir.file("target.txt"), c.before);
    auto result = eofmark(dir, {"target.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(dir.file("target.txt")), c.after) << "from " << c.before.size() << " bytes";
    EXPECT_EQ(result.out, "");  // no terminal: no clearing, and nothing else
  }
}

// The second run must write at offset 0 again. Appending, or shifting the old bytes up, would make
// the ten-byte file differ after it.
TEST(Eofmark, CreatesAMissingFileAndIsIdempotent) {
  TempDir dir;
  ASSERT_EQ(eofmark(dir, {"new.dat"}).status, 0);
  EXPECT_EQ(readFile(dir.file("new.dat")), kMark);
  writeFile(dir.file("twice"), "0123456789");
  eofmark(dir, {"twice"});
  const std::string once = readFile(dir.file("twice"));
  eofmark(dir, {"twice"});
  EXPECT_EQ(readFile(dir.file("twice")), once);
}

TEST(Eofmark, TakesItsOneNameAsGivenWithDosSpelling) {
  struct Case {
    std::vector<std::string> args;
    std::string file;  // the host file marked
  };
  // Blanks belong to the name, even when there is nothing else. The first "--" ends the options,
  // so a second one is a file name. No file is called "C:KATALOG.LST", so the DOS rules drop the
  // drive and match Katalog.lst without regard to case.
  const std::vector<Case> cases = {
      {{"my file  "}, "my file  "},
      {{"x"}, "x"},  // one letter is a name too
      {{"   "}, "   "},
      {{"--", "-x"}, "-x"},
      {{"--", "--"}, "--"},
      {{"C:KATALOG.LST"}, "Katalog.lst"},
  };
  TempDir dir;
  writeFile(dir.file("Katalog.lst"), "xxxx");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto result = eofmark(dir, c.args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Only Katalog.lst exists beforehand: one of its four bytes outlives the mark. The other files
    // are created and hold nothing else.
    EXPECT_EQ(readFile(dir.file(c.file)), c.file == "Katalog.lst" ? kMark + "x" : kMark);
  }
  EXPECT_FALSE(fileExists(dir.file("KATALOG.LST")));
}

TEST(Eofmark, TakesItsArgumentAsAHostNameInUtf8) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("jürgen"));
  writeFile(dir.file("jürgen/café.txt"), "abcdef");
  writeFile(dir.file("caf\xE9.txt"), "latin1");
  struct Case {
    std::string argument;
    std::string marked;  // the host file that holds the mark afterwards
    std::string after;
  };
  // The cases share one directory and run in order. The second finds the file already marked by
  // the first, so its bytes look the same either way; the listing below shows that no upper-case
  // twin was created.
  const std::vector<Case> cases = {
      {"jürgen/café.txt", "jürgen/café.txt", kMark + "def"},
      {"JÜRGEN/CAFÉ.TXT", "jürgen/café.txt", kMark + "def"},  // case pairs of code page 437
      {"caf\xE9.txt", "caf\xE9.txt", kMark + "in1"},          // not UTF-8: the bytes
      {"neu.txt", "neu.txt", kMark},
      {"straße.txt", "straße.txt", kMark},  // created in UTF-8
      {"☺.txt", "☺.txt", kMark},            // not in code page 437: created as given
  };
  for (const Case& c : cases) {
    const auto result = eofmark(dir, {c.argument});
    EXPECT_EQ(result.status, 0) << c.argument << ": " << result.err;
    EXPECT_EQ(readFile(dir.file(c.marked)), c.after) << c.argument;
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    names.push_back(entry.path().lexically_relative(dir.path()).string());
  }
  // Directory iteration has no fixed order. Strings compare by unsigned bytes, so the name
  // starting with 0xE2 comes after those starting with ASCII letters.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"caf\xE9.txt", "jürgen", "jürgen/café.txt", "neu.txt", "straße.txt", "☺.txt"}));
}

TEST(Eofmark, OfTwoHostNamesWithOneDosNameMarksTheOneThatNameWouldCreate) {
  TempDir dir;
  writeFile(dir.file("☺.txt"), "smile");
  // The smiley is E2 98 BA in UTF-8, and code page 437 shows these three bytes as Γ, ÿ and ║. The
  // exact-name check in openTarget picks the right file before that ambiguity matters.
  writeFile(dir.file("Γÿ║.txt"), "other");  // code page 437 bytes of the same DOS name
  const auto result = eofmark(dir, {"☺.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(dir.file("☺.txt")), kMark + "le");
  EXPECT_EQ(readFile(dir.file("Γÿ║.txt")), "other");
}

// The argument is a Linux name: a file of exactly that name is the one
// marked; only where there is none do the DOS rules find one.
TEST(Eofmark, MarksAFileOfExactlyTheNameGivenBeforeTheDosRules) {
  struct Case {
    std::vector<std::string> files;
    std::string argument;
    std::string marked;
  };
  // Each argument comes twice: beside a file of exactly that name, which must win, and without
  // one, where the drive, backslash or case is read the DOS way.
  const std::vector<Case> cases = {
      {{"C:keep", "keep"}, "C:keep", "C:keep"},
      {{"keep"}, "C:keep", "keep"},
      {{"a\\b", "a/b"}, "a\\b", "a\\b"},
      {{"a/b"}, "a\\b", "a/b"},
      {{"Z6", "z6"}, "Z6", "Z6"},
      {{"z6"}, "Z6", "z6"},
  };
  const std::string before = "0123456789";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument + " beside " + std::to_string(c.files.size()) + " files");
    TempDir dir;
    // Made for every case, as "a/b" needs it and the expected names start with it.
    std::filesystem::create_directory(dir.file("a"));
    for (const std::string& file : c.files) writeFile(dir.file(file), before);
    const auto result = eofmark(dir, {c.argument});
    EXPECT_EQ(result.status, 0) << result.err;
    for (const std::string& file : c.files) {
      EXPECT_EQ(readFile(dir.file(file)), file == c.marked ? kMark + "3456789" : before) << file;
    }
    // Nothing is created beside them.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
    std::set<std::string> expected = {"a"};
    // "a/b" counts as "a", since the iterator lists only the top level. Without a slash, find
    // gives npos and the whole name is kept.
    for (const std::string& file : c.files) expected.insert(file.substr(0, file.find('/')));
    EXPECT_EQ(names, expected);
  }
}

// A file that may be written but not read takes the mark: marking needs no read.
TEST(Eofmark, MarksAFileItMayWriteButNotRead) {
  // Root passes over permission bits, so only a run as another user shows that the open needs no
  // read right.
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  TempDir dir;
  writeFile(dir.file("wo"), "0123456789");
  ASSERT_EQ(chmod(dir.file("wo").c_str(), 0222), 0);
  testing_support::handToUnprivileged(dir.path());
  const auto result = testing_support::runProgramUnprivileged(builtProgram("eofmark/eofmark"), {"wo"}, dir.path());
  EXPECT_EQ(result.status, 0) << result.err;
  // Read back as its owner may (the suite may run as that owner).
  ASSERT_EQ(chmod(dir.file("wo").c_str(), 0600), 0);
  EXPECT_EQ(readFile(dir.file("wo")), kMark + "3456789");
}

TEST(Eofmark, ReportsWhatItCannotMarkAndWritesNothing) {
  TempDir dir;
  mkdir(dir.file("folder").c_str(), 0755);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // lstat succeeds on a folder too, so the first case fails when it is opened for writing.
  // Messages repeat the argument as typed, not its DOS form.
  const std::vector<Case> cases = {
      {{"folder"}, "eofmark: folder: Is a directory\n"},
      {{"missing/x"}, "eofmark: missing/x: No such file or directory\n"},
      {{"D:\\X"}, "eofmark: D:\\X: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    auto result = eofmark(dir, c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(fileExists(dir.file("missing")));
}

TEST(Eofmark, RefusesAFileItMayNotWrite) {
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  TempDir dir;
  writeFile(dir.file("ro"), "keep");
  chmod(dir.file("ro").c_str(), 0444);
  testing_support::handToUnprivileged(dir.path());
  auto result = testing_support::runProgramUnprivileged(builtProgram("eofmark/eofmark"), {"ro"}, dir.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "eofmark: ro: Permission denied\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(readFile(dir.file("ro")), "keep");
}

TEST(Eofmark, ReportsAFullDisk) {
  TempDir dir;
  const testing_support::TestDevice full(testing_support::TestDevice::full);
  // lstat sees the link itself, so the name counts as existing, while the open follows it to the
  // device. runEofmark does not look at the result of ioWriteLine: the failed write is reported
  // through close() and the error kept by the file.
  ASSERT_EQ(symlink(full.path().c_str(), dir.file("full").c_str()), 0);
  auto result = eofmark(dir, {"full"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "eofmark: full: No space left on device\n");
}

}  // namespace
