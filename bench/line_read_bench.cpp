// ioReadLine against std::getline on one file of 1,000,000 short lines.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "line_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

// The file at the path, the first argument or else the default, is overwritten at the start and
// deleted before the results are compared.
int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "/tmp/line_read_bench.txt";
  const int lines = 1'000'000;
  {
    std::ofstream out(path, std::ios::binary);
    // The remainder makes the number field one or two digits wide, so line lengths vary: i = 100
    // gives FILE100.ZIP, six blanks and 3.5.
    for (int i = 0; i < lines; ++i) out << "FILE" << i << ".ZIP      " << (i % 97) << ".5\r\n";
  }

  std::size_t bytesA = 0;
  auto start = Clock::now();
  {
    dos::LineFile file = dos::ioOpenOrCreate(path);
    // Summing the lengths uses each line read and gives a total to hold against the other
    // reader's.
    for (int i = 0; i < lines; ++i) bytesA += dos::ioReadLineView(file).size();
  }
  const double ioSeconds = secondsSince(start);

  std::size_t bytesB = 0;
  // Both timed blocks open and close their own file, so each time includes that.
  start = Clock::now();
  {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) bytesB += line.size() - 1;  // less the CR
  }
  const double getlineSeconds = secondsSince(start);

  std::remove(path.c_str());
  // Differing totals end the run with 1 before any time is printed; the ratio's goal is printed
  // but not enforced.
  if (bytesA != bytesB) {
    std::fprintf(stderr, "the two readers disagree: %zu and %zu bytes\n", bytesA, bytesB);
    return 1;
  }
  std::printf("ioReadLine:   %8.1f ms for %d lines\n", ioSeconds * 1e3, lines);
  std::printf("std::getline: %8.1f ms\n", getlineSeconds * 1e3);
  std::printf("ratio:        %8.2f (goal: at most 1.5)\n", ioSeconds / getlineSeconds);
  return 0;
}
