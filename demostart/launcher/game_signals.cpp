#include "game_signals.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace dos {
namespace {

constexpr std::array<int, 4> kEnding = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array<int, 8> kFollowed = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT};

// A signal handler can reach only what lives at namespace scope, so the
// state is program-wide; there is one game at a time.
std::array<struct sigaction, kFollowed.size()> before{};
std::atomic<pid_t> gameGroup{0};
std::atomic<int> firstEnding{0};
std::atomic<unsigned> endingsSeen{0};  // a bit for each kind that came
std::atomic<bool> continued{false};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free);

// The signal's bit among the ending signals; 0 for the others.
unsigned endingBit(int signal) {
  for (std::size_t i = 0; i < kEnding.size(); ++i) {
    if (kEnding[i] == signal) return 1U << i;
  }
  return 0;
}

void putBack(int signal) {
  for (std::size_t i = 0; i < kFollowed.size(); ++i) {
    if (kFollowed[i] == signal) sigaction(signal, &before[i], nullptr);
  }
}

void onSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGCONT) {
    // The wait gives the game the terminal first, then continues it.
    continued.store(true);
  } else {
    if (const unsigned bit = endingBit(signal); bit != 0) {
      int none = 0;
      firstEnding.compare_exchange_strong(none, signal);
      if ((endingsSeen.fetch_or(bit) & bit) != 0) {
        // The second of its kind: delivered to what was there before when
        // this handler returns, which ends the launcher.
        putBack(signal);
        raise(signal);
      }
    }
    if (const pid_t group = gameGroup.load(); group > 0) kill(-group, signal);
  }
  errno = savedErrno;
}

}  // namespace

GameSignals::GameSignals() {
  gameGroup.store(0);
  firstEnding.store(0);
  endingsSeen.store(0);
  continued.store(false);
  for (std::size_t i = 0; i < kFollowed.size(); ++i) {
    sigaction(kFollowed[i], nullptr, &before[i]);
    if (before[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onSignal;
    // No SA_RESTART: the wait wakes up for a SIGCONT.
    sigfillset(&action.sa_mask);
    sigaction(kFollowed[i], &action, nullptr);
  }
}

GameSignals::~GameSignals() {
  gameGroup.store(0);
  for (std::size_t i = 0; i < kFollowed.size(); ++i) sigaction(kFollowed[i], &before[i], nullptr);
}

void GameSignals::follow(pid_t group) { gameGroup.store(group); }

int GameSignals::endingSignal() const { return firstEnding.load(); }

bool GameSignals::takeContinued() { return continued.exchange(false); }

}  // namespace dos
