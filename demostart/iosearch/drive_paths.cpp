/*
 * Splits DOS paths into their parts and names the current drive and its working directory, with C:
 * as the one drive.
 */
#include "drive_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "host_names.h"

namespace dos {
namespace {

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'y'); }

}  // namespace

int ioSplitPath(std::string_view path, std::string& drive, std::string& directory, std::string& file) {
  // path may be one of the parts: the new ones are built before any changes.
  std::string newDrive;
  std::string newDirectory;
  std::string newFile;
  int code = split_code::ok;
  if (path.empty()) {
    code = split_code::empty;
  } else if (path.size() >= 2 && path[1] == ':' && !isDriveLetter(path[0])) {
    code = split_code::badDrive;
  } else if (path.size() <= kLongestPath) {
    // The drive comes off first, so that "C:A.LMP" gives "C:", an empty directory and "A.LMP".
    const std::size_t driveLength = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    const std::string_view rest = path.substr(driveLength);
    const std::size_t cut = rest.rfind('\\') + 1;  // 0 without a backslash
    newDrive = path.substr(0, driveLength);
    newDirectory = rest.substr(0, cut);
    newFile = rest.substr(cut);
  }
  drive = std::move(newDrive);
  directory = std::move(newDirectory);
  file = std::move(newFile);
  return code;
}

std::string ioCurrentDrive() { return "C:"; }

std::string ioCurrentDir(std::string_view drive) {
  if (drive.empty() || (drive[0] != 'C' && drive[0] != 'c')) return "";
  // Given no buffer, getcwd allocates one of fitting size, which has to be released with free.
  std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  if (cwd == nullptr || cwd.get()[0] != '/') return "";
  std::string dir = dosFormOfPath(cwd.get());
  for (char& c : dir) {
    if (c == '/') c = '\\';
  }
  // The root is already a lone backslash here and must not get a second one.
  if (dir.back() != '\\') dir += '\\';
  return dir;
}

}  // namespace dos
