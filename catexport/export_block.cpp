#include "export_block.h"

#include <cstring>
#include <string_view>

#include "empty_field.h"

namespace dos {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kLabelWidth = 12;

// label and field and a line end at out; the end of what was written.
char* putLine(char* out, std::string_view label, std::string_view field) {
  std::memcpy(out, label.data(), kLabelWidth);
  std::memcpy(out + kLabelWidth, field.data(), field.size());
  out += kLabelWidth + field.size();
  std::memcpy(out, kLineEnd.data(), kLineEnd.size());
  return out + kLineEnd.size();
}

}  // namespace

// The lines go straight into the file's write buffer, with the sizes of the
// fields known here. The empty line after them is written as an empty text,
// which cuts the file off after the block.
void writeExportBlock(LineFile& text, const CatalogueRecord& record) {
  char* out = lineRoom(text);
  out = putLine(out, "Spiel     : ", record.title());
  out = putLine(out, "Autor     : ", record.author());
  out = putLine(out, "Box/Disk  : ", record.boxDisk());
  out = putLine(out, "Beschr.   : ", record.description(1));
  for (std::size_t line = 2; line <= 7; ++line) {
    if (!isEmptyField(record.description(line))) out = putLine(out, "            ", record.description(line));
  }
  linesWritten(text, out);
  ioWriteLine(text, "");
}

}  // namespace dos
