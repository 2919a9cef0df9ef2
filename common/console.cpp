#include "console.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "console_block_copy.h"
#include "cp437.h"
#include "ending_signals.h"
#include "terminal_colour.h"
#include "write_all.h"

namespace dos {
namespace {

constexpr std::size_t kFlushAt = std::size_t{64} * 1024;
constexpr std::string_view kColourReset = "\x1b[0m";

// The terminal whose colours a signal must reset, -1 for none. A signal
// handler reaches only what lives at namespace scope.
std::atomic<int> colouredTerminal{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void resetColoursOnSignal() {
  const int fd = colouredTerminal.load();
  if (fd >= 0) writeAll(fd, kColourReset);
}
// Texts go into the buffer in pieces of at most this many bytes, so that a
// long line needs no larger buffer.
constexpr std::size_t kPiece = std::size_t{4} * 1024;

// The most bytes a byte is shown with: three of UTF-8.
constexpr std::size_t kLongestGlyph = 3;
// Room for a piece shown at its longest, and for a whole last block.
constexpr std::size_t kPieceRoom = kPiece * kLongestGlyph + kBlockBytes;

// How a byte is shown: printable ASCII, TAB, CR and LF as they are, the
// others as their UTF-8 glyph or as "?".
char* showByte(unsigned char byte, char* out, bool utf8) {
  if (passesAsIs(byte)) {
    *out = static_cast<char>(byte);
    return out + 1;
  }
  if (!utf8) {
    *out = '?';
    return out + 1;
  }
  // Code page 437's 0x00 has no glyph of its own.
  const std::string_view glyph = byte == 0 ? " " : cp437ToUtf8(byte);
  std::memcpy(out, glyph.data(), glyph.size());
  return out + glyph.size();
}

// Text with a byte that is not printable ASCII: each block's printable
// bytes before such a byte copied at once, then the byte shown; the last
// bytes, too few for a block, one by one.
char* showMixed(std::string_view text, char* out, bool utf8) {
  const char* in = text.data();
  const char* const end = in + text.size();
  while (end - in >= static_cast<std::ptrdiff_t>(kBlockBytes)) {
    const std::size_t plain = copyPrintablePrefix(in, out);
    in += plain;
    out += plain;
    if (plain < kBlockBytes) out = showByte(static_cast<unsigned char>(*in++), out, utf8);
  }
  while (in != end) out = showByte(static_cast<unsigned char>(*in++), out, utf8);
  return out;
}

// text shown at out, which has room for every byte at its longest and a
// block more; the end of what it wrote. Printable ASCII alone (most text)
// is copied as it is.
inline char* show(std::string_view text, char* out, bool utf8) {
  if (copyPrintable(text, out)) return out + text.size();
  return showMixed(text, out, utf8);
}

// The SGR parameter that selects a PC colour as the foreground.
int ansiColour(int pcColour) {
  const int colour = terminalColour(pcColour);
  return colour >= 8 ? 90 + colour - 8 : 30 + colour;
}

}  // namespace

// The buffer's bytes are not cleared: pages that nothing is written to are
// never touched (the launcher, which shows only its messages here).
Console::Console(int fd, ConsoleMode mode)
    : fd_(fd),
      mode_(mode),
      buffer_(std::make_unique_for_overwrite<char[]>(kFlushAt + kPieceRoom)),
      capacity_(kFlushAt + kPieceRoom) {}

Console::~Console() { finish(); }

bool Console::finish() {
  if (colourChanged_) append(kColourReset);
  colourChanged_ = false;
  flush();
  // Only this console's own terminal is given up.
  int mine = fd_;
  colouredTerminal.compare_exchange_strong(mine, -1);
  return error_ == 0;
}

// Room for `bytes` more bytes after used_, flushing first when needed.
char* Console::roomFor(std::size_t bytes) {
  if (used_ + bytes > capacity_) flush();
  // Nothing waits after the flush.
  if (bytes > capacity_) {
    buffer_ = std::make_unique_for_overwrite<char[]>(bytes);
    capacity_ = bytes;
  }
  return buffer_.get() + used_;
}

void Console::append(std::string_view bytes) {
  std::memcpy(roomFor(bytes.size()), bytes.data(), bytes.size());
  used_ += bytes.size();
  if (used_ >= kFlushAt) flush();
}

// Each text is shown where there is room for it at its longest (a long one
// a piece at a time); the buffer is flushed before a text that might not
// fit.
void Console::put(std::initializer_list<std::string_view> texts, bool lineBreaks) {
  // Locals, as every byte written through `out` might otherwise change them.
  const bool utf8 = mode_.utf8;
  char* data = buffer_.get();
  char* out = data + used_;
  bool wrote = lineBreaks;
  for (std::string_view text : texts) {
    wrote = wrote || !text.empty();
    for (;;) {
      if (out > data + kFlushAt) [[unlikely]] {
        used_ = static_cast<std::size_t>(out - data);
        flush();
        out = data;
      }
      if (text.size() <= kPiece) [[likely]]
        break;
      out = show(text.substr(0, kPiece), out, utf8);
      text.remove_prefix(kPiece);
    }
    out = show(text, out, utf8);
    if (lineBreaks) *out++ = '\n';
  }
  used_ = static_cast<std::size_t>(out - data);
  // No glyph ends in a line feed but that of the line feed.
  if (wrote) atLineStart_ = out[-1] == '\n';
  if (used_ >= kFlushAt) flush();
}

ShownText Console::shownText(std::string_view text) const {
  ShownText shown;
  shown.size_ = text.size();
  shown.form_.resize(text.size() * kLongestGlyph + kBlockBytes);
  shown.form_.resize(static_cast<std::size_t>(show(text, shown.form_.data(), mode_.utf8) - shown.form_.data()));
  if (shown.form_.size() == text.size()) return shown;
  shown.starts_.reserve(text.size() + 1);
  std::size_t at = 0;
  for (const char c : text) {
    shown.starts_.push_back(at);
    char form[kLongestGlyph];
    at += static_cast<std::size_t>(showByte(static_cast<unsigned char>(c), form, mode_.utf8) - form);
  }
  shown.starts_.push_back(at);
  return shown;
}

void Console::writeShown(std::string_view shown) {
  char* out = roomFor(shown.size());
  std::memcpy(out, shown.data(), shown.size());
  filled(out + shown.size());
}

void Console::writeShownLine(std::string_view shown) {
  writeShown(shown);
  newline();
}

void Console::filled(char* end) {
  if (end != buffer_.get() + used_) atLineStart_ = end[-1] == '\n';
  used_ = static_cast<std::size_t>(end - buffer_.get());
  if (used_ >= kFlushAt) flush();
}

void Console::newline() {
  append("\n");
  atLineStart_ = true;
}

void Console::clearScreen() {
  if (mode_.terminal) append("\x1b[H\x1b[2J");
  atLineStart_ = true;
}

void Console::setForeground(int pcColour) {
  if (!mode_.colour) return;
  if (!colourChanged_) {
    colouredTerminal.store(fd_);
    runOnEndingSignal(resetColoursOnSignal);
  }
  append("\x1b[" + std::to_string(ansiColour(pcColour)) + "m");
  colourChanged_ = true;
}

void Console::flush() {
  if (used_ != 0 && error_ == 0 && !writeAll(fd_, {buffer_.get(), used_})) error_ = errno;
  used_ = 0;
}

}  // namespace dos
