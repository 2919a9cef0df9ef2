#pragma once
// What the same-work programs share. Each does one small tool's work on the
// benchmark's input (the same screen bytes, the same file, written beside
// it and renamed over it) as plainly as a simple loop can, so that the
// tool's time can be held against it. They are for measuring only: the
// screen is taken to be no terminal, and input the benchmark does not make
// ends them with a message.
#include <cstddef>
#include <string>

namespace same_work {

// Prints "PROGRAM: what" (and the reason err gives) on standard error and
// exits with status 1.
[[noreturn]] void fail(const char* what, int err = 0);

// The first of LC_ALL, LC_CTYPE and LANG that is set names UTF-8.
bool utf8Locale();

// How each code page 437 byte shows on the screen: printable ASCII, TAB,
// CR and LF as they are, the others as their UTF-8 glyph or as "?".
class ScreenForms {
 public:
  explicit ScreenForms(bool utf8);
  // bytes in their screen form at out, which has room for 3 bytes a byte
  // and one more; the end of what was written.
  char* show(const char* bytes, std::size_t size, char* out) const;

 private:
  char form_[256][4];
  unsigned char length_[256];
};

// Bytes gathered and written to a descriptor once flushAt of them wait.
class Output {
 public:
  Output(int fd, std::size_t flushAt);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  // Room for `bytes` more at the end, which done() then takes. Inline, as
  // a program written in one file would have them.
  char* room(std::size_t bytes) {
    if (used_ + bytes > 2 * flushAt_) [[unlikely]]
      makeRoom(bytes);
    return buffer_ + used_;
  }
  void done(char* end) {
    used_ = static_cast<std::size_t>(end - buffer_);
    if (used_ >= flushAt_) [[unlikely]]
      flush();
  }
  void append(const char* bytes, std::size_t size);
  void append(const std::string& text) { append(text.data(), text.size()); }
  void flush();
  int fd() const { return fd_; }

 private:
  void makeRoom(std::size_t bytes);

  int fd_;
  std::size_t flushAt_;
  char* buffer_;
  std::size_t used_ = 0;
};

// A file that takes the place of `name` when committed: created beside it
// with the old file's permission bits (or a new file's), renamed over it.
class ReplacedFile {
 public:
  explicit ReplacedFile(const char* name);
  int fd() const { return fd_; }
  void commit();

 private:
  std::string name_;
  std::string newName_;
  int fd_;
};

// name opened for reading.
int openInput(const char* name);

// Up to size bytes from fd, fewer only at the end of the file.
std::size_t readFull(int fd, char* to, std::size_t size);

}  // namespace same_work
