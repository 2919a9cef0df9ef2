#include "terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "console_mode.h"
#include "job_control.h"
#include "resize_watch.h"
#include "terminal_restore.h"
#include "write_all.h"

namespace dos {
namespace {

constexpr int kLeastRows = 25;
constexpr int kLeastCols = 80;

// Clicks, motion while a button is held, and reports in the SGR encoding,
// which has no limit on the column.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// CAN first: it ends any sequence that a signal cut short.
constexpr std::string_view kCancelSequence = "\x18";

// The PC timer: 1,193,182 Hz divided by 65,536.
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

// Where the screen shows the size problem, named as the program's messages are.
constexpr std::string_view kSizeLinePrefix = "demostart: ";

TerminalSize sizeOf(int fd, const TerminalCaps& caps) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    return {size.ws_row, size.ws_col};
  }
  return {caps.terminfoRows, caps.terminfoCols};
}

bool largeEnough(TerminalSize size) { return size.rows >= kLeastRows && size.cols >= kLeastCols; }

std::string sizeProblem(TerminalSize size) {
  return std::to_string(kLeastCols) + " x " + std::to_string(kLeastRows) + " or larger needed, this one is " +
         std::to_string(size.cols) + " x " + std::to_string(size.rows);
}

}  // namespace

std::optional<TerminalCaps> usableTerminalCaps(const TerminalSettings& settings, std::string& problem) {
  if (isatty(settings.inFd) != 1) {
    problem = "input is not a terminal";
    return std::nullopt;
  }
  if (isatty(settings.outFd) != 1) {
    problem = "output is not a terminal";
    return std::nullopt;
  }
  auto caps = loadTerminalCaps(settings.type, problem);
  if (!caps) return std::nullopt;
  const TerminalSize size = sizeOf(settings.outFd, *caps);
  if (!largeEnough(size)) {
    problem = sizeProblem(size);
    return std::nullopt;
  }
  if (!settings.colour) caps->colours = 0;
  return caps;
}

namespace {

TerminalCaps capsOrThrow(const TerminalSettings& settings) {
  std::string problem;
  auto caps = usableTerminalCaps(settings, problem);
  if (!caps) throw std::runtime_error(problem);
  return std::move(*caps);
}

termios rawMode(const termios& saved) {
  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays on for Ctrl+C and the suspend key (job_control.h).
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

// After the attributes are reset, so that the new line is blank; before
// the modes, which a signal ending wants as much as a hand-over does.
std::string restoreBytes(const TerminalCaps& caps, std::string_view cursorMove) {
  std::string bytes(kCancelSequence);
  bytes += caps.resetAttributes;
  bytes += caps.alternateOff;
  bytes += cursorMove;
  bytes += kMouseOff;
  bytes += caps.keypadOff;
  bytes += caps.showCursor;
  return bytes;
}

// The start of a fresh line below the last row of the screen.
std::string freshLineBelow(const TerminalCaps& caps, int rows) { return caps.moveTo(rows, 1) + "\r\n"; }

// Milliseconds until `when`, rounded up so that poll never wakes too early.
int millisecondsUntil(InputDecoder::Clock::time_point when, InputDecoder::Clock::time_point now) {
  if (when <= now) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
  return static_cast<int>(std::min<long long>(wait, 1'000'000'000));
}

}  // namespace

TerminalSettings terminalSettingsFromEnvironment() {
  TerminalSettings settings;
  settings.inFd = STDIN_FILENO;
  settings.outFd = STDOUT_FILENO;
  const char* type = std::getenv("TERM");
  settings.type = type == nullptr ? "" : type;
  // The small tools' rules: the locale's encoding, and NO_COLOR.
  const ConsoleMode mode = detectConsoleMode(STDOUT_FILENO);
  settings.utf8 = mode.utf8;
  settings.colour = mode.colour;
  settings.escDelay = escDelayOf(std::getenv("ESCDELAY"));
  return settings;
}

std::chrono::milliseconds escDelayOf(const char* value) {
  if (value == nullptr || *value == '\0') return kDefaultEscDelay;
  long long ms = 0;
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return kDefaultEscDelay;
    ms = ms * 10 + (*c - '0');
    // More than a minute is no delay anyone means.
    if (ms > 60'000) return kDefaultEscDelay;
  }
  return std::chrono::milliseconds(ms);
}

std::optional<std::string> terminalProblem(const TerminalSettings& settings) {
  std::string problem;
  if (usableTerminalCaps(settings, problem)) return std::nullopt;
  return problem;
}

TerminalBackend::TerminalBackend(const TerminalSettings& settings) : TerminalBackend(settings, capsOrThrow(settings)) {}

TerminalBackend::TerminalBackend(const TerminalSettings& settings, TerminalCaps caps)
    : settings_(settings),
      caps_(std::move(caps)),
      rows_(sizeOf(settings.outFd, caps_).rows),
      painter_(caps_, settings.utf8, rows_),
      decoder_(caps_.keys, settings.utf8, settings.escDelay),
      handOverBytes_(restoreBytes(caps_, "")),
      signalEndingBytes_(restoreBytes(caps_, freshLineBelow(caps_, rows_))) {
  resizeNoticeFd();
  continueNoticeFd();
  takeTerminal();
  flush();
}

void TerminalBackend::takeTerminal() {
  termios found{};
  tcgetattr(settings_.inFd, &found);
  // Armed before anything changes, so that no ending can come in between.
  armTerminalRestore(settings_.inFd, settings_.outFd, found, {handOverBytes_, signalEndingBytes_});
  const termios raw = rawMode(found);
  tcsetattr(settings_.inFd, TCSANOW, &raw);
  // The keypad mode makes the keys send what terminfo says they send.
  out_ += caps_.keypadOn;
  out_ += kMouseOn;
  // Where the alternate set draws the lines, screen and tmux need it
  // enabled first, or the frames show as letters.
  if (!settings_.utf8 && !caps_.alternateOn.empty()) out_ += caps_.enableAlternate;
}

TerminalBackend::~TerminalBackend() { handBack(); }

void TerminalBackend::present(const ScreenView& view) {
  if (!active_) return;
  // The view is drawn whole once, not the old one first.
  if (followNotices()) painter_.invalidate();
  if (tooSmall_) {
    painter_.keep(view);
  } else {
    painter_.paint(view, currentSize(), out_);
  }
  flush();
}

void TerminalBackend::waitInput(std::optional<std::chrono::milliseconds> timeout, std::vector<InputEvent>& events) {
  const std::size_t before = events.size();
  Clock::time_point now = Clock::now();
  const std::optional<Clock::time_point> until = timeout ? std::optional(now + *timeout) : std::nullopt;
  for (;;) {
    if (lost_ || !active_) {
      // Nobody is there to answer; Esc cancels what is open.
      events.push_back(InputEvent{InputEvent::Kind::key, keys::esc, {}});
      return;
    }
    now = waitOnce(until, now, events);
    // Nothing is acted on that the user cannot see.
    if (tooSmall_) events.resize(before);
    if (events.size() > before || (until && now >= *until)) return;
  }
}

TerminalBackend::Clock::time_point TerminalBackend::waitOnce(std::optional<Clock::time_point> until,
                                                             Clock::time_point now, std::vector<InputEvent>& events) {
  // The caller's limit and a pending Esc are the only reasons to wake.
  std::optional<Clock::time_point> wake = until;
  if (auto due = decoder_.deadline(); due && (!wake || *due < *wake)) wake = due;
  pollfd watched[3] = {{settings_.inFd, POLLIN, 0}, {resizeNoticeFd(), POLLIN, 0}, {continueNoticeFd(), POLLIN, 0}};
  const int ready = poll(watched, 3, wake ? millisecondsUntil(*wake, now) : -1);
  now = Clock::now();
  if (ready < 0 && errno != EINTR) lost_ = true;
  if (ready > 0 && ((watched[1].revents | watched[2].revents) & POLLIN) != 0) {
    if (followNotices()) painter_.repaint(currentSize(), out_);
    flush();
  }
  if (ready > 0 && watched[0].revents != 0) readInput(events);
  decoder_.timeout(now, events);
  return now;
}

std::uint32_t TerminalBackend::ticks() const {
  // steady_clock is CLOCK_MONOTONIC.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds * kTicksPerSecond));
}

void TerminalBackend::placeCursor(int row, int col) {
  if (!active_) return;
  painter_.moveCursor(row, col, out_);
  flush();
}

void TerminalBackend::clearScreen() {
  if (!active_) return;
  painter_.clear(out_);
  flush();
}

void TerminalBackend::handBack() {
  if (!active_) return;
  active_ = false;
  flush();
  restoreTerminal();
}

TerminalSize TerminalBackend::currentSize() const { return sizeOf(settings_.outFd, caps_); }

void TerminalBackend::flush() {
  if (!writeAll(settings_.outFd, out_)) lost_ = true;
  out_.clear();
}

void TerminalBackend::readInput(std::vector<InputEvent>& events) {
  char buffer[4096];
  const ssize_t got = read(settings_.inFd, buffer, sizeof buffer);
  if (got > 0) {
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(got)), InputDecoder::Clock::now(), events);
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    lost_ = true;
  }
}

bool TerminalBackend::followNotices() {
  const bool continued = takeContinueNotice();
  // A stop gave the terminal back; the shell may have changed its modes since.
  if (continued && !terminalRestoreArmed()) takeTerminal();
  if (continued) painter_.forget();
  if (!takeResizeNotice() && !continued) return false;
  const TerminalSize size = currentSize();
  tooSmall_ = !largeEnough(size);
  if (tooSmall_) painter_.showLine(std::string(kSizeLinePrefix) + sizeProblem(size), size, out_);
  return !tooSmall_;
}

}  // namespace dos
