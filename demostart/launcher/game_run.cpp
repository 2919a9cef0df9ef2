/*
 * Builds the shell command that plays a demo and runs it while the launcher waits. gameCommand
 * quotes just the demo's path, so gameWords must already be valid shell words.
 */
#include "game_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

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

ShellRun runThroughShell(const std::string& command) {
  // As system() does: the game, not the waiting launcher, gets Ctrl+C.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction oldInt {};
  struct sigaction oldQuit {};
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  // Ignored signals stay ignored across exec, so without this reset the game would not react to
  // Ctrl+C either.
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  ShellRun run;
  run.startError = posix_spawn(&pid, "/bin/sh", nullptr, &attr, const_cast<char**>(argv), environ);
  posix_spawnattr_destroy(&attr);
  if (run.startError == 0) {
    int status = 0;
    // A signal handler may interrupt the wait; the child is still running then.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // As a shell reports it.
    run.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return run;
}

}  // namespace dos
