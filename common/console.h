#pragma once
// The small tools' screen: standard output through one buffer, code page 437
// shown so that no byte of a data file can reach the terminal as a control.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console_mode.h"

namespace dos {

// The bytes shown as they are: printable ASCII, TAB, CR and LF. Every other
// byte shows as its UTF-8 glyph, or as "?" without UTF-8.
constexpr bool passesAsIs(unsigned char byte) {
  return (byte >= 0x20 && byte <= 0x7E) || byte == '\t' || byte == '\r' || byte == '\n';
}

// A text in the form the screen shows it, made once (Console::shownText) so
// that its parts, a line's tails say, are written again without being shown
// anew.
class ShownText {
 public:
  // The form of the text's bytes from `first` on, or of `count` of them.
  std::string_view from(std::size_t first) const { return part(first, size_ - first); }
  std::string_view part(std::size_t first, std::size_t count) const {
    return {form_.data() + at(first), at(first + count) - at(first)};
  }

 private:
  friend class Console;
  std::size_t at(std::size_t index) const { return starts_.empty() ? index : starts_[index]; }

  std::string form_;
  std::size_t size_ = 0;  // of the text
  // Where each byte's form begins, and the end; none while every byte
  // shows as one.
  std::vector<std::size_t> starts_;
};

class Console {
 public:
  Console(int fd, ConsoleMode mode);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Code page 437 text at the cursor.
  void write(std::string_view text) { put({text}, false); }
  void newline();
  void writeLine(std::string_view text) { put({text}, true); }
  // Each text on a line of its own (a line and its echo, say).
  void writeLines(std::initializer_list<std::string_view> texts) { put(texts, true); }
  ShownText shownText(std::string_view text) const;
  // Bytes already in the screen's form (from a ShownText), as they are.
  void writeShown(std::string_view shown);
  void writeShownLine(std::string_view shown);
  // Room at the cursor for `bytes` bytes of printable ASCII and line breaks
  // that the caller writes there itself (a number's text, say); filled()
  // takes them up to end.
  char* roomFor(std::size_t bytes);
  void filled(char* end);
  void clearScreen();
  // PC colour number 0-15.
  void setForeground(int pcColour);
  bool atLineStart() const { return atLineStart_; }
  void flush();
  // Resets the colours and flushes; false when the screen failed.
  bool finish();
  // errno of the first failed write, 0 while all went well. What is shown
  // after it is dropped.
  int error() const { return error_; }

 private:
  void append(std::string_view bytes);
  void put(std::initializer_list<std::string_view> texts, bool lineBreaks);

  int fd_;
  ConsoleMode mode_;
  // Written up to used_; the rest is room, so that text is copied in blocks
  // without a check of the size at each byte.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  bool atLineStart_ = true;
  bool colourChanged_ = false;
  int error_ = 0;
};

}  // namespace dos
