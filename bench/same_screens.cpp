// demostart of two builds on a pseudo-terminal, every byte they send
// compared: to show that a change of the terminal back end made for speed
// changes nothing the terminal sees. Each terminal type the tests use, in
// the C and a UTF-8 locale, with and without NO_COLOR: the first screen,
// keys that move the highlight and the focus and type a name, the terminal
// made larger, too small and 80 x 25 again, and Esc, which ends it.
// Usage: same_screens OLD_DEMOSTART [NEW_DEMOSTART] (the new one is this
// build's).
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "pty_process.h"

namespace {

using namespace std::chrono_literals;

// Each screen is written in one go; this long without output means it is
// complete and the next key may come.
constexpr auto kQuiet = 300ms;
constexpr int kThreads = 8;

// A key, or a new size of the terminal when rows is not 0.
struct Step {
  std::string keys;
  int rows = 0;
  int cols = 0;
};

const Step kDown{"\x1bOB"};

const std::vector<Step> kSteps = {
    {"\r"},  // the file list becomes current
    kDown,         kDown,        kDown,        kDown,       kDown,      kDown,
    kDown,         kDown,                                                            // down to the list's end, and on
    kDown,         kDown,        kDown,        {"\x1b[6~"}, {"\x1b[H"}, {"\x1bOA"},  // Page Down, Home, Up
    {"\t"},        kDown,        {"\t"},       {"\t"},  // the other list, Down, on to the buttons
    {"", 30, 100}, {"", 20, 60}, {"", 25, 80},          // larger, too small, as it was
    {"\t"},        {"ABA"},      {"\x7f"},              // the name field, a name typed, Backspace
    {"\x1b"},                                           // Esc
};

const std::vector<std::string> kTypes = {"xterm-256color", "xterm", "tmux-256color", "screen",
                                         "linux",          "vt100", "ansi",          "xterm-mono"};

// 20 demos of one fixed time: one with a name beyond ASCII, the others of
// A and B at random, so that a row of the list shown in place of another
// differs in cells with gaps of every length between them.
void fill(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::vector<std::string> names = {"M\xc3\x9cLL.LMP"};
  std::mt19937 random(7);
  while (names.size() < 20) {
    std::string name;
    for (int i = 0; i < 8; ++i) name += random() % 2 == 0 ? 'A' : 'B';
    names.push_back(name + ".LMP");
  }
  for (const std::string& name : names) {
    std::ofstream(folder / name) << std::string(100 * name.size(), 'm');
    const utimbuf time{946'729'800, 946'729'800};
    utime((folder / name).c_str(), &time);
  }
}

std::string sent(const std::string& program, const std::filesystem::path& folder,
                 const std::vector<std::string>& terminal) {
  bench::PtyProcess process({program}, folder.string(), terminal);
  std::string bytes = process.readUntilQuiet(kQuiet).text;
  for (const Step& step : kSteps) {
    if (step.rows != 0) {
      process.resize(step.rows, step.cols);
    } else {
      process.type(step.keys);
    }
    bytes += process.readUntilQuiet(kQuiet).text;
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "Usage: %s OLD_DEMOSTART [NEW_DEMOSTART]\n", argv[0]);
    return 2;
  }
  const std::string oldProgram = argv[1];
  const std::string newProgram = argc == 3 ? argv[2] : DEMOSTART_PROGRAM;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("same-screens-" + std::to_string(getpid()));
  fill(folder);
  struct Case {
    std::vector<std::string> terminal;
    std::string before;
    std::string after;
  };
  std::vector<Case> cases;
  for (const std::string& type : kTypes) {
    for (const char* locale : {"C", "C.UTF-8"}) {
      for (const char* colour : {"", "NO_COLOR=1"}) {
        Case c{{"TERM=" + type, std::string("LC_ALL=") + locale}, {}, {}};
        if (*colour != '\0') c.terminal.push_back(colour);
        cases.push_back(c);
      }
    }
  }
  // The cases take turns on a few threads: each waits for quiet most of
  // the time.
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kThreads; ++w) {
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < cases.size(); i = next++) {
        cases[i].before = sent(oldProgram, folder, cases[i].terminal);
        cases[i].after = sent(newProgram, folder, cases[i].terminal);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  int differ = 0;
  for (const Case& c : cases) {
    if (c.before == c.after && !c.before.empty()) continue;
    ++differ;
    std::string names;
    for (const std::string& setting : c.terminal) names += " " + setting;
    std::printf("%s:%s (%zu bytes before, %zu after)\n", c.before.empty() ? "NOTHING SENT" : "DIFFERENT", names.c_str(),
                c.before.size(), c.after.size());
  }
  std::filesystem::remove_all(folder);
  std::printf("%zu cases, %d different\n", cases.size(), differ);
  return differ == 0 ? 0 : 1;
}
