#pragma once
// The command line: --help and --version, answered when either is the whole
// command line, and the names a small tool takes.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace dos {

class Console;

struct ProgramInfo {
  std::string_view name;
  std::string_view usage;  // the full --help text; its first line is the usage line
};

// The exit status when the command line was --help or --version (after
// printing the answer); nullopt otherwise.
std::optional<int> answerStandardOptions(int argc, const char* const* argv, const ProgramInfo& info);

struct CommandLine {
  // Set when the program ends at once with it: 0 after --help or
  // --version, 2 after a usage error.
  std::optional<int> endStatus;
  std::vector<std::string_view> names;
};

// The command line of a program that takes exactly nameCount names (0 or
// more), --help and --version answered on the console. Where names are
// taken, "--" ends the options; an argument that begins with "-" before it,
// an empty one, or another number of names is a usage error, and so is any
// argument for a program that takes none. A usage error shows the usage
// line on standard error.
CommandLine readCommandLine(int argc, const char* const* argv, const ProgramInfo& info, std::size_t nameCount,
                            Console& console);

}  // namespace dos
