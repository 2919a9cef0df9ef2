#include "console.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cp437.h"
#include "write_all.h"

namespace dos {
namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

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

bool passesAsIs(unsigned char byte) {
  return (byte >= 0x20 && byte <= 0x7E) || byte == '\t' || byte == '\r' || byte == '\n';
}

// Eight bytes that are all printable ASCII (0x20-0x7E), tested at once.
bool allPrintable(const char* bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHighBits;
  const std::uint64_t above = ((word + kOnes * (0x7F - 0x7E)) | word) & kHighBits;
  return (below | above) == 0;
}

// The first byte at or after `from` that does not pass unchanged, or the end.
std::size_t nextToTranslate(std::string_view text, std::size_t from) {
  while (from < text.size()) {
    if (from + 8 <= text.size() && allPrintable(text.data() + from)) {
      from += 8;
    } else if (passesAsIs(static_cast<unsigned char>(text[from]))) {
      ++from;
    } else {
      break;
    }
  }
  return from;
}

// The SGR parameter that selects a PC colour as the foreground.
int ansiColour(int pcColour) {
  const int colour = terminalColour(pcColour);
  return colour >= 8 ? 90 + colour - 8 : 30 + colour;
}

}  // namespace

int terminalColour(int pcColour) {
  static constexpr std::array<int, 8> kOrder = {0, 4, 2, 6, 1, 5, 3, 7};
  return kOrder[static_cast<std::size_t>(pcColour & 7)] + (pcColour & 8);
}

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

Console::Console(int fd, ConsoleMode mode) : fd_(fd), mode_(mode) { buffer_.reserve(kFlushAt + 1024); }

Console::~Console() { finish(); }

bool Console::finish() {
  if (colourChanged_) append("\x1b[0m");
  colourChanged_ = false;
  flush();
  return error_ == 0;
}

void Console::append(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushAt) flush();
}

void Console::write(std::string_view text) {
  if (text.empty()) return;
  std::size_t start = 0;
  for (std::size_t i = nextToTranslate(text, 0); i < text.size(); i = nextToTranslate(text, start)) {
    auto byte = static_cast<unsigned char>(text[i]);
    buffer_.append(text.substr(start, i - start));
    if (!mode_.utf8) {
      buffer_ += '?';
    } else if (byte == 0) {
      buffer_ += ' ';
    } else {
      buffer_.append(cp437ToUtf8(byte));
    }
    start = i + 1;
  }
  buffer_.append(text.substr(start));
  atLineStart_ = text.back() == '\n';
  if (buffer_.size() >= kFlushAt) flush();
}

void Console::newline() {
  append("\n");
  atLineStart_ = true;
}

void Console::writeLine(std::string_view text) {
  write(text);
  newline();
}

void Console::clearScreen() {
  if (mode_.terminal) append("\x1b[H\x1b[2J");
  atLineStart_ = true;
}

void Console::setForeground(int pcColour) {
  if (!mode_.colour) return;
  append("\x1b[" + std::to_string(ansiColour(pcColour)) + "m");
  colourChanged_ = true;
}

void Console::flush() {
  if (!buffer_.empty() && error_ == 0 && !writeAll(fd_, buffer_)) error_ = errno;
  buffer_.clear();
}

}  // namespace dos
