// demostart's first screen as little work as it can be: the folder read,
// its demos (*.LMP in either case) sorted, the first one's size and time
// looked up, and a screen of as many bytes as the launcher's (the first
// argument) written in one go. Built with READ_TERMINFO it also reads the
// terminal's terminfo entry from the shared library, as a program that
// draws through terminfo must before its first screen.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "same_work.h"

#ifdef READ_TERMINFO
#include <term.h>
#endif

namespace {

constexpr int kListRows = 9;

bool isDemo(const char* name) {
  const std::size_t length = std::strlen(name);
  return length > 4 && strcasecmp(name + length - 4, ".lmp") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t screenBytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 0;
  DIR* folder = ::opendir(".");
  if (folder == nullptr) same_work::fail(".", errno);
  std::vector<std::string> demos;
  while (const dirent* entry = ::readdir(folder)) {
    if (isDemo(entry->d_name)) demos.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  std::sort(demos.begin(), demos.end());

  std::string screen = "\x1b[H\x1b[2J";
  for (int row = 0; row < kListRows && row < static_cast<int>(demos.size()); ++row) {
    screen += "\x1b[" + std::to_string(11 + row) + ";8H" + demos[static_cast<std::size_t>(row)];
  }
  struct stat first {};
  if (!demos.empty() && ::stat(demos.front().c_str(), &first) == 0) {
    char info[128];
    std::snprintf(info, sizeof info, "\x1b[21;6H%-12s %10lld %ld", demos.front().c_str(),
                  static_cast<long long>(first.st_size), static_cast<long>(first.st_mtime));
    screen += info;
  }
  if (screen.size() < screenBytes) screen.resize(screenBytes, ' ');
#ifdef READ_TERMINFO
  int status = 0;
  if (::setupterm(std::getenv("TERM"), -1, &status) != 0) same_work::fail("setupterm");
  ::del_curterm(cur_term);
#endif
  same_work::Output out(1, screen.size());
  out.append(screen);
  out.flush();
  // The launcher stays until a key comes; so does this screen.
  ::pause();
  return 0;
}
