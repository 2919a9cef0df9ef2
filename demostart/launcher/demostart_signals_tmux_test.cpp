// demostart in tmux under signals and job control: ending signals while a
// stand-in game runs reach the game first, stops and continues give the
// terminal back and take it again, and nothing is left behind.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "stand_in_games.h"
#include "test_support.h"

namespace dos {
namespace {

using namespace std::chrono_literals;
using testing_support::eventually;
using testing_support::fileExists;
using testing_support::readFile;

// A field of /proc/PID/stat: 3 the state ("T" stopped), 5 the process
// group, 8 the terminal's foreground process group.
std::string statField(pid_t pid, int field) {
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  std::string rest = stat.substr(stat.rfind(')') + 2);
  for (int i = 3; i < field; ++i) rest = rest.substr(rest.find(' ') + 1);
  return rest.substr(0, rest.find(' '));
}

bool stopped(pid_t pid) {
  return eventually([&] { return statField(pid, 3) == "T"; });
}

// The terminal the program reads.
std::string terminalOf(pid_t pid) { return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/0"); }

// stty -g of the terminal, read from outside.
std::string modesOf(const std::string& terminal) {
  return testing_support::runProgram("/bin/sh", {"-c", "stty -g < \"$0\"", terminal}, "/").out;
}

// What a shell's prompt writes meanwhile.
void scribble(const std::string& terminal) {
  const int fd = open(terminal.c_str(), O_WRONLY | O_NOCTTY);
  ASSERT_GE(fd, 0);
  const std::string text = "\r\n$ some prompt text\r\n";
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
}

// A stand-in game that writes its process id to "ready" and sleeps; an
// ending signal makes it write which one came and whether its demo's link
// was still there, then end with status 3.
class SleepingGame : public StandInGames {
 public:
  SleepingGame() {
    game("doom",
         "for arg; do demo=$arg; done\n"
         "for sig in TERM HUP INT QUIT; do\n"
         "  trap \"echo $sig > '" +
             got + "'; [ -e \\\"\\$demo\\\" ] && echo link >> '" + got +
             "'; kill \\$sleeper; exit 3\" $sig\n"
             "done\n"
             "sleep 600 & sleeper=$!\n"
             "echo $$ > '" +
             ready +
             "'\n"
             "wait $sleeper\n");
  }

  // Chooses the demo and waits for the game; its process id.
  pid_t startGame() {
    demo("DEMO1.LMP", 100);
    EXPECT_TRUE(start());
    pane().send({"-l", "demo1.lmp\r"});
    EXPECT_TRUE(eventually([&] { return fileExists(ready) && readFile(ready).ends_with("\n"); }));
    return fileExists(ready) ? std::stoi(readFile(ready)) : 0;
  }

  const std::string got = scratch + "/got";
  const std::string ready = scratch + "/ready";
};

TEST(DemostartSignals, AnEndingSignalWhileTheGameRunsEndsTheGameThenTheLauncher) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    SleepingGame run;
    ASSERT_NE(run.startGame(), 0);
    kill(run.pane().programPid(), signal);
    // endedWith checks that the link's folder has gone.
    EXPECT_TRUE(run.endedWith(std::to_string(128 + signal)));
    EXPECT_EQ(readFile(run.got), std::string(sigabbrev_np(signal)) + "\nlink\n");
  }
}

TEST(DemostartSignals, AGameThatIgnoresTheSignalEndsTheLauncherWhenItEndsOrASecondSignalDoes) {
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "second signal" : "the game ends");
    StandInGames run;
    const std::string ready = run.scratch + "/ready";
    const std::string release = run.scratch + "/release";
    run.game("doom", "trap '' TERM\ntouch '" + ready + "'\nwhile [ ! -e '" + release + "' ]; do sleep 0.05; done\n");
    run.demo("DEMO1.LMP", 100);
    ASSERT_TRUE(run.start());
    run.pane().send({"-l", "demo1.lmp\r"});
    ASSERT_TRUE(eventually([&] { return fileExists(ready); }));
    const pid_t launcher = run.pane().programPid();
    kill(launcher, SIGTERM);
    EXPECT_EQ(run.pane().status(300ms), "still running");
    if (second) {
      kill(launcher, SIGTERM);
    } else {
      testing_support::writeFile(release, "");
    }
    EXPECT_TRUE(run.endedWith(std::to_string(128 + SIGTERM)));
    testing_support::writeFile(release, "");
  }
}

TEST(DemostartSignals, AStopGivesTheTerminalBackAndAContinueTakesItAndRedrawsEveryCell) {
  struct Case {
    const char* what;
    int stops;
    bool resized;
  };
  const Case cases[] = {
      {"stopped once", 1, false}, {"stopped four times quickly", 4, false}, {"resized while stopped", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandInGames run;
    run.runAsJob();
    run.demo("DEMO1.LMP", 100);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.infoLineShows("DEMO1.LMP"));
    const std::vector<std::string> dialog = run.pane().lines();
    const std::string modesWhileRunning = run.pane().modes();
    const std::pair<int, int> cursor = run.pane().cursor();
    const pid_t launcher = run.pane().programPid();
    const std::string terminal = terminalOf(launcher);
    for (int i = 1; i < c.stops; ++i) {
      kill(launcher, SIGTSTP);
      kill(launcher, SIGCONT);
    }
    kill(launcher, SIGTSTP);
    ASSERT_TRUE(stopped(launcher));
    // Mouse, keypad and cursor as found, and the modes too.
    EXPECT_TRUE(eventually([&] { return run.pane().modes() == testing_support::kModesAsFound; })) << run.pane().modes();
    EXPECT_EQ(modesOf(terminal), run.pane().modesBefore());
    scribble(terminal);
    if (c.resized) run.pane().resize(100, 30);
    kill(launcher, SIGCONT);
    // Every cell drawn again; what lies beyond the launcher's screen is blank.
    EXPECT_TRUE(eventually([&] {
      std::vector<std::string> shown = run.pane().lines();
      if (shown.size() < dialog.size()) return false;
      for (std::size_t row = dialog.size(); row < shown.size(); ++row) {
        if (!shown[row].empty()) return false;
      }
      shown.resize(dialog.size());
      return shown == dialog;
    })) << run.screen();
    EXPECT_EQ(run.pane().modes(), modesWhileRunning);
    EXPECT_EQ(run.pane().cursor(), cursor);
    EXPECT_NE(modesOf(terminal), run.pane().modesBefore());
    // Keys work as before: Esc cancels.
    run.pane().send({"Escape"});
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.pane().row(5), "error");
  }
}

TEST(DemostartSignals, WhileTheGameRunsTheLauncherStopsAndContinuesWithIt) {
  SleepingGame run;
  run.runAsJob();
  const pid_t game = run.startGame();
  ASSERT_NE(game, 0);
  const pid_t launcher = run.pane().programPid();
  const std::string gameGroup = statField(game, 5);
  EXPECT_NE(gameGroup, statField(launcher, 5));
  EXPECT_EQ(statField(launcher, 8), gameGroup);  // the game has the terminal
  kill(launcher, SIGTSTP);
  ASSERT_TRUE(stopped(game));
  ASSERT_TRUE(stopped(launcher));
  // Back with the launcher, for the shell to take.
  EXPECT_EQ(statField(launcher, 8), statField(launcher, 5));
  kill(launcher, SIGCONT);
  EXPECT_TRUE(eventually([&] { return statField(game, 3) != "T" && statField(launcher, 8) == gameGroup; }));
  EXPECT_EQ(run.pane().status(300ms), "still running");
  kill(launcher, SIGTERM);
  EXPECT_TRUE(run.endedWith(std::to_string(128 + SIGTERM)));
  EXPECT_EQ(readFile(run.got), "TERM\nlink\n");
}

}  // namespace
}  // namespace dos
