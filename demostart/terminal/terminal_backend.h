#pragma once
// The launcher's screen on a real terminal: terminfo for what the terminal
// can do, raw mode through termios, the changed cells through one buffer,
// keys and the mouse decoded from what the terminal sends.
#include <chrono>
#include <optional>
#include <string>

#include "backend.h"
#include "input_decoder.h"
#include "screen_painter.h"
#include "terminal_caps.h"

namespace dos {

// Enough for a key whose bytes a slow link splits; curses' own default.
inline constexpr std::chrono::milliseconds kDefaultEscDelay{100};

struct TerminalSettings {
  int inFd = 0;
  int outFd = 1;
  std::string type;                                       // the terminfo name
  bool utf8 = false;                                      // code page 437 shown as Unicode; typed text is UTF-8
  bool colour = true;                                     // false: bold and reverse video only, as without colours
  std::chrono::milliseconds escDelay = kDefaultEscDelay;  // see InputDecoder
};

// Standard input and output, $TERM, the locale's encoding, NO_COLOR and
// ESCDELAY.
TerminalSettings terminalSettingsFromEnvironment();

// The Esc delay that an ESCDELAY of value gives: its milliseconds, or the
// default when it is unset, empty or not a whole number up to a minute.
std::chrono::milliseconds escDelayOf(const char* value);

// What that terminal can do, as the back end draws with it (terminfo is
// read once), or nothing, with why the launcher cannot run on it in
// problem: not a terminal, unknown type, smaller than 80 x 25.
std::optional<TerminalCaps> usableTerminalCaps(const TerminalSettings& settings, std::string& problem);

// The problem alone, or nothing when the launcher can run on that terminal.
std::optional<std::string> terminalProblem(const TerminalSettings& settings);

// Ctrl+C stays the terminal's interrupt key: it ends the program at once
// (status 130), even while it is busy, through the same restore as SIGINT.
// Ctrl+Z and the other stops give the terminal back first (job_control.h);
// once continued, the back end takes it again and draws every cell. A
// terminal made smaller than 80 x 25 shows one line that says so, and
// input is dropped, until it is large enough to show the whole screen
// again. One back end at a time.
class TerminalBackend final : public Backend {
 public:
  // Takes the terminal: raw mode, keypad and mouse reporting on. Throws
  // std::runtime_error with the terminalProblem when there is one.
  explicit TerminalBackend(const TerminalSettings& settings);
  // The same with the caps that usableTerminalCaps gave for settings.
  TerminalBackend(const TerminalSettings& settings, TerminalCaps caps);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // The terminal's rows when the back end started.
  int rows() const override { return rows_; }
  void present(const ScreenView& view) override;
  void waitInput(std::optional<std::chrono::milliseconds> timeout, std::vector<InputEvent>& events) override;
  std::uint32_t ticks() const override;

  // Places the terminal's cursor now (for where it is left at the end).
  void placeCursor(int row, int col);

  // Clears the terminal in its own colours, the cursor at row 1, column 1.
  void clearScreen();

  // Gives the terminal back as it was found (modes, mouse reporting off,
  // cursor shown), for good: to a child process, or at the end. The screen
  // keeps what was drawn. Later calls do nothing; from then on present()
  // sends nothing and waitInput() gives Esc, as it does once the terminal
  // has hung up.
  void handBack();

 private:
  // Raw mode, keypad and mouse reporting on, the modes found kept for the restore.
  void takeTerminal();
  TerminalSize currentSize() const;
  void flush();
  using Clock = InputDecoder::Clock;
  // One poll of the terminal and the notices, until something comes or the
  // earlier of until and the decoder's deadline; what came followed. The
  // time after the poll.
  Clock::time_point waitOnce(std::optional<Clock::time_point> until, Clock::time_point now,
                             std::vector<InputEvent>& events);
  void readInput(std::vector<InputEvent>& events);
  // A resize or a continue noticed: the terminal taken back after a stop;
  // the size line shown when the terminal is too small; true when it is
  // large enough, its contents then lost.
  bool followNotices();

  TerminalSettings settings_;
  TerminalCaps caps_;
  int rows_;
  ScreenPainter painter_;
  InputDecoder decoder_;
  std::string handOverBytes_;
  std::string signalEndingBytes_;
  std::string out_;
  bool active_ = true;
  bool lost_ = false;      // the terminal hung up
  bool tooSmall_ = false;  // for the screen since the last resize
};

}  // namespace dos
