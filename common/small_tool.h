#pragma once
// The main of a small tool: the process start, its command line, its own
// work, and then, after its files are finished, a screen that failed.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "standard_options.h"

namespace dos {

class Console;

// The tool's own work on the names of its command line; returns the exit
// status.
using ToolWork = std::function<int(Console& console, const std::vector<std::string_view>& names)>;

// The exit status for main: the work's, or 1 ("PROGRAM: standard output:
// reason") when what it showed could not be written.
int runSmallTool(int argc, const char* const* argv, const ProgramInfo& info, std::size_t nameCount,
                 const ToolWork& work);

}  // namespace dos
