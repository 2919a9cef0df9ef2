#include "game_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "game_signals.h"

extern char** environ;

namespace dos {

std::string shellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, \' added and a new
      // one opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

std::string gameCommand(std::string_view gameWords, std::string_view demoHostPath) {
  std::string command(gameWords);
  command += " -playdemo ";
  command += shellQuote(demoHostPath);
  return command;
}

namespace {

// The terminal, which the game shares with the launcher.
constexpr int kTerminal = STDIN_FILENO;

// Makes group the terminal's foreground group when the launcher's or the
// game's is; a background launcher leaves the terminal alone.
void giveTerminal(pid_t from, pid_t to) {
  if (tcgetpgrp(kTerminal) != from) return;
  // The call sends SIGTTOU to a caller that is not in the foreground.
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  tcsetpgrp(kTerminal, to);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Once the launcher runs again (it was continued), the game does too,
// with the terminal when the launcher has it.
void continueGame(pid_t game) {
  giveTerminal(getpgrp(), game);
  kill(-game, SIGCONT);
}

// The game stopped (Ctrl+Z goes to it alone): the shell is to see the
// launcher stopped, with the terminal in the launcher's group. As a stop
// from the terminal, which the kernel drops where no shell could continue
// the launcher (an orphaned process group).
void stopWithGame(pid_t game) {
  giveTerminal(game, getpgrp());
  struct sigaction stop {};
  struct sigaction before {};
  stop.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &stop, &before);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &before, nullptr);
}

pid_t spawnInOwnGroup(const std::string& command, const sigset_t& mask, int& error) {
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setsigmask(&attr, &mask);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child takes the foreground itself, before the game can read.
  if (tcgetpgrp(kTerminal) == getpgrp()) posix_spawn_file_actions_addtcsetpgrp_np(&actions, kTerminal);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  error = posix_spawn(&pid, "/bin/sh", &actions, &attr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return error == 0 ? pid : 0;
}

// As a shell reports it.
int statusOf(int waitStatus) { return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : WEXITSTATUS(waitStatus); }

// What a wait brought besides an end: a stopped game, or the launcher
// continued while its wait was interrupted.
void followStopOrContinue(pid_t game, pid_t got, int status, GameSignals& signals) {
  if (got > 0 && WIFSTOPPED(status)) {
    // A game stopped while the launcher was is continued with it.
    if (!signals.takeContinued()) {
      stopWithGame(game);
      signals.takeContinued();
    }
    continueGame(game);
  } else if (got < 0 && signals.takeContinued()) {
    continueGame(game);
  }
}

// The shell's status once it has ended; after an ending signal, once the
// last process of the game's group has ended too, for one that outlives
// its shell may still read the demo's link. The launcher is their
// subreaper meanwhile, so that it can wait for them.
int waitForGame(pid_t game, GameSignals& signals) {
  int shellStatus = -1;
  for (;;) {
    int status = 0;
    const pid_t got = waitpid(-game, &status, WUNTRACED);
    if (got < 0 && errno != EINTR) break;
    followStopOrContinue(game, got, status, signals);
    if (got == game && !WIFSTOPPED(status)) shellStatus = statusOf(status);
    if (shellStatus >= 0 && signals.endingSignal() == 0) break;
  }
  return std::max(shellStatus, 0);
}

}  // namespace

ShellRun runThroughShell(const std::string& command) {
  GameSignals signals;
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  // Held back until the game's group is known, so that none is lost.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  ShellRun run;
  const pid_t game = spawnInOwnGroup(command, before, run.startError);
  signals.follow(game);
  // The parent too, as shells do: whichever of the two comes first.
  if (game != 0) giveTerminal(getpgrp(), game);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (game != 0) {
    run.status = waitForGame(game, signals);
    signals.follow(0);
    giveTerminal(game, getpgrp());
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  run.endingSignal = signals.endingSignal();
  return run;
}

}  // namespace dos
