#pragma once
// The text form of one catalogue record in spiele.txt.
#include "catalogue_record.h"
#include "line_file.h"

namespace dos {

// The four labelled lines, the description lines 2 to 7 that are not empty
// (indented to the same column), then an empty line. Fields go out exactly
// as stored.
void writeExportBlock(LineFile& text, const CatalogueRecord& record);

}  // namespace dos
