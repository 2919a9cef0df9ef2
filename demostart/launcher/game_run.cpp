#include "game_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace dos {

std::string shellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

std::string gameCommand(bool secondGame, std::string_view demoHostPath, std::string_view prefix) {
  std::string command;
  if (prefix.empty()) {
    command = secondGame ? "doom2" : "doom";
  } else {
    command = prefix;
  }
  command += " -playdemo ";
  command += shellQuote(demoHostPath);
  return command;
}

std::string gamePrefixFromEnvironment(bool secondGame) {
  const char* value = std::getenv(secondGame ? "DEMOSTART_DOOM2" : "DEMOSTART_DOOM");
  return value != nullptr ? value : "";
}

int runThroughShell(const std::string& command) {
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
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, "/bin/sh", nullptr, &attr, const_cast<char**>(argv), environ);
  posix_spawnattr_destroy(&attr);
  if (rc == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return rc;
}

}  // namespace dos
