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

const dirent* DirectorySearch::nextMatch() {
  if (dir_ == nullptr) return nullptr;
  while (const dirent* found = readdir(dir_)) {
    const std::string_view name = found->d_name;
    if (atRoot_ && (name == "." || name == "..")) continue;
    dosName_ = dosFormOf(name);
    if (matchPattern(pattern_, dosName_)) return found;
  }
  return nullptr;
}

bool DirectorySearch::allows(std::uint8_t attributes) const {
  return (attributes & kSearchableBits & ~allowed_) == 0;
}

std::optional<DosEntry> DirectorySearch::next() {
  while (const dirent* found = nextMatch()) {
    // Dangling links and entries gone since the read are passed over.
    std::optional<DosEntry> entry = dosEntryAt(dirfd(dir_), found->d_name);
    if (entry && allows(entry->attributes)) return entry;
  }
  return std::nullopt;
}

std::optional<FoundName> DirectorySearch::nextName() {
  while (const dirent* found = nextMatch()) {
    std::optional<std::uint8_t> attributes = dosAttributesOfType(found->d_type, found->d_name);
    if (!attributes) {
      const std::optional<DosEntry> entry = dosEntryAt(dirfd(dir_), found->d_name);
      if (!entry) continue;
      attributes = entry->attributes;
    }
    if (allows(*attributes)) return FoundName{std::move(dosName_), *attributes};
  }
  return std::nullopt;
}

}  // namespace dos
