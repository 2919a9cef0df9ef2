#pragma once
// Drives and paths as IOSEARCH names them: "X:", directories with a leading
// and a trailing backslash.
#include <limits.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

// The host's path limit: the longest path ioSplitPath takes.
inline constexpr std::size_t kLongestPath = PATH_MAX;

namespace split_code {
inline constexpr int ok = 0;
inline constexpr int badDrive = 1;
inline constexpr int empty = 4;
}  // namespace split_code

// Cuts path into a drive ("X:" when the second character is ":"), the
// directory up to and including its last backslash, and the file name after
// it. A path longer than the host's path limit (4,096 bytes) gives ok and
// three empty parts; every other code empties them too. Drive letters:
// "A".."Z" and "a".."y".
int ioSplitPath(std::string_view path, std::string& drive, std::string& directory, std::string& file);

// "C:", the one drive there is.
std::string ioCurrentDrive();

// The working directory of the drive named by drive's first character, as a
// DOS path ("\DOOM\DEMOS\", "\" for the root), each name in its DOS form;
// "" for any drive but C:.
std::string ioCurrentDir(std::string_view drive);

}  // namespace dos
