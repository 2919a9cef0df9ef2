// demostart with a real game: Debian's chocolate-doom plays a demo chosen in
// the dialog, with the freedoom IWAD and no window or sound, and ends by
// itself. Skipped where the game or the IWAD is not installed.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "demostart_pane.h"
#include "test_support.h"

namespace dos {
namespace {

using testing_support::fileExists;
using testing_support::readFile;

constexpr const char* kGame = "/usr/games/chocolate-doom";
constexpr const char* kIwad = "/usr/share/games/doom/freedoom1.wad";

// A DOOM 1.9 demo of one player on episode 1, map 1, skill 2: header,
// tics of four bytes (forward, side, turn, buttons), end marker.
std::string demoRecording(int tics) {
  std::string demo = {109, 2, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  for (int tic = 0; tic < tics; ++tic) demo += std::string{0x19, 0, 0, 0};
  demo += '\x80';
  return demo;
}

TEST(DemostartWithTheGame, ChocolateDoomPlaysTheChosenDemoAndEnds) {
  if (access(kGame, X_OK) != 0 || access(kIwad, R_OK) != 0) {
    GTEST_SKIP() << "needs Debian's chocolate-doom and freedoom";
  }
  DemostartPane run;
  const std::string home = run.scratch + "/home";
  std::filesystem::create_directories(home);
  const std::string config = run.scratch + "/extra.cfg";
  testing_support::writeFile(config, "show_endoom 0\n");
  const std::string log = run.scratch + "/game.log";
  const std::string status = run.scratch + "/game-status";
  // The game's output goes to a log, so that the test can show it.
  run.game("doom", "printf '%s\\n' \"$*\" > \"" + log + "\"\n" + "HOME=\"" + home +
                       "\" SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " + kGame +
                       " -iwad " + kIwad + " -extraconfig \"" + config + "\" -nosound -nomusic \"$@\" >> \"" + log +
                       "\" 2>&1\n" + "echo $? > \"" + status + "\"\n");
  // The game finds the demo as a lump by its base name: not a map's name.
  const std::string demo = run.demoWith("MYDEMO.LMP", demoRecording(70));

  ASSERT_TRUE(run.start());
  run.pane().send({"Enter"});
  ASSERT_TRUE(run.infoLineShows("MYDEMO.LMP"));
  run.pane().send({"Enter"});
  EXPECT_TRUE(run.endedCleanly(std::chrono::seconds(60)));
  ASSERT_TRUE(fileExists(status)) << "the game did not run";
  const std::string played = readFile(log);
  EXPECT_TRUE(played.starts_with("-playdemo " + demo + "\n")) << played;
  EXPECT_EQ(readFile(status), "0\n") << played;
}

}  // namespace
}  // namespace dos
