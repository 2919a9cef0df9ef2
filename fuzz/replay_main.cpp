// A fuzz target as a plain program: every file of the given folders (and
// every file given) goes through LLVMFuzzerTestOneInput once, in name order.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_check.h"

namespace {

// A path that is not a folder comes back as the only element. A folder is walked with all its
// subfolders, and only regular files count.
std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& given) {
  if (!std::filesystem::is_directory(given)) return {given};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(given)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // The directory iterator promises no order; sorting whole paths makes every run replay the same
  // sequence.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Usage: %s DIRECTORY_OR_FILE...\n", argv[0]);
    return 2;
  }
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    std::error_code error;
    if (!std::filesystem::exists(argv[i], error)) {
      std::fprintf(stderr, "%s: %s: no such file or directory\n", argv[0], argv[i]);
      return 1;
    }
    // A target may change the working directory.
    for (const auto& path : inputsOf(std::filesystem::absolute(argv[i]))) {
      std::ifstream in(path, std::ios::binary);
      const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // An empty file is a valid input: it opens, yields no bytes and reaches the target with size
      // 0.
      if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "%s: %s: cannot be read\n", argv[0], path.c_str());
        return 1;
      }
      // A broken property ends the process through abort, so the return value is not needed.
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
      ++replayed;
    }
  }
  // Folders without a regular file would test nothing, so that counts as a failure and not as a
  // pass.
  if (replayed == 0) {
    std::fprintf(stderr, "%s: no inputs\n", argv[0]);
    return 1;
  }
  std::printf("%d inputs replayed\n", replayed);
  return 0;
}
