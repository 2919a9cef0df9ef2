// dirsum_exact: dirsum with its fast path (fast_fields.cpp, fast_echo.cpp)
// replaced by the rules, so that every line and size field goes the exact
// way; its output is what the benchmark holds dirsum's against.
#include "fast_echo.h"
#include "fast_fields.h"
#include "line_file.h"
#include "listing_line.h"

namespace dos {

std::string_view fastSizeField(std::string_view line) { return sizeField(line); }

FastSize readFastSize(std::string_view, char*) { return {0.0, false, nullptr}; }

std::string_view fastNameField(std::string_view line) { return nameField(line); }

void writeFastNameLine(LineFile& file, std::string_view line) { ioWriteLine(file, nameField(line)); }

PlainLine copyPlainLine(std::string_view, char*) { return {0, 0}; }

}  // namespace dos
