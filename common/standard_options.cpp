#include "standard_options.h"

#include <unistd.h>

#include <string>

namespace dos {

std::optional<int> answerStandardOptions(int argc, const char* const* argv, const ProgramInfo& info) {
  if (argc != 2) return std::nullopt;
  std::string_view option = argv[1];
  std::string answer;
  if (option == "--help") {
    answer = info.usage;
  } else if (option == "--version") {
    answer.append(info.name).append(" " DOSUTILS_VERSION "\n");
  } else {
    return std::nullopt;
  }
  bool written = ::write(STDOUT_FILENO, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
  return written ? 0 : 1;
}

}  // namespace dos
