#include "console_mode.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace dos {
namespace {

bool localeIsUtf8() {
  // The first of these that is set decides, as for every POSIX program.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string lower(value);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
  }
  return false;
}

}  // namespace

ConsoleMode detectConsoleMode(int fd) {
  ConsoleMode mode;
  mode.utf8 = localeIsUtf8();
  // A dumb terminal (an editor's shell buffer, a log viewer) shows escape
  // sequences as text.
  const char* term = std::getenv("TERM");
  mode.terminal = isatty(fd) == 1 && term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
  const char* noColour = std::getenv("NO_COLOR");
  mode.colour = mode.terminal && (noColour == nullptr || *noColour == '\0');
  return mode;
}

}  // namespace dos
