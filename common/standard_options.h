#pragma once
// The command line by the rules every program shares: --help and
// --version, answered when either is the whole command line; any other
// argument that begins with "-" a usage error, until a "--" ends the
// options; then the names a program takes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct ProgramInfo {
  std::string_view name;
  std::string_view usage;  // the full --help text; its first line is the usage line
};

// For a program that takes any words after its options (the launcher's
// command tail), empty ones too, rather than a number of names.
inline constexpr std::size_t kAnyWords = SIZE_MAX;

// Why a command line is not taken: the option at fault and why, or, when
// the names are not what the program takes, nothing.
struct UsageProblem {
  std::string_view argument;
  std::string_view reason;
};

struct CommandLine {
  std::optional<std::string> answer;  // what --help or --version prints
  std::optional<UsageProblem> problem;
  std::vector<std::string_view> names;
};

// The command line of a program that takes exactly `takes` names, none of
// them empty, or kAnyWords. --help or --version among other arguments
// "takes no other argument", another argument that begins with "-" is an
// "unknown option"; the first such argument is the problem. "--" ends the
// options where names or words are taken; for a program that takes none it
// is an argument like any other.
CommandLine readCommandLine(int argc, const char* const* argv, const ProgramInfo& info, std::size_t takes);

}  // namespace dos
