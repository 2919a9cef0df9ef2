#include "dirsum.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "console.h"
#include "errors.h"
#include "fast_echo.h"
#include "fast_fields.h"
#include "line_file.h"
#include "listing_line.h"
#include "number_reading.h"
#include "number_text.h"
#include "output_file.h"

namespace dos {
namespace {

constexpr std::string_view kProgram = "dirsum";
constexpr std::string_view kListingFile = "xx";
constexpr std::string_view kNamesFile = "FILES.GET";
constexpr int kOverflowError = 6;

// Room for the longest number line: a number text, a blank, the line break.
constexpr std::size_t kNumberLineRoom = 32;

struct EntrySize {
  double value;
  bool nonZero;
};

// The entry size of a size field, its number line (the number text, a
// blank and the line break) shown at the cursor; nullopt, with nothing
// shown, beyond the range of a double. Plain decimals go the fast way,
// every other field the exact way.
std::optional<EntrySize> showEntrySize(Console& console, std::string_view field) {
  char* out = console.roomFor(kNumberLineRoom);
  const FastSize fast = readFastSize(field, out);
  EntrySize size{fast.value, fast.nonZero};
  char* end = fast.textEnd;
  if (end == nullptr) {
    const std::optional<double> value = readNumber(field);
    if (!value) return std::nullopt;
    const NumberText text(*value);
    end = std::copy(text.view().begin(), text.view().end(), out);
    size = {*value, *value != 0};
  }
  std::memcpy(end, " \n", 2);
  console.filled(end + 2);
  return size;
}

// The next line of the listing, echoed as it is read (unless the text has
// ended or the read failed): a plain line in one pass, any other by the
// rules.
std::string_view echoNextLine(Console& console, LineFile& listing) {
  const std::string_view ahead = ioTextAhead(listing);
  char* out = console.roomFor(kPlainLineRoom);
  const PlainLine plain = copyPlainLine(ahead, out);
  if (plain.next != 0) {
    console.filled(out + plain.length + 1);
    ioSkipAhead(listing, plain.next);
    return ahead.substr(0, plain.length);
  }
  const std::string_view line = ioReadLineView(listing);
  if (listing.error() == 0 && !listing.endReached()) console.writeLine(line);
  return line;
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
    const std::string_view line = echoNextLine(console, listing);
    // The names of a listing that could not be read are not put in place.
    if (listing.error() != 0) return reportSystemError(console, kProgram, kListingFile, listing.error());
    if (listing.endReached()) {
      console.writeLine("Error End");
      return finishNames(console, names, 1);
    }
    const std::optional<EntrySize> size = showEntrySize(console, fastSizeField(line));
    if (!size) return finishNames(console, names, reportFatal(console, kOverflowError));

    if (size->nonZero) {
      writeFastNameLine(names.lines(), line);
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
