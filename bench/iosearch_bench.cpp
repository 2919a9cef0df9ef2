// ioListDirectory with "*.LMP" against a bare opendir/readdir pass over one
// directory of 10,000 files, 300 of which match.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "list_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

// kFiles / kMatches is 33 in whole numbers, and main gives every 33rd file the matching extension.
constexpr int kFiles = 10'000;
constexpr int kMatches = 300;
constexpr int kRounds = 51;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // The vector is a copy, so sorting leaves the caller's order alone. With 51 rounds the element
  // at index 25 is the true middle; an empty vector must not be passed.
  return values[values.size() / 2];
}

// Adding up the name lengths gives the pass a result that main checks, so the reading cannot be
// dropped as unused work.
std::size_t bareRead(const std::string& dir) {
  std::size_t bytes = 0;
  DIR* stream = opendir(dir.c_str());
  while (const dirent* entry = readdir(stream)) bytes += std::char_traits<char>::length(entry->d_name);
  closedir(stream);
  return bytes;
}

std::string dosName(const std::string& hostPath) {
  // For example /tmp/x becomes C:\tmp\x.
  std::string name = "C:" + hostPath;
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

}  // namespace

int main() {
  std::string dir = (std::filesystem::temp_directory_path() / "iosearch-bench-XXXXXX").string();
  // mkdtemp writes the final name over the X's in dir itself, so the paths built below must come
  // after it.
  if (mkdtemp(dir.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  for (int i = 0; i < kFiles; ++i) {
    // Multiples of 33 match: 0, 33 and so on up to 9867, which is 299 x 33. Without the second
    // condition 9900, 9933, 9966 and 9999 would match too, giving 304.
    const bool match = i % (kFiles / kMatches) == 0 && i / (kFiles / kMatches) < kMatches;
    const std::string path = dir + "/DEMO" + std::to_string(i) + (match ? ".LMP" : ".TXT");
    close(open(path.c_str(), O_CREAT | O_WRONLY, 0644));
  }

  const std::string mask = dosName(dir) + "\\*.LMP";
  std::vector<std::string> names(kFiles + 1);
  std::vector<double> listTimes;
  std::vector<double> readTimes;
  int count = 0;
  std::size_t bytes = 0;
  // Both passes run in every round, so a slow spell of the machine falls on both sides of the
  // ratio.
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    bytes += bareRead(dir);
    readTimes.push_back(secondsSince(start));
    start = Clock::now();
    count = dos::ioListDirectory(mask, dos::search_mode::files, kFiles, names, 1);
    listTimes.push_back(secondsSince(start));
  }
  std::filesystem::remove_all(dir);
  if (count != kMatches || bytes == 0) {
    std::fprintf(stderr, "ioListDirectory found %d names, expected %d\n", count, kMatches);
    return 1;
  }

  const double list = median(listTimes);
  const double read = median(readTimes);
  // readdir also returns the entries . and .. besides the files, hence the 2.
  std::printf("opendir/readdir: %8.3f ms for %d entries (median of %d)\n", read * 1e3, kFiles + 2, kRounds);
  std::printf("ioListDirectory: %8.3f ms for %d matches\n", list * 1e3, count);
  std::printf("ratio:           %8.2f (goal: at most 3)\n", list / read);
  return 0;
}
