#include "directory_search.h"

#include <sys/stat.h>

#include "dos_names.h"
#include "host_names.h"
#include "match_pattern.h"

namespace dos {
namespace {

constexpr std::uint8_t kSearchableBits = attr::hidden | attr::system | attr::directory;

bool isRootDirectory(int fd) {
  struct stat here {};
  struct stat root {};
  return fstat(fd, &here) == 0 && stat("/", &root) == 0 && here.st_dev == root.st_dev && here.st_ino == root.st_ino;
}

// Where the mask's pattern begins: after its last separator or the drive's colon.
std::size_t patternStart(std::string_view mask) {
  const std::size_t cut = mask.find_last_of("\\/") + 1;  // 0 without a separator
  return cut == 0 && mask.size() >= 2 && mask[1] == ':' ? 2 : cut;
}

}  // namespace

DirectorySearch::DirectorySearch(std::string_view mask, std::uint8_t allowed)
    : pattern_(mask.substr(patternStart(mask))), allowed_(allowed) {
  const std::size_t cut = patternStart(mask);
  std::optional<std::string> dir = hostPath(mask.substr(0, cut));
  if (!dir || cut == mask.size()) return;
  folder_ = opendir(dir->empty() ? "." : dir->c_str());
  if (folder_ == nullptr) return;
  fd_ = dirfd(folder_);
  atRoot_ = isRootDirectory(fd_);
}

DirectorySearch::~DirectorySearch() {
  if (folder_ != nullptr) closedir(folder_);
}

const dirent64* DirectorySearch::nextMatch() {
  if (folder_ == nullptr) return nullptr;
  while (const dirent64* found = readdir64(folder_)) {
    const std::string_view name = found->d_name;
    if (atRoot_ && (name == "." || name == "..")) continue;
    // A DOS name cannot hold its separator: no path could name the entry.
    if (name.find('\\') != std::string_view::npos) continue;
    assignDosFormOf(found_.name, name);
    if (pattern_.matches(found_.name)) return found;
  }
  return nullptr;
}

bool DirectorySearch::allows(std::uint8_t attributes) const { return (attributes & kSearchableBits & ~allowed_) == 0; }

std::optional<DosEntry> DirectorySearch::next() {
  while (const dirent64* found = nextMatch()) {
    // Dangling links and entries gone since the read are passed over.
    std::optional<DosEntry> entry = dosEntryAt(fd_, found->d_name);
    if (entry && allows(entry->attributes)) return entry;
  }
  return std::nullopt;
}

const FoundName* DirectorySearch::nextName() {
  while (const dirent64* found = nextMatch()) {
    // A leading dot hides a name in either form, and the DOS form knows its length.
    std::optional<std::uint8_t> attributes = dosAttributesOfType(found->d_type, found_.name);
    if (!attributes) {
      const std::optional<DosEntry> entry = dosEntryAt(fd_, found->d_name);
      if (!entry) continue;
      attributes = entry->attributes;
    }
    found_.attributes = *attributes;
    if (allows(found_.attributes)) return &found_;
  }
  return nullptr;
}

}  // namespace dos
