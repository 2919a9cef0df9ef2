#pragma once
// For the terminal tests: a program in a tmux pane of 80 x 25 on a private
// tmux server, typed at with send-keys and read back with capture-pane.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace testing_support {

// True once condition holds, polled until the deadline.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline = std::chrono::seconds(10));

struct PaneProgram {
  std::string path;
  std::vector<std::string> args = {};
  std::vector<std::string> env = {};  // "NAME=value", on top of TERM=tmux-256color LC_ALL=C.UTF-8
  std::string folder = {};            // the working directory; the pane's own scratch folder when empty
};

// What modes() gives while a full-screen program with mouse reporting runs,
// and for a terminal as the shell leaves it.
inline constexpr const char* kModesWhileRunning = "0 1 1 1 1 1 0";
inline constexpr const char* kModesAsFound = "1 0 0 0 0 0 0";

class TmuxPane {
 public:
  explicit TmuxPane(const PaneProgram& program);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // The pane's rows as text, and with their colours as escape sequences.
  std::vector<std::string> lines();
  std::vector<std::string> colouredLines();
  // The rows that scrolled off the top first, then the pane's rows.
  std::vector<std::string> linesWithHistory();
  std::string row(int number);  // 1-based; empty past the last
  bool shows(const std::string& text);

  // Cursor shown, application cursor keys, application keypad, mouse
  // reporting of buttons, SGR mouse encoding, any mouse mode, alternate
  // screen: "1" or "0" each, separated by blanks.
  std::string modes();
  // The cursor's 1-based row and column.
  std::pair<int, int> cursor();

  // tmux key names ("Enter", "Down", "C-c"), or with "-l" first bytes as typed.
  void send(const std::vector<std::string>& keys);
  // A press and release of the left button at a 1-based cell, SGR encoded.
  void click(int row, int col);
  // The pane's size, as when its window is made smaller or larger.
  void resize(int cols, int rows);

  pid_t programPid();
  // The program's exit status (128 + signal when killed) once it has ended,
  // else "still running".
  std::string status(std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // The terminal modes (stty -g) after the program are those from before it.
  bool modesRestored();
  // stty -g as it was before the program.
  std::string modesBefore();

  const TempDir& scratch() const { return dir_; }

 private:
  ProcessResult tmux(std::vector<std::string> args, const std::string& redirection = "");

  TempDir dir_;
};

}  // namespace testing_support
