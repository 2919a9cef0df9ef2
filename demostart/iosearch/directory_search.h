#pragma once
// DOS's find first / find next over a host directory.
#include <dirent.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dos_entry.h"

namespace dos {

// The entries of a mask's directory whose names match its pattern (the last
// component, after the last separator or the drive's colon), in the order
// the host's directory read gives them. Entries with the hidden, system or
// directory bit come only when that bit is in allowed; "." and ".." come in
// every directory but the root.
class DirectorySearch {
 public:
  DirectorySearch(std::string_view mask, std::uint8_t allowed);
  ~DirectorySearch();
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;

  // The next entry found; nullopt at the end, and at once when the mask's
  // drive or directory does not exist or cannot be read.
  std::optional<DosEntry> next();

 private:
  DIR* dir_ = nullptr;
  std::string pattern_;
  std::uint8_t allowed_;
  bool atRoot_ = false;
};

}  // namespace dos
