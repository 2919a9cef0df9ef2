/*
 * Runs a program in a detached tmux session of 80 by 25 cells and lets a test type to it and read
 * its screen back as text. The constructor starts the server, each screen query or key press is a
 * further tmux client run to its end, and the destructor kills the server. What the screen can't
 * tell comes through files in dir_, where the pane's script leaves the process id, terminal modes
 * and exit status. The program runs alongside the test, so a check on its screen belongs inside
 * eventually.
 */
#include "tmux_pane.h"

#include <thread>

namespace testing_support {

namespace {

// The pane records the terminal modes before and after the program, its
// process id (the inner shell's, which the program takes over with exec)
// and how it ended, then stays open for the checks. Its shell outlives the
// Ctrl+C that the program gets (a trap, not an ignored signal, which the
// program would inherit).
constexpr const char* kPaneScript =
    "pane=$1; folder=$2; shift 2\n"
    "cd \"$folder\" || exit 1\n"
    "trap : INT\n"
    "stty -g > \"$pane/before\"\n"
    "/bin/sh -c 'echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"; exec env \"$@\"' \"$pane/pid\" TERM=tmux-256color "
    "LC_ALL=C.UTF-8 \"$@\"\n"
    "code=$?\n"
    "stty -g > \"$pane/after\"\n"
    "echo $code > \"$pane/status.tmp\" && mv \"$pane/status.tmp\" \"$pane/status\"\n"
    "exec sleep 600\n";

constexpr const char* kModeFlags =
    "#{cursor_flag} #{keypad_cursor_flag} #{keypad_flag} #{mouse_button_flag} #{mouse_sgr_flag} "
    "#{mouse_any_flag} #{alternate_on}";

// Only text closed by an LF counts as a row: "a\n\nb\n" gives "a", "" and "b", while an unfinished
// last line is dropped.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(text.substr(start, end - start));
  }
  return rows;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

// The last call after the deadline means that condition is tried at least once, even with a
// deadline of zero.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < until) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

TmuxPane::TmuxPane(const PaneProgram& program) {
  writeFile(dir_.file("tmux.conf"), "set -g status off\n");
  std::vector<std::string> args = {"new-session", "-d",
                                   "-s",          "pane",
                                   "-x",          "80",
                                   "-y",          "25",
                                   "/bin/sh",     "-c",
                                   kPaneScript,   "sh",
                                   dir_.path(),   program.folder.empty() ? dir_.path() : program.folder};
  // These follow the script's $1 and $2 and reach env as "$@": the NAME=value entries must precede
  // the path, since env takes the first word without "=" as the command.
  args.insert(args.end(), program.env.begin(), program.env.end());
  args.push_back(program.path);
  args.insert(args.end(), program.args.begin(), program.args.end());
  // The server that this starts keeps its standard output: not the test's pipe.
  tmux(args, " >/dev/null 2>&1");
}

TmuxPane::~TmuxPane() { tmux({"kill-server"}); }

ProcessResult TmuxPane::tmux(std::vector<std::string> args, const std::string& redirection) {
  // A private server on a socket of its own, whatever tmux the tests run in.
  const std::string script =
      "unset TMUX; socket=$0; config=$1; shift; exec tmux -S \"$socket\" -f \"$config\" \"$@\"" + redirection;
  // The words after the script become its $0 (socket) and $1 (configuration); shift drops the
  // latter, so "$@" holds just tmux's own arguments.
  args.insert(args.begin(), {"-c", script, dir_.file("socket"), dir_.file("tmux.conf")});
  return runProgram("/bin/sh", args, dir_.path(), {"LC_ALL=C.UTF-8"});
}

std::vector<std::string> TmuxPane::lines() { return splitLines(tmux({"capture-pane", "-p", "-t", "pane"}).out); }

std::vector<std::string> TmuxPane::colouredLines() {
  return splitLines(tmux({"capture-pane", "-e", "-p", "-t", "pane"}).out);
}

// "-S -" starts at the oldest line of the history, so an index here need not match a screen row.
std::vector<std::string> TmuxPane::linesWithHistory() {
  return splitLines(tmux({"capture-pane", "-p", "-S", "-", "-t", "pane"}).out);
}

std::string TmuxPane::row(int number) {
  const std::vector<std::string> rows = lines();
  return number >= 1 && number <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(number - 1)] : "";
}

bool TmuxPane::shows(const std::string& text) {
  for (const std::string& line : lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string TmuxPane::modes() { return firstLine(tmux({"display", "-p", "-t", "pane", kModeFlags}).out); }

// tmux counts from 0 and this from 1: "4 10" gives {5, 11}. {0, 0} therefore can't be a real
// position and marks a failed query.
std::pair<int, int> TmuxPane::cursor() {
  const std::string position = tmux({"display", "-p", "-t", "pane", "#{cursor_y} #{cursor_x}"}).out;
  const std::size_t blank = position.find(' ');
  if (blank == std::string::npos) return {0, 0};
  return {std::stoi(position.substr(0, blank)) + 1, std::stoi(position.substr(blank + 1)) + 1};
}

void TmuxPane::send(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "pane"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

void TmuxPane::click(int row, int col) {
  const std::string cell = std::to_string(col) + ";" + std::to_string(row);
  // An SGR mouse press (M) and release (m) of the left button, column first: click(3, 10) sends
  // "<0;10;3". With -l tmux passes the bytes on instead of looking up key names.
  send({"-l", "\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m"});
}

void TmuxPane::resize(int cols, int rows) {
  tmux({"resize-window", "-t", "pane", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

// The script renames the finished file into place, so once it exists its number is complete. If it
// never appears, readFile throws.
pid_t TmuxPane::programPid() {
  eventually([&] { return fileExists(dir_.file("pid")); });
  return std::stoi(readFile(dir_.file("pid")));
}

std::string TmuxPane::status(std::chrono::milliseconds deadline) {
  if (!eventually([&] { return fileExists(dir_.file("status")); }, deadline)) return "still running";
  return firstLine(readFile(dir_.file("status")));
}

// Call this once status has returned a code: the script writes "after" before "status", and
// readFile throws while the file is missing.
bool TmuxPane::modesRestored() { return modesBefore() == readFile(dir_.file("after")); }

std::string TmuxPane::modesBefore() { return readFile(dir_.file("before")); }

}  // namespace testing_support
