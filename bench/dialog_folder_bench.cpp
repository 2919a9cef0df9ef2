// demostart's first screen on a pseudo-terminal of 80 x 25, in a folder of
// 20 demos and in one of 10,000: the time from the start to the complete
// screen (the lists, and the first demo on the information line), held
// against the least a first screen can take (first_screen_same_work: the
// folder read and sorted, one write of as many bytes) and against dialog
// --fselect. DEMOSTART_AGAINST names another demostart to hold it against
// (a build that reads folders another way). The same program with the
// terminal's terminfo entry read shows what any launcher drawing through
// terminfo, linked as Debian links it, pays before its first screen. The
// programs take turns, round by round; the figures are medians of the rounds'
// ratios. Goals: at 10,000 demos at most 1.2 x the list-and-sort program; at
// either size at most 0.5 x dialog.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pty_process.h"

namespace {

using namespace std::chrono_literals;

constexpr int kRounds = 31;
// Each program writes its first screen in one go; this long without output
// means the screen is complete.
constexpr auto kQuiet = 200ms;
constexpr const char* kDialog = "/usr/bin/dialog";
constexpr double kMostOverListing = 1.2;
constexpr double kMostOverDialog = 0.5;

struct Folder {
  int demos;
  std::filesystem::path path;
};

struct Program {
  std::string name;
  std::function<std::vector<std::string>(const Folder&)> argv;
  bool showsFirstDemo;  // in its list and on its information line
};

void fill(const Folder& folder) {
  std::filesystem::create_directories(folder.path);
  for (int i = 1; i <= folder.demos; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "D%05d.LMP", i);
    std::ofstream(folder.path / name) << std::string(1000, 'm');
  }
}

struct Start {
  double ms;
  bench::Output screen;
};

Start start(const Program& program, const Folder& folder) {
  bench::PtyProcess process(program.argv(folder), folder.path.string());
  bench::Output screen = process.readUntilQuiet(kQuiet);
  return {bench::milliseconds(screen.last - process.started()), std::move(screen)};
}

bool showsFirstDemoTwice(const std::string& text) {
  const std::size_t first = text.find("D00001.LMP");
  return first != std::string::npos && text.find("D00001.LMP", first + 1) != std::string::npos;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("dialog-folder-bench-" + std::to_string(getpid()));
  const std::vector<Folder> folders = {{20, root / "few"}, {10'000, root / "many"}};
  for (const Folder& folder : folders) fill(folder);

  // The list-and-sort program writes as many bytes as the launcher does,
  // which the first start of the launcher in each folder tells.
  std::vector<std::string> launcherBytes(folders.size());
  std::vector<Program> programs = {
      {"demostart", [](const Folder&) { return std::vector<std::string>{DEMOSTART_PROGRAM}; }, true},
      {"list and sort",
       [&](const Folder& folder) {
         return std::vector<std::string>{FIRST_SCREEN_PROGRAM,
                                         launcherBytes[static_cast<std::size_t>(&folder - folders.data())]};
       },
       true},
      {"list, sort, terminfo",
       [&](const Folder& folder) {
         return std::vector<std::string>{TERMINFO_FIRST_SCREEN_PROGRAM,
                                         launcherBytes[static_cast<std::size_t>(&folder - folders.data())]};
       },
       true},
  };
  for (std::size_t f = 0; f < folders.size(); ++f) {
    launcherBytes[f] = std::to_string(start(programs[0], folders[f]).screen.bytes);
  }
  const bool withDialog = access(kDialog, X_OK) == 0;
  if (withDialog) {
    programs.push_back({"dialog --fselect",
                        [](const Folder& folder) {
                          return std::vector<std::string>{kDialog, "--fselect", folder.path.string() + "/", "18", "54"};
                        },
                        false});
  } else {
    std::printf("(%s is not installed: no comparison with it)\n", kDialog);
  }
  if (const char* against = std::getenv("DEMOSTART_AGAINST")) {
    programs.push_back({std::string("against: ") + against,
                        [against](const Folder&) { return std::vector<std::string>{against}; }, true});
  }

  // ms[program][folder][round]
  std::vector<std::vector<std::vector<double>>> ms(programs.size(), std::vector<std::vector<double>>(folders.size()));
  bool complete = true;
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t f = 0; f < folders.size(); ++f) {
      for (std::size_t k = 0; k < programs.size(); ++k) {
        const std::size_t p = round % 2 == 0 ? k : programs.size() - 1 - k;
        const Start s = start(programs[p], folders[f]);
        ms[p][f].push_back(s.ms);
        if (programs[p].showsFirstDemo) complete = showsFirstDemoTwice(s.screen.text) && complete;
      }
    }
  }
  std::filesystem::remove_all(root);
  if (!complete) {
    std::fprintf(stderr, "a first screen did not show the first demo twice\n");
    return 1;
  }

  // The median over the rounds of program a's time over program b's.
  auto ratio = [&](std::size_t a, std::size_t b, std::size_t f) {
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) ratios.push_back(ms[a][f][round] / ms[b][f][round]);
    return median(ratios);
  };
  std::printf("%-30s %10s %12s   (median ms from the start to the complete screen)\n", "", "20 demos", "10000 demos");
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::printf("%-30s %10.2f %12.2f\n", programs[p].name.c_str(), median(ms[p][0]), median(ms[p][1]));
  }
  std::printf("demostart / list and sort      %10.2f %12.2f   (goal at 10,000: at most %.1f)\n", ratio(0, 1, 0),
              ratio(0, 1, 1), kMostOverListing);
  std::printf("demostart / list, sort, terminfo %7.2f %12.2f\n", ratio(0, 2, 0), ratio(0, 2, 1));
  for (std::size_t p = 3; p < programs.size(); ++p) {
    const bool dialog = withDialog && p == 3;
    std::printf("demostart / %-18s %10.3f %12.3f", dialog ? "dialog --fselect" : "against", ratio(0, p, 0),
                ratio(0, p, 1));
    if (dialog) std::printf("   (goal: at most %.1f)", kMostOverDialog);
    std::printf("\n");
  }
  if (withDialog) {
    std::printf("list, sort, terminfo / dialog  %10.3f %12.3f   (the floor of a terminfo launcher)\n", ratio(2, 3, 0),
                ratio(2, 3, 1));
  }
  std::vector<double> growth;
  for (int round = 0; round < kRounds; ++round) growth.push_back(ms[0][1][round] / ms[0][0][round]);
  std::printf("demostart, 10,000 demos / 20: %.2f (medians of %d rounds taking turns)\n", median(growth), kRounds);
  return 0;
}
