// demostart with the real game: Debian's chocolate-doom plays a demo chosen
// in the dialog, with the freedoom IWADs and no window or sound device, and
// ends by itself. Skipped where the game or the IWADs are not installed.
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

constexpr const char* kEngine = "/usr/games/doom";
constexpr const char* kGame = "/usr/games/chocolate-doom";
constexpr const char* kIwad = "/usr/share/games/doom/freedoom1.wad";
constexpr const char* kIwad2 = "/usr/share/games/doom/freedoom2.wad";
constexpr auto kPlayTime = std::chrono::seconds(60);

bool gameInstalled() {
  return access(kEngine, X_OK) == 0 && access(kGame, X_OK) == 0 && access(kIwad, R_OK) == 0 &&
         access(kIwad2, R_OK) == 0;
}

// A sample demo of episode 1, map 1 (DOOM II: MAP01), walking for three seconds.
std::string sampleDemo() { return readFile(std::string(SAMPLES_DIR) + "/demos/WALK.LMP"); }

// chocolate-doom behind a stand-in doom on PATH that logs its arguments,
// the game's output and its status, and ends with that status. The IWAD
// comes from $DOOMWADDIR, private folders are made in $TMPDIR.
class LoggedGame : public DemostartPane {
 public:
  LoggedGame() {
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(wads);
    std::filesystem::create_directories(temporary);
    std::filesystem::create_symlink(kIwad, wads + "/freedoom1.wad");
    testing_support::writeFile(scratch + "/extra.cfg", "show_endoom 0\n");
    game("doom", "printf '%s\\n' \"$*\" > \"" + log + "\"\n" + "HOME=\"" + home +
                     "\" SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " + kGame +
                     " -extraconfig \"" + scratch + "/extra.cfg\" -nosound -nomusic \"$@\" >> \"" + log +
                     "\" 2>&1\n" + "status=$?\necho $status > \"" + status + "\"\nexit $status\n");
    environment = {"DOOMWADDIR=" + wads, "TMPDIR=" + temporary};
  }

  // Chooses the demo with Enter in the file list and waits for the end.
  testing::AssertionResult play(const std::string& name) {
    testing::AssertionResult started = start();
    if (!started) return started;
    pane().send({"Enter"});
    if (testing::AssertionResult shown = infoLineShows(name); !shown) return shown;
    pane().send({"Enter"});
    return endedCleanly(kPlayTime);
  }

  std::string played() const { return fileExists(log) ? readFile(log) : "no game"; }
  std::string gameStatus() const { return fileExists(status) ? readFile(status) : "no game"; }

  const std::string home = scratch + "/home";
  const std::string wads = scratch + "/wads";
  const std::string temporary = scratch + "/tmp";
  const std::string log = scratch + "/game.log";
  const std::string status = scratch + "/game-status";
};

// The first line of text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(DemostartWithTheGame, ChocolateDoomPlaysTheChosenDemoAndEnds) {
  if (!gameInstalled()) GTEST_SKIP() << "needs Debian's chocolate-doom and freedoom";
  LoggedGame run;
  // The game finds the demo as a lump by its base name: not a map's name.
  const std::string demo = run.demoWith("MYDEMO.LMP", sampleDemo());
  EXPECT_TRUE(run.play("MYDEMO.LMP"));
  EXPECT_EQ(firstLine(run.played()), "-iwad " + run.wads + "/freedoom1.wad -playdemo " + demo) << run.played();
  EXPECT_EQ(run.gameStatus(), "0\n") << run.played();
}

TEST(DemostartWithTheGame, ADemoNamedLikeAMapPlaysThroughALinkThatIsGoneAfterwards) {
  if (!gameInstalled()) GTEST_SKIP() << "needs Debian's chocolate-doom and freedoom";
  LoggedGame run;
  run.demoWith("E1M1.LMP", sampleDemo());
  EXPECT_TRUE(run.play("E1M1.LMP"));
  const std::string arguments = firstLine(run.played());
  const std::string before = "-iwad " + run.wads + "/freedoom1.wad -playdemo " + run.temporary + "/demostart-";
  ASSERT_TRUE(arguments.starts_with(before)) << run.played();
  EXPECT_EQ(arguments.substr(before.size() + 6), "/playback.lmp") << run.played();
  EXPECT_EQ(run.gameStatus(), "0\n") << run.played();
  EXPECT_TRUE(std::filesystem::is_empty(run.temporary));
}

// Nothing set up for demostart: Debian's doom in /usr/games, which is not on
// PATH (as for root), and the freedoom IWADs where Debian puts them. Only
// the game's own set-up is there: no ENDOOM screen at the end, which would
// wait for a key, and SDL's dummy drivers.
TEST(DemostartWithTheGame, WithNothingConfiguredPlaysEachGameWithItsIwad) {
  if (!gameInstalled()) GTEST_SKIP() << "needs Debian's chocolate-doom and freedoom";
  const std::pair<std::vector<std::string>, std::string> cases[] = {{{}, kIwad}, {{"2"}, kIwad2}};
  for (const auto& [args, iwad] : cases) {
    SCOPED_TRACE(iwad);
    DemostartPane run;
    const std::string home = run.scratch + "/home";
    std::filesystem::create_directories(home + "/.local/share/chocolate-doom");
    testing_support::writeFile(home + "/.local/share/chocolate-doom/chocolate-doom.cfg", "show_endoom 0\n");
    run.demoWith("WALK.LMP", sampleDemo());
    ASSERT_TRUE(run.start(args, {"PATH=/usr/bin:/bin", "HOME=" + home, "XDG_DATA_HOME=" + home + "/.local/share",
                                 "DOOMWADDIR=", "DEMOSTART_DOOM=", "DEMOSTART_DOOM2=", "SDL_VIDEODRIVER=dummy",
                                 "SDL_AUDIODRIVER=dummy"}));
    run.pane().send({"Enter"});
    ASSERT_TRUE(run.infoLineShows("WALK.LMP"));
    run.pane().send({"Enter"});
    EXPECT_TRUE(run.endedCleanly(kPlayTime));
    // The game names the data it loads.
    const std::vector<std::string> output = run.pane().linesWithHistory();
    EXPECT_NE(std::find(output.begin(), output.end(), " adding " + iwad), output.end()) << run.screen();
  }
}

}  // namespace
}  // namespace dos
