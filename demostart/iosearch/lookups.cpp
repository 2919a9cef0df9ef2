/*
 * Answers whether a DOS name is a readable file or a directory, and fetches one directory entry.
 * Names without wildcards go through hostPath first, and a name it cannot map counts as not there.
 * ioFindFile leaves its result in foundEntry, shared by the whole program, and the ioFound
 * functions only read it, so a caller searches first and reads them before the next successful
 * search.
 */
#include "lookups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "directory_search.h"
#include "dos_entry.h"
#include "dos_names.h"
#include "match_pattern.h"

namespace dos {
namespace {

constexpr std::uint8_t kAllEntries = attr::hidden | attr::system | attr::directory;

// The entry of the last successful ioFindFile.
DosEntry foundEntry;

bool isRoot(std::string_view path) {
  // Any one-character path passes, "A" as well as "\"; ioDirExists asks only after it has seen a
  // trailing separator.
  return path.size() == 1 || (path.size() == 3 && path[1] == ':' && isDosSeparator(path[2]));
}

std::optional<DosEntry> lookUp(std::string_view name) {
  if (hasWildcards(name)) return DirectorySearch(name, kAllEntries).next();
  // "DOOM\" and "C:" do not end in an entry's name, so there is nothing to look up.
  if (name.empty() || isDosSeparator(name.back()) || name.back() == ':') return std::nullopt;
  std::optional<std::string> path = hostPath(name);
  if (!path) return std::nullopt;
  return dosEntryAt(AT_FDCWD, *path);
}

}  // namespace

std::optional<struct stat> statForReading(const std::string& hostPath) {
  // O_NOCTTY keeps a terminal opened by name from becoming the controlling terminal.
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  const bool known = fstat(fd, &st) == 0;
  close(fd);
  return known ? std::optional(st) : std::nullopt;
}

bool ioFileExists(std::string_view name) {
  if (hasWildcards(name)) return false;
  std::optional<std::string> path = hostPath(name);
  if (!path || path->empty()) return false;
  const std::optional<struct stat> st = statForReading(*path);
  // Linux lets a directory be opened read-only, so the mode has to rule it out.
  return st && !S_ISDIR(st->st_mode);
}

bool ioDirExists(std::string_view path) {
  if (!path.empty() && isDosSeparator(path.back()) && !isRoot(path)) path.remove_suffix(1);
  // DOS refuses a directory name that still ends in a separator.
  if (path.empty() || (isDosSeparator(path.back()) && !isRoot(path))) return false;
  std::optional<std::string> host = hostPath(path);
  if (!host) return false;
  // A bare drive ("C:") names its current directory.
  const char* directory = host->empty() ? "." : host->c_str();
  // stat follows symbolic links, so a link to a directory counts as one.
  struct stat st {};
  return stat(directory, &st) == 0 && S_ISDIR(st.st_mode);
}

bool ioFindFile(std::string_view name) {
  std::optional<DosEntry> entry = lookUp(name);
  if (!entry) return false;
  foundEntry = std::move(*entry);
  return true;
}

std::uint32_t ioFoundSize() { return foundEntry.size; }
std::uint16_t ioFoundDate() { return foundEntry.stamp.date; }
std::uint16_t ioFoundTime() { return foundEntry.stamp.time; }
std::uint8_t ioFoundAttr() { return foundEntry.attributes; }

}  // namespace dos
