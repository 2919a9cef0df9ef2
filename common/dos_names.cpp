#include "dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "cp437.h"
#include "host_names.h"

namespace dos {
namespace {

bool exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// The host spellings of a component to try as they are: the one given, then
// its upper case (the form DOS itself writes), each as hostSpellingsOf says.
std::vector<std::string> exactSpellings(std::string_view name) {
  std::vector<std::string> spellings = hostSpellingsOf(name);
  for (std::string& upper : hostSpellingsOf(dosUpperCase(name))) {
    if (std::find(spellings.begin(), spellings.end(), upper) == spellings.end()) spellings.push_back(std::move(upper));
  }
  return spellings;
}

// The entry of dir whose DOS form equals name without regard to case, first
// in byte order; nothing when there is none.
std::optional<std::string> caseBlindEntry(const std::string& dir, std::string_view name) {
  DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
  if (stream == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view candidate = entry->d_name;
    if (best && candidate >= *best) continue;
    if (sameDosName(dosFormOf(candidate), name)) best = candidate;
  }
  closedir(stream);
  return best;
}

std::string resolveComponent(const std::string& dir, std::string_view name) {
  for (const std::string& spelling : exactSpellings(name)) {
    if (exists(dir + spelling)) return spelling;
  }
  if (std::optional<std::string> found = caseBlindEntry(dir, name)) return std::move(*found);
  return newHostNameOf(name);
}

}  // namespace

bool sameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (cp437Upper(static_cast<unsigned char>(a[i])) != cp437Upper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool hasDrivePrefix(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && (name[0] == 'C' || name[0] == 'c');
}

namespace {

// Takes a C: drive off the name; false for another drive.
bool dropDrive(std::string_view& dosName) {
  if (dosName.size() < 2 || dosName[1] != ':') return true;
  if (!hasDrivePrefix(dosName)) return false;
  dosName.remove_prefix(2);
  return true;
}

// Where the component that starts at pos ends: at a separator or the name's end.
std::size_t componentEnd(std::string_view dosName, std::size_t pos) {
  while (pos < dosName.size() && !isDosSeparator(dosName[pos])) ++pos;
  return pos;
}

// One component behind the host path of the folders before it: "." and
// ".." as they are, any other name in the spelling it has there.
void appendComponent(std::string& path, std::string_view component) {
  if (component == "." || component == "..") {
    path.append(component);
  } else {
    path.append(resolveComponent(path, component));
  }
}

}  // namespace

std::optional<std::string> hostPath(std::string_view dosName) {
  // The host would cut the name at a NUL and find a different file.
  if (dosName.find('\0') != std::string_view::npos) return std::nullopt;
  if (!dropDrive(dosName)) return std::nullopt;
  std::string path;
  if (!dosName.empty() && isDosSeparator(dosName.front())) path = "/";
  std::size_t pos = 0;
  while (pos < dosName.size()) {
    const std::size_t end = componentEnd(dosName, pos);
    std::string_view component = dosName.substr(pos, end - pos);
    if (!component.empty()) {
      appendComponent(path, component);
      if (end < dosName.size()) path += '/';
    }
    pos = end + 1;
  }
  return path;
}

}  // namespace dos
