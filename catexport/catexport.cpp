#include "catexport.h"

#include <cerrno>
#include <string_view>

#include "catalogue_file.h"
#include "console.h"
#include "errors.h"
#include "export_block.h"
#include "output_file.h"

namespace dos {
namespace {

constexpr std::string_view kProgram = "catexport";
constexpr std::string_view kTextName = "spiele.txt";
constexpr std::string_view kCatalogueName = "katalog.lst";

// spiele.txt replaced by what this run wrote; status unless that fails.
int finishText(Console& console, OutputFile& text, int status) {
  // The screen so far first, so that an output written to the same stream comes after it.
  console.flush();
  if (!text.commit()) return reportSystemError(console, kProgram, kTextName, text.error());
  return status;
}

int exportCatalogue(Console& console) {
  OutputFile text = openOutput(kTextName);
  if (!text.isOpen()) return reportSystemError(console, kProgram, kTextName, text.error());
  Catalogue catalogue = openCatalogue();
  if (!catalogue.isOpen()) return reportFatal(console, dosErrorNumber(catalogue.error()));
  const std::optional<std::int64_t> count = recordCount(catalogue);
  if (!count && catalogue.error() == ESPIPE) {
    return reportError(console, kProgram, kCatalogueName, "a pipe or terminal has no length to count records by");
  }
  if (!count) return reportFatal(console, dosErrorNumber(catalogue.error()));

  console.clearScreen();
  // Record 1 is not part of the listing. A catalogue that could not be read
  // whole leaves the old export as it was.
  for (std::int64_t number = 2; number <= *count; ++number) {
    if (!readRecord(catalogue, number)) return reportFatal(console, dosErrorNumber(catalogue.error()));
    if (!catalogue.recordWhole()) {
      return reportError(console, kProgram, kCatalogueName, "it became shorter during the export");
    }
    console.writeLine(catalogue.record().title());
    writeExportBlock(text.lines(), catalogue.record());
    if (text.error() != 0) break;
  }
  return finishText(console, text, 0);
}

}  // namespace

int runCatexport(Console& console) {
  return reportingOutOfMemory(console, kProgram, kCatalogueName, [&] { return exportCatalogue(console); });
}

}  // namespace dos
