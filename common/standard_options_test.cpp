#include "standard_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dos {
namespace {

struct Case {
  std::vector<const char*> args;  // after the program's name
  std::size_t takes;
  std::string problem;  // "ARGUMENT: reason", "names" for names not taken, "" for none
  std::vector<std::string_view> names;
};

std::string problemOf(const CommandLine& line) {
  if (!line.problem) return "";
  if (line.problem->argument.empty()) return "names";
  return std::string(line.problem->argument) + ": " + std::string(line.problem->reason);
}

TEST(ReadCommandLine, TakesNamesAfterTheOptionsAndNamesTheFirstOptionNotTaken) {
  const std::vector<Case> cases = {
      // The launcher's words.
      {{}, kAnyWords, "", {}},
      {{"2"}, kAnyWords, "", {"2"}},
      {{"2", "x"}, kAnyWords, "", {"2", "x"}},
      {{"", "x"}, kAnyWords, "", {"", "x"}},
      {{"--bogus"}, kAnyWords, "--bogus: unknown option", {}},
      {{"2", "-x", "--y"}, kAnyWords, "-x: unknown option", {}},
      {{"-"}, kAnyWords, "-: unknown option", {}},
      {{"--help", "2"}, kAnyWords, "--help: takes no other argument", {}},
      {{"x", "--version"}, kAnyWords, "--version: takes no other argument", {}},
      {{"--help", "--bogus"}, kAnyWords, "--help: takes no other argument", {}},
      {{"--", "-x", "--help"}, kAnyWords, "", {"-x", "--help"}},
      {{"2", "--", "--"}, kAnyWords, "", {"2", "--"}},
      // A small tool's names.
      {{}, 0, "", {}},
      {{"xx"}, 0, "names", {}},
      {{"--"}, 0, "--: unknown option", {}},
      {{"-h"}, 0, "-h: unknown option", {}},
      {{"a.txt"}, 1, "", {"a.txt"}},
      {{"--", "-a"}, 1, "", {"-a"}},
      {{"a", "--", "b"}, 1, "names", {}},
      {{""}, 1, "names", {}},
      {{}, 1, "names", {}},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"prog"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CommandLine line =
        readCommandLine(static_cast<int>(argv.size()), argv.data(), {"prog", "Usage: prog\n"}, c.takes);
    SCOPED_TRACE(testing::Message() << c.args.size() << " arguments, taking " << c.takes);
    EXPECT_FALSE(line.answer);
    EXPECT_EQ(problemOf(line), c.problem);
    if (c.problem.empty()) {
      EXPECT_EQ(line.names, c.names);
    }
  }
}

TEST(ReadCommandLine, AnswersHelpAndVersionAsTheWholeCommandLine) {
  const ProgramInfo info{"prog", "Usage: prog [2]\nMore.\n"};
  for (const std::size_t takes : {std::size_t{0}, std::size_t{1}, kAnyWords}) {
    const char* help[] = {"prog", "--help"};
    EXPECT_EQ(readCommandLine(2, help, info, takes).answer, "Usage: prog [2]\nMore.\n");
    const char* version[] = {"prog", "--version"};
    EXPECT_EQ(readCommandLine(2, version, info, takes).answer, "prog " DOSUTILS_VERSION "\n");
  }
}

}  // namespace
}  // namespace dos
