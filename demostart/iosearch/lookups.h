#pragma once
// Existence tests and the lookup of one directory entry.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

// The status of a host file opened for reading only (and closed again at
// once), as a program that reads it finds it; nothing when it cannot be
// opened. A named pipe does not wait for a writer.
std::optional<struct stat> statForReading(const std::string& hostPath);

// The name can be opened for reading (and is closed again at once); a
// directory cannot, nor can a name with wildcards.
bool ioFileExists(std::string_view name);

// The path names an existing directory. One trailing backslash is dropped
// first, except from a one-character path or a root "X:\". The working
// directory is not touched.
bool ioDirExists(std::string_view path);

// Looks name up among all entries (a wildcard name: the first match in
// directory order) and keeps it as the found entry for ioFoundSize,
// ioFoundDate, ioFoundTime and ioFoundAttr. False, with the found entry
// unchanged, when there is none.
bool ioFindFile(std::string_view name);

std::uint32_t ioFoundSize();
std::uint16_t ioFoundDate();
std::uint16_t ioFoundTime();
std::uint8_t ioFoundAttr();

}  // namespace dos
