// demostart with the real game: Debian's chocolate-doom plays a demo chosen
// in the dialog, with the freedoom IWADs and no window or sound device, and
// ends by itself. Skipped where the game or the IWADs are not installed.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "demo_link_record.h"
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
// The longest demo plays 35 seconds; a loaded machine may take longer.
constexpr auto kPlayTime = std::chrono::seconds(120);

bool gameInstalled() {
  return access(kEngine, X_OK) == 0 && access(kGame, X_OK) == 0 && access(kIwad, R_OK) == 0 &&
         access(kIwad2, R_OK) == 0;
}

// A sample demo of episode 1, map 1 (DOOM II: MAP01), walking for three seconds.
std::string sampleDemo() { return readFile(std::string(SAMPLES_DIR) + "/demos/WALK.LMP"); }

// chocolate-doom behind a stand-in doom on PATH that logs its arguments,
// the game's output and its status, and ends with that status. The IWAD
// comes from $DOOMWADDIR.
class LoggedGame : public DemostartPane {
 public:
  LoggedGame() {
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(wads);
    std::filesystem::create_symlink(kIwad, wads + "/freedoom1.wad");
    testing_support::writeFile(scratch + "/extra.cfg", "show_endoom 0\n");
    game("doom", "printf '%s\\n' \"$*\" > \"" + log + "\"\n" + "HOME=\"" + home +
                     "\" SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " + kGame +
                     " -extraconfig \"" + scratch + "/extra.cfg\" -nosound -nomusic \"$@\" >> \"" + log + "\" 2>&1\n" +
                     "status=$?\necho $status > \"" + status + "\"\nexit $status\n");
    environment.push_back("DOOMWADDIR=" + wads);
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
  const std::string log = scratch + "/game.log";
  const std::string status = scratch + "/game-status";
};

// The first line of text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The lump of that name in a WAD file: its directory lists each lump's
// offset, size and name; "" when there is none.
std::string lumpOf(const std::string& wad, std::string_view name) {
  const std::string data = readFile(wad);
  const auto number = [&data](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | static_cast<unsigned char>(data.at(at + static_cast<std::size_t>(i)));
    return static_cast<std::size_t>(value);
  };
  const std::size_t count = number(4);
  const std::size_t directory = number(8);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = directory + 16 * i;
    const std::string lump = data.substr(entry + 8, 8);
    if (lump.substr(0, lump.find('\0')) == name) return data.substr(number(entry), number(entry + 4));
  }
  return "";
}

// Named like the IWAD's lumps or not, each demo plays to its end through a
// link of a neutral name, which is gone afterwards: the game loads a demo
// as a lump named after its file, which would take the place of the IWAD's.
TEST(DemostartWithTheGame, ChocolateDoomPlaysEveryDemoThroughALinkToItsEnd) {
  if (!gameInstalled()) GTEST_SKIP() << "needs Debian's chocolate-doom and freedoom";
  // One of freedoom's own demos, of 35 seconds.
  const std::string freedoomDemo = lumpOf(kIwad, "DEMO3");
  ASSERT_FALSE(freedoomDemo.empty());
  const std::pair<std::string, std::string> cases[] = {
      {"MYDEMO.LMP", sampleDemo()}, {"E1M1.LMP", sampleDemo()}, {"TEXTURE1.LMP", freedoomDemo}};
  for (const auto& [name, demo] : cases) {
    SCOPED_TRACE(name);
    LoggedGame run;
    run.demoWith(name, demo);
    EXPECT_TRUE(run.play(name));
    EXPECT_EQ(withLinkFolderMasked(firstLine(run.played()), run.temporary),
              "-iwad " + run.wads + "/freedoom1.wad -playdemo " + maskedLink(run.temporary))
        << run.played();
    EXPECT_EQ(run.gameStatus(), "0\n") << run.played();
  }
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
