/*
 * Joins the two paths as text, so "." and ".." parts stay and the file need not exist.
 */
#include "absolute_path.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace dos {

std::string absoluteHostPath(const std::string& path) {
  if (path.starts_with('/')) return path;
  // With a null buffer getcwd allocates the result itself, which free must release.
  const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
  if (!folder) return path;
  std::string absolute(folder.get());
  // In the root folder getcwd returns "/", and a second slash would give "//DEMO1.LMP".
  if (!absolute.ends_with('/')) absolute += '/';
  return absolute + path;
}

}  // namespace dos
