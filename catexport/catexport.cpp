#include "catexport.h"

#include <cerrno>
#include <string_view>

#include "catalogue_file.h"
#include "console.h"
#include "errors.h"
#include "export_block.h"
#include "frame.h"
#include "line_file.h"

namespace dos {
namespace {

constexpr std::string_view kProgram = "catexport";
constexpr std::string_view kTextName = "spiele.txt";

}  // namespace

int runCatexport(Console& console) {
  LineFile text = ioOpenOrCreate(kTextName);
  if (!text.isOpen()) return reportSystemError(console, kProgram, kTextName, errno);
  Catalogue catalogue = openCatalogue();
  if (!catalogue.isOpen()) return reportFatal(console, dosErrorNumber(catalogue.error()));
  const std::optional<std::int64_t> count = recordCount(catalogue);
  if (!count) return reportFatal(console, dosErrorNumber(catalogue.error()));

  clearScreen(console);
  // Record 1 is not part of the listing.
  for (std::int64_t number = 2; number <= *count; ++number) {
    if (!readRecord(catalogue, number)) return reportFatal(console, dosErrorNumber(catalogue.error()));
    console.writeLine(catalogue.record().title());
    writeExportBlock(text, catalogue.record());
    if (text.error() != 0) break;
  }
  if (!text.finishOutput()) return reportSystemError(console, kProgram, kTextName, text.error());
  return 0;
}

}  // namespace dos
