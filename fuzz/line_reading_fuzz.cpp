// ioReadLine over arbitrary files, with lines written between the reads,
// against a plain model of the line rule on the whole file.
//
// Input: a flags byte, a padding byte, then the file. Flags bit 7 puts a
// run of long lines before the file so that it straddles the end of the
// line reader's read buffer; bits 0-3 write a line after every that many
// reads (0: never), every third of them an empty one.
#include <algorithm>
#include <string>

#include "fuzz_check.h"
#include "line_file.h"
#include "memory_file.h"

namespace {

using fuzzing::check;
using fuzzing::fileBytes;
using fuzzing::memoryFile;

constexpr char kEofChar = 0x1A;

class LineModel {
 public:
  explicit LineModel(std::string content) : content_(std::move(content)) {}

  std::string read(bool& endReached) {
    applyCut();
    const auto from = std::min(static_cast<std::size_t>(position_), content_.size());
    // The text ends at the first 0x1A from here on, or with the file.
    const std::size_t eof = content_.find(kEofChar, from);
    const std::string text = content_.substr(from, eof == std::string::npos ? eof : eof - from);
    endReached = text.empty();
    const std::size_t lf = text.find('\n');
    const std::size_t end = lf == std::string::npos ? text.size() : lf;
    position_ += static_cast<std::int64_t>(lf == std::string::npos ? end : end + 1);
    return text.substr(0, end > 0 && text[end - 1] == '\r' ? end - 1 : end);
  }

  void write(const std::string& text) {
    const std::string bytes = text + "\r\n";
    const auto at = static_cast<std::size_t>(position_);
    if (content_.size() < at + bytes.size()) content_.resize(at + bytes.size(), '\0');
    content_.replace(at, bytes.size(), bytes);
    position_ += static_cast<std::int64_t>(bytes.size());
    if (text.empty()) cutPending_ = true;
  }

  // The file once everything written has reached it.
  const std::string& flushed() {
    applyCut();
    return content_;
  }
  std::int64_t position() const { return position_; }

 private:
  void applyCut() {
    if (cutPending_) content_.resize(static_cast<std::size_t>(position_), '\0');
    cutPending_ = false;
  }

  std::string content_;
  std::int64_t position_ = 0;
  bool cutPending_ = false;
};

std::string paddedFile(std::string_view file, bool pad, std::uint8_t padByte) {
  if (!pad) return std::string(file);
  // Long CR LF lines up to a little before the read buffer's end.
  std::string padding;
  const std::size_t length = dos::kReadBufferSize - std::size_t{padByte} * 3;
  const std::string line = std::string(509, 'x') + "\r\n";
  while (padding.size() < length) padding += line;
  padding.resize(length);
  return padding + std::string(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t flags = data[0];
  const std::string content = paddedFile(fuzzing::bytes(data + 2, size - 2), (flags & 0x80) != 0, data[1]);
  const int writeEvery = flags & 0x0F;

  LineModel model(content);
  dos::LineFile file(memoryFile(content));
  // Every read but the last moves on by one byte at least, every write by two.
  const std::size_t limit = 2 * content.size() + 64;
  int writes = 0;
  for (std::size_t reads = 1;; ++reads) {
    check(reads <= limit, "reading comes to the end of the file");
    bool modelEnd = false;
    const std::string expected = model.read(modelEnd);
    const std::string_view line = dos::ioReadLineView(file);
    check(line == expected, "the line is the one the line rule gives");
    check(file.endReached() == modelEnd, "the end is reported where the file ends");
    check(file.position() == model.position(), "the next line starts where the rules say");
    if (file.endReached()) break;
    if (writeEvery != 0 && reads % static_cast<std::size_t>(writeEvery) == 0) {
      // Every third write is the empty text, which cuts the file off.
      const std::string text = ++writes % 3 == 0 ? std::string() : std::string(line.substr(0, 40));
      model.write(text);
      dos::ioWriteLine(file, text);
    }
  }
  check(file.flush(), "the writes reach the file");
  check(file.error() == 0, "no read or write failed");
  check(fileBytes(file.fd()) == model.flushed(), "the file holds what was written where it was written");
  return 0;
}
