#pragma once
// --help and --version, answered when either is the whole command line.
#include <optional>
#include <string_view>

namespace dos {

struct ProgramInfo {
  std::string_view name;
  std::string_view usage;  // the full --help text
};

// The exit status when the command line was --help or --version (after
// printing the answer); nullopt otherwise.
std::optional<int> answerStandardOptions(int argc, const char* const* argv, const ProgramInfo& info);

}  // namespace dos
