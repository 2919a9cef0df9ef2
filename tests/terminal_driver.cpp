// Test-only: draws a window through the terminal back end and shows the code
// of every key and mouse event it receives, until "q". The end-to-end test
// drives it in tmux.
#include <cstdio>
#include <string>
#include <vector>

#include "terminal_backend.h"

namespace {

constexpr int kColumns = 80;

class Screen {
 public:
  explicit Screen(int rows) : rows_(rows), cells_(static_cast<std::size_t>(rows * kColumns), {0xB0, 0x17}) {}

  // Row 5, column 26 is index 4 * 80 + 25 = 345. Callers keep to the screen: column 81 would be
  // the first cell of the next row.
  dos::Cell& at(int row, int col) { return cells_[static_cast<std::size_t>((row - 1) * kColumns + col - 1)]; }

  // Each byte fills one cell, so the text should be single-byte characters, and it must end by
  // column 80 to stay on its row.
  void print(int row, int col, const std::string& text, std::uint8_t attr) {
    for (char c : text) at(row, col++) = {static_cast<std::uint8_t>(c), attr};
  }

  // A double-line window with a shadow two columns wide to its right and
  // one row below it, two columns in.
  void window(int row, int col, int height, int width, std::uint8_t attr) {
    for (int r = row; r < row + height; ++r) {
      for (int c = col; c < col + width; ++c) at(r, c) = {frameChar(edge(r, row, height), edge(c, col, width)), attr};
    }
    for (int r = row + 1; r < row + height; ++r) at(r, col + width).attr = at(r, col + width + 1).attr = 0x07;
    for (int c = col + 2; c < col + width + 2; ++c) at(row + height, c).attr = 0x07;
  }

  // Where n lies among count cells from first: 0 the first, 2 the last
  // (also when it is the first), 1 between.
  static int edge(int n, int first, int count) { return n == first + count - 1 ? 2 : n == first ? 0 : 1; }

  // The double-line frame at a row edge and a column edge.
  static std::uint8_t frameChar(int rowEdge, int colEdge) {
    static constexpr std::uint8_t kFrame[3][3] = {{0xC9, 0xCD, 0xBB}, {0xBA, ' ', 0xBA}, {0xC8, 0xCD, 0xBC}};
    return kFrame[rowEdge][colEdge];
  }

  dos::ScreenView view() const { return {cells_, rows_, rows_ - 1, 1, false}; }

 private:
  int rows_;
  std::vector<dos::Cell> cells_;
};

std::string describe(const dos::InputEvent& event) {
  static constexpr const char* kActions[] = {"press", "release", "drag", "wheel up", "wheel down"};
  char text[64];
  if (event.kind == dos::InputEvent::Kind::key) {
    std::snprintf(text, sizeof text, "key %04X", event.key);
  } else {
    std::snprintf(text, sizeof text, "mouse %s %d,%d", kActions[static_cast<int>(event.mouse.action)], event.mouse.row,
                  event.mouse.col);
  }
  return text;
}

}  // namespace

int main() {
  const dos::TerminalSettings settings = dos::terminalSettingsFromEnvironment();
  if (auto problem = dos::terminalProblem(settings)) {
    std::fprintf(stderr, "terminal_driver: terminal: %s\n", problem->c_str());
    return 1;
  }
  dos::TerminalBackend terminal(settings);
  // The size is taken once, here. The fixed positions below need at least 24 rows.
  Screen screen(terminal.rows());
  screen.window(5, 5, 18, 54, 0x1F);
  screen.print(5, 26, " DEMO-START ", 0x1F);
  screen.print(terminal.rows(), 1, " TERMINAL DRIVER ", 0x70);
  screen.print(24, 1, "ready", 0x07);
  std::vector<dos::InputEvent> events;
  int count = 0;
  for (;;) {
    // Drawing comes before waiting, so the last event's line is on screen while the driver waits
    // for the next. When several events arrive together, only the last one's line is seen, though
    // count includes them all.
    terminal.present(screen.view());
    events.clear();
    terminal.waitInput(std::nullopt, events);
    for (const dos::InputEvent& event : events) {
      // The low byte, 0x71, is "q". Events after it in the same batch are dropped.
      if (event.kind == dos::InputEvent::Kind::key && event.key == 0x1071) {
        terminal.placeCursor(24, 1);
        terminal.handBack();
        return 0;
      }
      std::string line = "event " + std::to_string(++count) + ": " + describe(event);
      // Padding to the full width wipes what a longer line left behind: "event 2: key 1071" is 17
      // characters, so 63 blanks follow.
      line.resize(kColumns, ' ');
      screen.print(24, 1, line, 0x07);
    }
  }
}
