// Folders that vanish, or cannot be read, while the file dialog shows them:
// the file list comes out empty, the folder list holds the way out, the
// dialog goes on, and a demo chosen from a folder that is gone starts no game.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "console.h"
#include "directory_scan.h"
#include "file_dialog.h"
#include "game_run.h"
#include "game_run_choice.h"
#include "key_codes.h"
#include "launcher_fixture.h"

namespace dos {
namespace {

using testing_support::fileExists;

// The script's back end that also runs an action once the input before it
// has been handed out and worked through (the program waits for more):
// what happens to the disk while the user works.
class BackendWithAction : public MemoryBackend {
 public:
  // The action comes after the input scripted so far.
  BackendWithAction& then(std::function<void()> action) {
    actionAfter_ = scripted_;
    action_ = std::move(action);
    return *this;
  }
  BackendWithAction& keys(std::initializer_list<KeyCode> codes) {
    for (KeyCode code : codes) key(code);
    scripted_ += codes.size();
    return *this;
  }
  BackendWithAction& ticks(std::uint32_t count) {
    pause(count);
    return *this;
  }
  BackendWithAction& typed(std::string_view characters) {
    text(characters);
    scripted_ += characters.size();
    return *this;
  }

  void waitInput(std::optional<std::chrono::milliseconds> timeout, std::vector<InputEvent>& events) override {
    if (!timeout && action_ && delivered_ >= actionAfter_) std::exchange(action_, {})();
    const std::size_t before = events.size();
    MemoryBackend::waitInput(timeout, events);
    delivered_ += events.size() - before;
  }

 private:
  std::size_t scripted_ = 0;
  std::size_t delivered_ = 0;
  std::size_t actionAfter_ = 0;
  std::function<void()> action_;
};

class VanishingFolderTest : public LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    // The toolkit on the back end with actions, as the fixture set it up.
    toolkitStart(disk);
    winInit();
    setUpLauncherLooks();
    folder("doom/demos/old/sub");
    file("doom/demos/old/DEMO1.LMP", 100);
    record = tree.path() + "/game-args";
    setenv("DEMOSTART_DOOM", ("printf 'doom %s\\n' > " + shellQuote(record)).c_str(), 1);
  }
  void TearDown() override {
    unsetenv("DEMOSTART_DOOM");
    LauncherFixture::TearDown();
  }

  void removeOld() const { std::filesystem::remove_all(tree.path() + "/doom/demos/old"); }
  std::string shownFileList() const { return disk.shownText(11, 8, 14); }

  BackendWithAction disk;
  std::string record;
};

TEST_F(VanishingFolderTest, ARescanOfAFolderThatIsGoneListsNothing) {
  ScanState scan;
  scan.defaultExtension = ".LMP";
  scan.entryText = dosFolder("doom/demos/old") + "*.LMP";
  rescanLists(scan);
  ASSERT_EQ(scan.fileCount, 1);
  ASSERT_EQ(scan.dirCount, 2);  // SUB\ and ..\ .

  removeOld();
  const std::string shown = scan.entryText;
  rescanLists(scan);
  EXPECT_EQ(scan.entryText, shown);
  EXPECT_EQ(scan.fileCount, 0);
  EXPECT_EQ(scan.fileNames, (std::vector<std::string>{"", "(keine)", ""}));
  EXPECT_EQ(scan.dirCount, 1);
  EXPECT_EQ(scan.dirNames, (std::vector<std::string>{"", "..\\", ""}));
}

TEST_F(VanishingFolderTest, ARescanAfterTheWorkingFolderIsGoneListsNothing) {
  const testing_support::WorkingDirectory inOld(tree.path() + "/doom/demos/old");
  removeOld();
  ScanState scan;
  scan.defaultExtension = ".LMP";
  scan.entryText = "*.LMP";
  rescanLists(scan);
  EXPECT_EQ(scan.fileCount, 0);
  EXPECT_EQ(scan.dirCount, 0);
  EXPECT_EQ(scan.fileNames[1], "(keine)");
}

TEST_F(VanishingFolderTest, TheDialogGoesOnWhenItsFolderVanishes) {
  // Into OLD through the name field, OLD goes, Enter in the field again.
  disk.typed(dosFolder("doom/demos/old")).keys({keys::enter}).ticks(1);
  disk.then([this] { removeOld(); }).keys({altKey('n'), keys::enter}).ticks(1).keys({keys::esc});
  std::string name = "*.LMP";
  std::string defaultExtension = ".LMP";
  std::int16_t newFileFlag = 0;
  EXPECT_EQ(runFileDialog(" DEMO-START ", name, defaultExtension, newFileFlag), 0);
  EXPECT_EQ(shownFileList(), "(keine)       ");
  EXPECT_TRUE(disk.scriptEnded());
}

TEST_F(VanishingFolderTest, ADemoChosenFromAFolderThatIsGoneStartsNoGame) {
  // Into OLD; OLD goes while its demo is still listed; Enter on the demo.
  disk.typed(dosFolder("doom/demos/old") + "*.LMP").keys({keys::enter}).ticks(1);
  disk.then([this] { removeOld(); }).keys({keys::enter});
  Console console(STDERR_FILENO, ConsoleMode{});
  EXPECT_EQ(runLauncher(
                "", console, [](HandOver) {}, gameHostFromEnvironment()),
            0);
  EXPECT_EQ(screenText(5, 1, 6), "error ");
  EXPECT_FALSE(fileExists(record));
}

TEST_F(VanishingFolderTest, AFolderThatCannotBeReadListsNothing) {
  const std::string old = tree.path() + "/doom/demos/old";
  ASSERT_EQ(chmod(old.c_str(), 0), 0);
  testing_support::handToUnprivileged(tree.path());
  const std::string lists = testing_support::asUnprivileged([this] {
    ScanState scan;
    scan.defaultExtension = ".LMP";
    scan.entryText = dosFolder("doom/demos/old") + "*.LMP";
    rescanLists(scan);
    return std::to_string(scan.fileCount) + " " + scan.fileNames[1] + " " + std::to_string(scan.dirCount) + " " +
           scan.dirNames[1];
  });
  EXPECT_EQ(lists, "0 (keine) 1 ..\\");
}

}  // namespace
}  // namespace dos
