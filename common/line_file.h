#pragma once
// IOSEARCH's line-oriented file operations over a host file, buffered so that
// a line costs no system call.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "unique_handle.h"

namespace dos {

// A LineFile reads this many bytes at a time (more only for a longer line)
// and writes out what waits once it reaches kWriteFlushAt.
inline constexpr std::size_t kReadBufferSize = std::size_t{256} * 1024;
inline constexpr std::size_t kWriteFlushAt = std::size_t{1024} * 1024;
// A line up to kWriteFlushAt long fits behind what waits for the flush;
// only a longer one is written in pieces, a full buffer at a time.
inline constexpr std::size_t kWriteBufferSize = 2 * kWriteFlushAt;

enum class Access {
  readWrite,  // as DOS: for reading and writing, else (mode 0222) for writing only
  readOnly,   // an input, only read: a FIFO then waits for its writer, as a shell's "<" does
  any,        // a record file: read-write, else write-only, else read-only
};

// Where the bytes of a file are read and written.
enum class Placement {
  atOffsets,  // a file that seeks: at the line's position (pread, pwrite)
  fromStart,  // written in order from its start (write(2)), so that its offset says how much was written
  stream,     // a pipe, terminal or device: in order (read(2), write(2)), and never cut
};

class LineFile {
 public:
  LineFile() = default;  // the failed open: no file
  // fd at its offsets when it seeks, else as a stream.
  explicit LineFile(int fd);
  LineFile(int fd, Placement placement) : fd_(fd), placement_(placement) {}
  // A move hands the file on. Assigning over an open file closes it
  // without writing what it buffered: close() it first to keep that.
  LineFile(LineFile&& other) noexcept = default;
  LineFile& operator=(LineFile&& other) noexcept = default;
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;
  ~LineFile();

  bool isOpen() const { return fd_.held(); }
  int fd() const { return fd_.get(); }
  std::int64_t position() const { return position_; }
  // The last ioReadLine found no line: the text had ended (at the end of
  // the file or at a 0x1A).
  bool endReached() const { return endReached_; }
  // errno of the first failed read or write, 0 while all went well.
  int error() const { return error_; }

  // Writes what is buffered; false (and error() set) when that fails.
  bool flush();
  // Flushes and cuts the file off after the last byte this run wrote, so
  // that no old content stays behind it.
  bool finishOutput();
  bool close();

  friend std::string_view ioReadLineView(LineFile& file);
  friend std::string_view ioTextAhead(LineFile& file);
  friend void ioSkipAhead(LineFile& file, std::size_t length);
  friend void ioWriteLine(LineFile& file, std::string_view text);
  friend char* lineRoom(LineFile& file);
  friend void linesWritten(LineFile& file, const char* end);

 private:
  std::string_view bufferedFrom(std::int64_t from) const;
  bool textEndsInBuffer() const;
  void readMore(std::int64_t from);
  void startWrite();
  void queueLine(std::string_view text);
  void writePending();
  void writeWhenFull();
  void fail(int err);
  void cut();

  FileDescriptor fd_;
  Placement placement_ = Placement::atOffsets;
  std::int64_t position_ = 0;
  bool endReached_ = false;
  int error_ = 0;
  // Read buffer: bufferSize_ file bytes from bufferStart_ on. Not a vector:
  // its growth would clear every byte that the next read overwrites.
  std::unique_ptr<char[]> buffer_;
  std::size_t bufferCapacity_ = 0;
  std::size_t bufferSize_ = 0;
  std::int64_t bufferStart_ = 0;
  bool bufferHoldsEnd_ = false;  // the buffer reaches the end of the file
  std::size_t textEnd_ = 0;      // in the buffer: its first 0x1A, or its size
  // Write buffer, made at the first write: pendingSize_ bytes that go to
  // the file from writeStart_ on.
  std::unique_ptr<char[]> pending_;
  std::size_t pendingSize_ = 0;
  std::int64_t writeStart_ = 0;
  bool cutPending_ = false;  // an empty text was written, and the file not cut since
};

// Opens name (through the DOS name mapping), creating it empty when it does
// not exist. A closed LineFile and errno set when that fails.
LineFile ioOpenOrCreate(std::string_view name, Access access = Access::readWrite);

// The same for a host path, taken as it is. The kernel follows its links, so
// that its protection of links in sticky world-writable folders holds.
LineFile openHostFile(const std::string& hostPath, Access access);

// The next line (line_rule.h): the bytes up to the first LF, 0x1A or the end
// of the file, a CR right before that end dropped; reading goes on after an
// LF, and a 0x1A ends the text. "" with endReached() once the text has
// ended. The view lives until the next operation on the file.
std::string_view ioReadLineView(LineFile& file);
inline std::string ioReadLine(LineFile& file) { return std::string(ioReadLineView(file)); }

// The text read ahead of the current position, up to its 0x1A or as far as
// the read buffer holds it (empty while written lines wait), for a reader
// that finds the next line in it by the line rule itself; ioSkipAhead then
// moves the position past that line and its line end. The view lives until
// the next operation on the file.
std::string_view ioTextAhead(LineFile& file);
void ioSkipAhead(LineFile& file, std::size_t length);

// text and CR LF at the current position; an empty text first cuts the file
// off there.
void ioWriteLine(LineFile& file, std::string_view text);

// Room for up to 1 MiB at the current position, for lines with their CR LF
// that the caller writes straight into the write buffer; linesWritten takes
// them up to end. For many lines at once, with no copy.
char* lineRoom(LineFile& file);
void linesWritten(LineFile& file, const char* end);

}  // namespace dos
