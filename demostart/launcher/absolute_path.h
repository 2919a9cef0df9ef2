#pragma once
// A host path made absolute against the working directory.
#include <string>

namespace dos {

// path when it begins with "/", else the working directory, "/" and path,
// as std::filesystem::absolute makes it (whose part of the C++ library
// would triple the launcher's size and lengthen its start); path as it is
// when the working directory has no name (it was removed).
std::string absoluteHostPath(const std::string& path);

}  // namespace dos
