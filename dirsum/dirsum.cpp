#include "dirsum.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <optional>

#include "console.h"
#include "errors.h"
#include "line_file.h"
#include "listing_line.h"
#include "number_reading.h"
#include "number_text.h"
#include "output_file.h"
#include "plain_decimal.h"

namespace dos {
namespace {

constexpr std::string_view kProgram = "dirsum";
constexpr std::string_view kListingFile = "xx";
constexpr std::string_view kNamesFile = "FILES.GET";
constexpr int kOverflowError = 6;

// An entry size and its number text.
struct EntrySize {
  explicit EntrySize(const PlainDecimal& plain) : value(plain.value), text(plain.text), nonZero(!plain.isZero()) {}
  explicit EntrySize(double size) : value(size), text(size), nonZero(size != 0) {}
  double value;
  NumberText text;
  bool nonZero;
};

// Plain decimals the fast way, every other field the exact way; nullopt
// beyond the range of a double. Each result is built where it stays: a copy
// would be read back in wider pieces than it was written, which stalls.
std::optional<EntrySize> readEntrySize(std::string_view field) {
  std::optional<EntrySize> size;
  if (const PlainDecimal plain = readPlainDecimal(field); plain.text != 0) {
    size.emplace(plain);
  } else if (const std::optional<double> value = readNumber(field)) {
    size.emplace(*value);
  }
  return size;
}

// FILES.GET replaced by what this run wrote; status unless that fails.
int finishNames(Console& console, OutputFile& names, int status) {
  // The screen so far first, so that an output written to the same stream comes after it.
  console.flush();
  if (!names.commit()) return reportSystemError(console, kProgram, kNamesFile, names.error());
  return status;
}

int summarise(Console& console, LineFile& listing, OutputFile& names) {
  double total = 0;
  for (;;) {
    const std::string_view line = ioReadLineView(listing);
    // The names of a listing that could not be read are not put in place.
    if (listing.error() != 0) return reportSystemError(console, kProgram, kListingFile, listing.error());
    if (listing.endReached()) {
      console.writeLine("Error End");
      return finishNames(console, names, 1);
    }
    const std::optional<EntrySize> size = readEntrySize(sizeField(line));
    if (!size) {
      console.writeLine(line);
      return finishNames(console, names, reportFatal(console, kOverflowError));
    }
    // The line and its number line in one go.
    console.writeLines({line, size->text.followedByBlank()});

    if (size->nonZero) {
      ioWriteLine(names.lines(), nameField(line));
      if (names.error() != 0) return reportSystemError(console, kProgram, kNamesFile, names.error());
    }
    total = size->value + total;
    if (std::isinf(total)) return finishNames(console, names, reportFatal(console, kOverflowError));

    // A terminator's size field holds part of "ENDE" and blanks, which read
    // as 0: only a line whose size is 0 can end the listing.
    if (!size->nonZero && isTerminator(line)) {
      console.write("Menge (MBytes):");
      console.writeLine(NumberText(total).view());
      return finishNames(console, names, 0);
    }
  }
}

}  // namespace

int runDirsum(Console& console) {
  // The listing is only read, so a read-only one will do.
  LineFile listing = ioOpenOrCreate(kListingFile, Access::readOnly);
  if (!listing.isOpen()) return reportSystemError(console, kProgram, kListingFile, errno);
  // Its lines, of any length, are what memory is needed for.
  return reportingOutOfMemory(console, kProgram, kListingFile, [&] {
    OutputFile names = openOutput(kNamesFile);
    if (!names.isOpen()) return reportSystemError(console, kProgram, kNamesFile, names.error());
    return summarise(console, listing, names);
  });
}

}  // namespace dos
