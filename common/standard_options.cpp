#include "standard_options.h"

namespace dos {
namespace {

bool isStandardOption(std::string_view argument) { return argument == "--help" || argument == "--version"; }

std::string answerTo(std::string_view option, const ProgramInfo& info) {
  if (option == "--help") return std::string(info.usage);
  return std::string(info.name) + " " DOSUTILS_VERSION "\n";
}

bool namesTaken(const std::vector<std::string_view>& names, std::size_t takes) {
  if (takes == kAnyWords) return true;
  for (std::string_view name : names) {
    if (name.empty()) return false;
  }
  return names.size() == takes;
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv, const ProgramInfo& info, std::size_t takes) {
  CommandLine line;
  if (argc == 2 && isStandardOption(argv[1])) {
    line.answer = answerTo(argv[1], info);
    return line;
  }
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!optionsEnded && takes != 0 && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.starts_with('-')) {
      line.problem = UsageProblem{argument, isStandardOption(argument) ? "takes no other argument" : "unknown option"};
      return line;
    } else {
      line.names.push_back(argument);
    }
  }
  if (!namesTaken(line.names, takes)) line.problem = UsageProblem{};
  return line;
}

}  // namespace dos
