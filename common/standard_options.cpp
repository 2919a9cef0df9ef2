/*
 * Sorts a command line into a standard answer, a list of names or a usage error. standardAnswer is
 * tried first, and its text goes either straight to standard output or through a Console.
 */
#include "standard_options.h"

#include <unistd.h>

#include <string>

#include "console.h"
#include "errors.h"
#include "write_all.h"

namespace dos {
namespace {

std::optional<std::string> standardAnswer(int argc, const char* const* argv, const ProgramInfo& info) {
  // "--help FILE" gets no answer here; namesOf then refuses it for its leading "-".
  if (argc != 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (option == "--help") return std::string(info.usage);
  if (option == "--version") return std::string(info.name) + " " DOSUTILS_VERSION "\n";
  return std::nullopt;
}

// The names, or nullopt for a command line that does not give them.
std::optional<std::vector<std::string_view>> namesOf(int argc, const char* const* argv, std::size_t nameCount) {
  std::vector<std::string_view> names;
  // Without names to take, "--" is an argument like any other.
  bool optionsEnded = nameCount == 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Only the first "--" is dropped: for two names, "-- -a --" gives "-a" and "--".
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument.empty() || (!optionsEnded && argument.front() == '-')) return std::nullopt;
    names.push_back(argument);
  }
  // With nameCount 0 any argument that got this far fails here.
  if (names.size() != nameCount) return std::nullopt;
  return names;
}

}  // namespace

std::optional<int> answerStandardOptions(int argc, const char* const* argv, const ProgramInfo& info) {
  const std::optional<std::string> answer = standardAnswer(argc, argv, info);
  if (!answer) return std::nullopt;
  return writeAll(STDOUT_FILENO, *answer) ? 0 : 1;
}

CommandLine readCommandLine(int argc, const char* const* argv, const ProgramInfo& info, std::size_t nameCount,
                            Console& console) {
  if (const std::optional<std::string> answer = standardAnswer(argc, argv, info)) {
    // A failed write does not change the 0 returned here; runSmallTool finds it through
    // console.finish().
    console.write(*answer);
    return {0, {}};
  }
  std::optional<std::vector<std::string_view>> names = namesOf(argc, argv, nameCount);
  // A usage text without a line end is shown whole, as substr takes npos for the rest.
  if (!names) return {reportUsageLine(console, info.usage.substr(0, info.usage.find('\n'))), {}};
  return {std::nullopt, std::move(*names)};
}

}  // namespace dos
