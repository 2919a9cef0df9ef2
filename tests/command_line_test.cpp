// The small tools' command lines: --help and --version as the whole line,
// eofmark's one name, and a usage error (status 2) for anything else, with
// no file touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "small_tool_cases.h"
#include "test_support.h"

namespace {

using testing_support::ProcessResult;
using testing_support::TempDir;

// The name serves as both directory and file, so "dirsum" is looked up as "dirsum/dirsum"; the
// tool is given the same directory that the tests list afterwards.
ProcessResult run(const std::string& program, const std::vector<std::string>& args, const TempDir& dir) {
  return testing_support::runProgram(testing_support::builtProgram(program + "/" + program), args, dir.path());
}

struct HelpCase {
  std::string program;
  // The exact bytes expected on standard output, final newline included, so a change to a tool's
  // help text has to be made here too.
  std::string help;
};

TEST(CommandLine, HelpAndVersionAreAnsweredWithoutTouchingAFile) {
  const std::vector<HelpCase> cases = {
      {"dirsum",
       "Usage: dirsum\n"
       "Reads the file listing xx in the current directory up to the line ENDE and\n"
       "echoes every line with the size in megabytes found in its characters 15 to 21.\n"
       "The names (characters 1 to 12) of entries with a size other than 0 go to\n"
       "FILES.GET; the total is shown as \"Menge (MBytes):\". A listing without the\n"
       "line ENDE ends with \"Error End\" and exit status 1.\n"},
      {"scriptconv",
       "Usage: scriptconv\n"
       "Turns the first line of shit.txt into shit.csi, a presentation script that\n"
       "scrolls the line through a 32-character window: one display command and one\n"
       "\"wait 800\" per step. Both files are in the current directory; a missing\n"
       "shit.txt is created empty.\n"},
      {"catexport",
       "Usage: catexport\n"
       "Writes the game catalogue katalog.lst (425-byte records) as labelled text\n"
       "blocks to spiele.txt, from record 2 on, and lists the titles as it goes.\n"
       "Both files are in the current directory; a missing katalog.lst is created\n"
       "empty.\n"},
      {"eofmark",
       "Usage: eofmark [--] FILE\n"
       "Writes the DOS end-of-file mark 0x1A CR LF over the first three bytes of FILE,\n"
       "creating it when it is missing; the file keeps its length. FILE is one\n"
       "argument (quote a name with blanks); after \"--\" it may begin with \"-\".\n"},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.program);
    // Both runs share one fresh directory, so the listing at the end covers --help and --version
    // together.
    TempDir dir;
    const ProcessResult help = run(c.program, {"--help"}, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, c.help);
    EXPECT_EQ(help.err, "");
    const ProcessResult version = run(c.program, {"--version"}, dir);
    EXPECT_EQ(version.status, 0);
    // Adjacent literals join at compile time, so DOSUTILS_VERSION has to be a string literal;
    // dirsum must answer with its name, one blank, the version and a newline.
    EXPECT_EQ(version.out, c.program + " " DOSUTILS_VERSION "\n");
    EXPECT_EQ(version.err, "");
    // An ordinary run would leave something behind: by their help texts, scriptconv and catexport
    // create a missing input file.
    EXPECT_EQ(small_tools::filesIn(dir.path()), small_tools::Files{});
  }
}

struct UsageCase {
  std::string program;
  std::vector<std::string> args;
};

TEST(CommandLine, AnyOtherCommandLineIsAUsageError) {
  // --help and --version count only as the sole argument, and "--help-me" checks that a matching
  // prefix is not enough. An empty string is still an argument. Only eofmark has a case without
  // arguments, since that is how the other three are normally run.
  const std::vector<UsageCase> cases = {
      {"dirsum", {"-h"}},
      {"dirsum", {"xx"}},
      {"dirsum", {"--"}},
      {"dirsum", {"--help", "--version"}},
      {"scriptconv", {"--help-me"}},
      {"scriptconv", {""}},
      {"catexport", {"extra"}},
      {"catexport", {"--version", "x"}},
      {"eofmark", {}},
      {"eofmark", {"a.txt", "b.txt"}},
      {"eofmark", {"-x"}},
      {"eofmark", {"-"}},
      {"eofmark", {""}},
      {"eofmark", {"--"}},
      {"eofmark", {"--", "a", "b"}},
      {"eofmark", {"a", "--", "b"}},
      {"eofmark", {"--help", "a"}},
  };
  for (const UsageCase& c : cases) {
    std::string line;
    // The quotes keep an empty argument visible in a failure: {""} is traced as eofmark '' and {}
    // as plain eofmark.
    for (const std::string& arg : c.args) line += " '" + arg + "'";
    SCOPED_TRACE(c.program + line);
    TempDir dir;
    const ProcessResult result = run(c.program, c.args, dir);
    EXPECT_EQ(result.status, 2);
    // Unlike the help text, the usage line goes to standard error, and only eofmark's names an
    // operand.
    EXPECT_EQ(result.err, c.program == "eofmark" ? "Usage: eofmark [--] FILE\n" : "Usage: " + c.program + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(small_tools::filesIn(dir.path()), small_tools::Files{});
  }
}

}  // namespace
