// demostart's first screen on a pseudo-terminal of 80 x 25 in a folder of
// 10,000 demos against the same in a folder of 20: time from the start to
// the complete screen (the lists, and the first demo on the information
// line). Goal: the large folder at most 3 times as long, and under 50 ms.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pty_process.h"

namespace {

using namespace std::chrono_literals;

constexpr int kRuns = 31;
// demostart writes each screen in one go; this long without output means
// the screen is complete.
constexpr auto kQuiet = 200ms;
constexpr double kMostTimes = 3.0;
constexpr double kMostMs = 50.0;

struct Folder {
  int demos;
  std::filesystem::path path;
  std::vector<double> startMs;
  std::size_t bytes = 0;
};

void fill(Folder& folder) {
  std::filesystem::create_directories(folder.path);
  for (int i = 1; i <= folder.demos; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "D%05d.LMP", i);
    std::ofstream(folder.path / name) << std::string(1000, 'm');
  }
}

// One start; false when the screen did not show the first demo.
bool measure(Folder& folder) {
  bench::PtyProcess process({DEMOSTART_PROGRAM}, folder.path.string());
  const bench::Output screen = process.readUntilQuiet(kQuiet);
  folder.startMs.push_back(bench::milliseconds(screen.last - process.started()));
  folder.bytes = screen.bytes;
  // In the list and on the information line.
  const std::size_t first = screen.text.find("D00001.LMP");
  return first != std::string::npos && screen.text.find("D00001.LMP", first + 1) != std::string::npos;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("dialog-folder-bench-" + std::to_string(getpid()));
  std::vector<Folder> folders = {{20, root / "few", {}}, {10'000, root / "many", {}}};
  for (Folder& folder : folders) fill(folder);
  bool complete = true;
  for (int run = 0; run < kRuns; ++run) {
    for (Folder& folder : folders) complete = measure(folder) && complete;
  }
  std::filesystem::remove_all(root);
  if (!complete) {
    std::fprintf(stderr, "a first screen did not show the first demo twice\n");
    return 1;
  }

  std::printf("%-14s %10s %10s %12s\n", "", "start ms", "min ms", "start bytes");
  for (const Folder& folder : folders) {
    std::printf("%6d demos   %10.2f %10.2f %12zu\n", folder.demos, median(folder.startMs),
                *std::min_element(folder.startMs.begin(), folder.startMs.end()), folder.bytes);
  }
  const double few = median(folders[0].startMs);
  const double many = median(folders[1].startMs);
  std::printf("10,000 / 20: %.2f x (median of %d starts; goals: at most %.0f x, and under %.0f ms)\n", many / few,
              kRuns, kMostTimes, kMostMs);
  return 0;
}
