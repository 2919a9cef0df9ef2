#include "export_block.h"

#include <string>

namespace dos {

void writeExportBlock(LineFile& text, const CatalogueRecord& record) {
  std::string line;
  auto writeLine = [&](std::string_view label, std::string_view field) {
    line.assign(label).append(field);
    ioWriteLine(text, line);
  };
  writeLine("Spiel     : ", record.title());
  writeLine("Autor     : ", record.author());
  writeLine("Box/Disk  : ", record.boxDisk());
  writeLine("Beschr.   : ", record.description1());
  for (std::string_view field : {record.description2(), record.description3(), record.description4(),
                                 record.description5(), record.description6(), record.description7()}) {
    if (!isEmptyField(field)) writeLine("            ", field);
  }
  ioWriteLine(text, "");
}

}  // namespace dos
