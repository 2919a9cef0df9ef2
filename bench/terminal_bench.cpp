// What the terminal back end costs: bytes sent for small screen changes, and
// wake-ups, CPU time and bytes while it waits for a key that does not come.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "pseudo_terminal.h"
#include "screen_painter.h"
#include "terminal_backend.h"

namespace {

using namespace std::chrono_literals;

constexpr int kRows = 25;

dos::TerminalCaps xtermCaps() {
  std::string problem;
  return *dos::loadTerminalCaps("xterm-256color", problem);
}

// The launcher's dialog as far as colours and frames go: a window with a
// list, on a blank screen with a title line.
struct DialogScreen {
  DialogScreen() : cells(kRows * 80, dos::Cell{' ', 0x07}) {
    for (int row = 5; row <= 22; ++row) {
      for (int col = 5; col <= 58; ++col) at(row, col) = {static_cast<std::uint8_t>('a' + (row * col) % 26), 0x7F};
    }
    for (int col = 1; col <= 80; ++col) at(kRows, col) = {'=', 0x70};
  }
  dos::Cell& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)]; }
  dos::ScreenView view() const { return {cells, kRows, 1, 1, false}; }
  std::vector<dos::Cell> cells;
};

void OneCellChange(benchmark::State& state) {
  DialogScreen screen;
  dos::ScreenPainter painter(xtermCaps(), true, kRows);
  std::string out;
  painter.paint(screen.view(), {kRows, 80}, out);
  std::size_t bytes = 0;
  for (auto _ : state) {
    dos::Cell& cell = screen.at(12, 41);
    cell.ch = cell.ch == 'x' ? 'y' : 'x';
    out.clear();
    painter.paint(screen.view(), {kRows, 80}, out);
    bytes += out.size();
  }
  state.counters["bytes_per_change"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(OneCellChange);

// A list 40 cells wide whose highlighted row moves one down, and round.
void HighlightMove(benchmark::State& state) {
  DialogScreen screen;
  dos::ScreenPainter painter(xtermCaps(), true, kRows);
  std::string out;
  int row = 7;
  for (int col = 10; col < 50; ++col) screen.at(row, col).attr = 0x4F;
  painter.paint(screen.view(), {kRows, 80}, out);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const int next = row == 20 ? 7 : row + 1;
    for (int col = 10; col < 50; ++col) {
      screen.at(row, col).attr = 0x7F;
      screen.at(next, col).attr = 0x4F;
    }
    row = next;
    out.clear();
    painter.paint(screen.view(), {kRows, 80}, out);
    bytes += out.size();
  }
  state.counters["bytes_per_move"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(HighlightMove);

void FullRepaint(benchmark::State& state) {
  DialogScreen screen;
  dos::ScreenPainter painter(xtermCaps(), true, kRows);
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    painter.invalidate();
    out.clear();
    painter.paint(screen.view(), {kRows, 80}, out);
    bytes += out.size();
  }
  state.counters["bytes_per_repaint"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(FullRepaint);

struct SchedStat {
  double cpuNanoseconds = 0;
  double timesScheduled = 0;
};

SchedStat schedStat(pid_t thread) {
  SchedStat stat;
  double waited = 0;
  std::ifstream("/proc/self/task/" + std::to_string(thread) + "/schedstat") >> stat.cpuNanoseconds >> waited >>
      stat.timesScheduled;
  return stat;
}

// A thread waits for a key with no time limit for 10 seconds; its scheduler
// statistics show every time it ran.
void IdleWait(benchmark::State& state) {
  for (auto _ : state) {
    dos::PseudoTerminal pty(kRows, 80);
    dos::TerminalBackend terminal({pty.slave(), pty.slave(), "xterm-256color", true});
    DialogScreen screen;
    terminal.present(screen.view());
    pty.readOutput();
    std::atomic<pid_t> waiter{0};
    std::thread waiting([&] {
      waiter = static_cast<pid_t>(syscall(SYS_gettid));
      std::vector<dos::InputEvent> events;
      terminal.waitInput(std::nullopt, events);
    });
    while (waiter == 0) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(100ms);  // into poll
    const SchedStat before = schedStat(waiter);
    std::this_thread::sleep_for(10s);
    const SchedStat after = schedStat(waiter);
    fcntl(pty.master(), F_SETFL, O_NONBLOCK);
    char buffer[4096];
    const ssize_t sent = read(pty.master(), buffer, sizeof buffer);
    pty.type("x");
    waiting.join();
    state.counters["wakeups"] = after.timesScheduled - before.timesScheduled;
    state.counters["cpu_ms"] = (after.cpuNanoseconds - before.cpuNanoseconds) / 1e6;
    state.counters["bytes_sent"] = static_cast<double>(sent > 0 ? sent : 0);
  }
}
BENCHMARK(IdleWait)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
