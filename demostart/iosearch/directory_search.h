#pragma once
// DOS's find first / find next over a host directory.
#include <dirent.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dos_entry.h"
#include "match_pattern.h"

namespace dos {

// A matching entry's DOS name and attribute byte, the read-only bit aside.
struct FoundName {
  std::string name;
  std::uint8_t attributes = 0;
};

// The entries of a mask's directory whose names (in their DOS form) match
// its pattern (the last component, after the last separator or the drive's
// colon), in the order the host's directory read gives them. Entries with
// the hidden, system or directory bit come only when that bit is in
// allowed; "." and ".." come in every directory but the root. A host name
// that holds "\" is left out: DOS would read it as a path.
class DirectorySearch {
 public:
  DirectorySearch(std::string_view mask, std::uint8_t allowed);
  ~DirectorySearch();
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;

  // The next entry found; nullopt at the end, and at once when the mask's
  // drive or directory does not exist or cannot be read.
  std::optional<DosEntry> next();

  // The same, name and attributes only: the type the directory read tells
  // spares looking each entry up, so that a folder of thousands lists fast.
  // The entry stays valid until the next call; nullptr at the end.
  const FoundName* nextName();

 private:
  // The next entry whose DOS name matches, that name in found_.name.
  const dirent64* nextMatch();
  bool allows(std::uint8_t attributes) const;

  DIR* folder_ = nullptr;
  int fd_ = -1;  // the folder's, for looking entries up
  NamePattern pattern_;
  std::uint8_t allowed_;
  bool atRoot_ = false;
  FoundName found_;
};

}  // namespace dos
