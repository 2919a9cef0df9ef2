#include "dirsum.h"

#include <cerrno>
#include <cmath>
#include <optional>

#include "console.h"
#include "errors.h"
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

// FILES.GET replaced by what this run wrote; status unless that fails.
int finishNames(Console& console, OutputFile& names, int status) {
  if (!names.commit()) return reportSystemError(console, kProgram, kNamesFile, names.error());
  return status;
}

int summarise(Console& console, LineFile& listing, OutputFile& names) {
  double total = 0;
  for (;;) {
    const std::string_view line = ioReadLineView(listing);
    if (listing.error() != 0) {
      return finishNames(console, names, reportSystemError(console, kProgram, kListingFile, listing.error()));
    }
    if (listing.endReached()) {
      console.writeLine("Error End");
      return finishNames(console, names, 1);
    }
    console.writeLine(line);

    const std::optional<double> size = readNumber(sizeField(line));
    if (!size) return finishNames(console, names, reportFatal(console, kOverflowError));
    console.write(NumberText(*size).view());
    console.writeLine(" ");

    if (*size != 0) {
      ioWriteLine(names.lines(), nameField(line));
      if (names.error() != 0) return reportSystemError(console, kProgram, kNamesFile, names.error());
    }
    total = *size + total;
    if (std::isinf(total)) return finishNames(console, names, reportFatal(console, kOverflowError));

    if (isTerminator(line)) {
      console.write("Menge (MBytes):");
      console.writeLine(NumberText(total).view());
      return finishNames(console, names, 0);
    }
  }
}

}  // namespace

int runDirsum(Console& console) {
  // The listing is only read, so a read-only one will do.
  LineFile listing = ioOpenOrCreate(kListingFile, Access::readPreferred);
  if (!listing.isOpen()) return reportSystemError(console, kProgram, kListingFile, errno);
  OutputFile names = openOutput(kNamesFile);
  if (!names.isOpen()) return reportSystemError(console, kProgram, kNamesFile, names.error());
  return summarise(console, listing, names);
}

}  // namespace dos
