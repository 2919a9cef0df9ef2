#pragma once
// The signals that reach the launcher while the game runs. The game is the
// terminal's job then: what would end or stop the launcher goes on to the
// game's process group, and the launcher ends or stops with the game.
#include <sys/types.h>

namespace dos {

// While it lives: SIGTERM, SIGHUP, SIGINT and SIGQUIT go on to the game's
// group and the first of them is kept for the end; a second of the same
// kind ends the launcher at once, through the ending signals' routines.
// SIGTSTP, SIGTTIN and SIGTTOU go on to the game's group; a SIGCONT is
// noted. Signals the launcher was started to ignore stay ignored. One at a
// time; the handlers before it come back when it goes.
class GameSignals {
 public:
  GameSignals();
  ~GameSignals();
  GameSignals(const GameSignals&) = delete;
  GameSignals& operator=(const GameSignals&) = delete;

  // From now on signals go on to group; 0: the game has ended, to no one.
  void follow(pid_t group);
  // The first ending signal that came, 0 for none.
  int endingSignal() const;
  // True, once, after each SIGCONT.
  bool takeContinued();
};

}  // namespace dos
