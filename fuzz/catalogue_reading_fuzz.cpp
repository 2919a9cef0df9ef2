// The catalogue reader on arbitrary files: every record read forwards, the
// last ones backwards, and records by the numbers the input names, each as the file holds it;
// the export of each record, and its title on the console, with no control
// byte reaching the screen.
//
// Input: a flags byte, then the file. Flags bit 0 repeats the file until it
// spans more than one of the reader's chunks; bit 1 shows the console in
// UTF-8, else in ASCII.
#include <unistd.h>

#include <algorithm>
#include <string>

#include "catalogue_file.h"
#include "console.h"
#include "export_block.h"
#include "fuzz_check.h"
#include "memory_file.h"

namespace {

using fuzzing::check;

constexpr std::size_t kRecord = dos::CatalogueRecord::kSize;
constexpr std::size_t kChunkRecords = 512;  // catalogue_file.cpp's chunk
constexpr std::int64_t kExportedRecords = 40;

std::string catalogueFile(std::string_view input, bool repeat) {
  std::string file(input);
  if (repeat && !input.empty()) {
    while (file.size() <= (kChunkRecords + 1) * kRecord) file += input;
  }
  return file;
}

// Record number's bytes as the file holds them, 0x00 past its end.
std::string expectedRecord(const std::string& file, std::int64_t number) {
  const auto from = static_cast<std::size_t>(number - 1) * kRecord;
  std::string bytes = from < file.size() ? file.substr(from, kRecord) : std::string();
  bytes.resize(kRecord, '\0');
  return bytes;
}

// The ten fields one after the other: the whole record.
std::string fieldsOf(const dos::CatalogueRecord& r) {
  std::string bytes;
  for (std::string_view field : {r.title(), r.author(), r.boxDisk()}) bytes += field;
  for (std::size_t line = 1; line <= 7; ++line) bytes += r.description(line);
  return bytes;
}

void readAndCheck(dos::Catalogue& catalogue, const std::string& file, std::int64_t number) {
  check(readRecord(catalogue, number), "a record of a memory file reads");
  check(fieldsOf(catalogue.record()) == expectedRecord(file, number), "the record's fields hold the file's bytes");
}

// Plain text and, in UTF-8, whole sequences: nothing a terminal could take
// as a control.
bool safeOnScreen(const std::string& shown, bool utf8) {
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') return false;
    if (byte == 0x7F) return false;
    if (byte < 0x80) continue;
    if (!utf8) return false;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > shown.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(shown[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length - 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool utf8 = (data[0] & 2) != 0;
  const std::string file = catalogueFile(fuzzing::bytes(data + 1, size - 1), (data[0] & 1) != 0);
  dos::Catalogue catalogue{dos::LineFile(fuzzing::memoryFile(file))};
  const std::optional<std::int64_t> count = recordCount(catalogue);
  check(count && *count == static_cast<std::int64_t>(file.size() / kRecord), "whole records are counted");

  // One past the last record reads as zeros, as a short last one is filled.
  for (std::int64_t number = 1; number <= *count + 1; ++number) readAndCheck(catalogue, file, number);
  // Each step back before the chunk reads a chunk afresh: a few are enough.
  for (std::int64_t number = *count + 1; number >= std::max<std::int64_t>(1, *count - 8); --number) {
    readAndCheck(catalogue, file, number);
  }
  for (std::size_t i = 1; i + 1 < size && i < 64; i += 2) {
    readAndCheck(catalogue, file, 1 + (data[i] | data[i + 1] << 8) % (*count + 2));
  }

  dos::LineFile text(fuzzing::memoryFile(""));
  const int screen = fuzzing::memoryFile("");
  {
    dos::Console console(screen, dos::ConsoleMode{utf8, false, false});
    // A repeated file only repeats its blocks.
    for (std::int64_t number = 2; number <= std::min<std::int64_t>(*count, kExportedRecords); ++number) {
      check(readRecord(catalogue, number), "a record of a memory file reads");
      console.writeLine(catalogue.record().title());
      writeExportBlock(text, catalogue.record());
    }
  }
  check(text.finishOutput(), "the export reaches its file");
  check(safeOnScreen(fuzzing::fileBytes(screen), utf8), "no control byte reaches the screen");
  ::close(screen);
  return 0;
}
