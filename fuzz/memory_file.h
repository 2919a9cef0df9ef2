#pragma once
// Files in memory for the fuzz targets: no disk, no names, gone with the
// last descriptor.
#include <string>

namespace fuzzing {

// A new file that holds content, its offset at the end.
int memoryFile(const std::string& content);

// Everything the file holds now.
std::string fileBytes(int fd);

}  // namespace fuzzing
