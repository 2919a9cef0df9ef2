#include "directory_search.h"

#include <sys/stat.h>

#include "dos_names.h"
#include "host_names.h"
#include "match_pattern.h"

namespace dos {
namespace {

constexpr std::uint8_t kSearchableBits = attr::hidden | attr::system | attr::directory;

bool isRootDirectory(DIR* dir) {
  struct stat here {};
  struct stat root {};
  return fstat(dirfd(dir), &here) == 0 && stat("/", &root) == 0 && here.st_dev == root.st_dev &&
         here.st_ino == root.st_ino;
}

}  // namespace

DirectorySearch::DirectorySearch(std::string_view mask, std::uint8_t allowed) : allowed_(allowed) {
  std::size_t cut = mask.find_last_of("\\/") + 1;  // 0 without a separator
  if (cut == 0 && mask.size() >= 2 && mask[1] == ':') cut = 2;
  pattern_ = mask.substr(cut);
  std::optional<std::string> dir = hostPath(mask.substr(0, cut));
  if (!dir || pattern_.empty()) return;
  dir_ = opendir(dir->empty() ? "." : dir->c_str());
  if (dir_ != nullptr) atRoot_ = isRootDirectory(dir_);
}

DirectorySearch::~DirectorySearch() {
  if (dir_ != nullptr) closedir(dir_);
}

std::optional<DosEntry> DirectorySearch::next() {
  if (dir_ == nullptr) return std::nullopt;
  while (const dirent* found = readdir(dir_)) {
    const std::string_view name = found->d_name;
    if (atRoot_ && (name == "." || name == "..")) continue;
    if (!matchPattern(pattern_, dosFormOf(name))) continue;
    // Dangling links and entries gone since the read are passed over.
    std::optional<DosEntry> entry = dosEntryAt(dirfd(dir_), found->d_name);
    if (entry && (entry->attributes & kSearchableBits & ~allowed_) == 0) return entry;
  }
  return std::nullopt;
}

}  // namespace dos
