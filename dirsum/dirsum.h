#pragma once
// Sums a file listing: echoes each line of xx with its size, writes the
// names that carry a size to FILES.GET and shows the total in megabytes.
#include <string_view>

namespace dos {

class Console;

constexpr std::string_view kDirsumBanner = "DIRSUM1 - LISTING SUMMARY";

// The program after its start-up; returns the exit status.
int runDirsum(Console& console);

}  // namespace dos
