#include "mouse_zones.h"

#include "keyboard.h"
#include "toolkit_config.h"
#include "toolkit_fixture.h"

namespace dos {
namespace {

using ZoneTest = ToolkitFixture;
using Press = MouseEvent::Action;

TEST_F(ZoneTest, AHundredZonesAreNumberedFromOneAndTheHundredAndFirstIsRefused) {
  for (int n = 1; n <= kMaxZones; ++n) ASSERT_EQ(zoneAdd(1, 1, 1, 1, 0), n);
  EXPECT_EQ(zoneAdd(2, 2, 1, 1, 0), 0);
  EXPECT_EQ(zoneCount(), kMaxZones);
  zoneDrop(1);
  // Numbers follow the position in the list, so the freed 100 is given again.
  EXPECT_EQ(zoneAdd(2, 2, 1, 1, 0), kMaxZones);
}

TEST_F(ZoneTest, DropRemovesTheMostRecentZones) {
  zoneAdd(1, 1, 1, 1, 'a');
  zoneAdd(2, 1, 1, 1, 'b');
  zoneAdd(3, 1, 1, 1, 'c');
  zoneDrop(2);
  EXPECT_EQ(zoneCount(), 1);
  EXPECT_EQ(zoneAt(1, 1), 1);
  EXPECT_EQ(zoneAt(2, 1), 0);
  zoneDrop(5);
  EXPECT_EQ(zoneCount(), 0);
  zoneDrop(-1);
  EXPECT_EQ(zoneCount(), 0);
}

TEST_F(ZoneTest, AClickDeliversTheZonesKeyTheMostRecentZoneWinningAndDisabledOnesLettingThrough) {
  const int list = zoneAdd(5, 5, 4, 20, 0);
  const int button = zoneAdd(6, 10, 1, 4, altKey('O'));
  // (6, 11) lies in both zones, (6, 9) in the list alone, and (1, 1) in none. The last click lands
  // on the button, which is switched off before that queued press is applied, so the list gets it.
  backend.click(6, 11).click(6, 9).click(1, 1).key('x').click(6, 12);
  EXPECT_EQ(keyWait(), altKey('O'));
  EXPECT_EQ(lastZone(), button);
  EXPECT_EQ(keyWait(), 0);  // a plain click
  EXPECT_EQ(lastZone(), list);
  EXPECT_EQ(keyWait(), 'x');  // the click on no zone is not delivered
  EXPECT_EQ(lastZone(), 0);
  zoneEnable(button, 0);
  EXPECT_EQ(keyWait(), 0);
  EXPECT_EQ(lastZone(), list);
  EXPECT_EQ(mouseRow(), 6);
  EXPECT_EQ(mouseCol(), 12);
}

TEST_F(ZoneTest, ADisabledZoneComesBackWhenEnabled) {
  const int zone = zoneAdd(3, 3, 1, 1, 'z');
  zoneEnable(zone, 0);
  EXPECT_EQ(zoneAt(3, 3), 0);
  zoneEnable(zone, -1);
  EXPECT_EQ(zoneAt(3, 3), zone);
  zoneEnable(7, 0);  // no such zone
  EXPECT_EQ(zoneCount(), 1);
}

struct DoubleClickCase {
  std::uint32_t gap;  // ticks between the two presses
  bool sameZone;
  bool doubleClick;
};

class DoubleClickTest : public ToolkitFixture, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, IsASecondPressOnTheSameZoneWithinTheTicks) {
  zoneAdd(4, 4, 1, 10, 0);
  zoneAdd(5, 4, 1, 10, 0);
  // Releases add no ticks, so the gap between the presses is the pause. A pause of 0 still splits
  // the script into two waits.
  backend.click(4, 5).pause(GetParam().gap).click(GetParam().sameZone ? 4 : 5, 9).key('k');
  keyWait();
  EXPECT_FALSE(doubleClicked());
  keyWait();
  EXPECT_EQ(doubleClicked(), GetParam().doubleClick);
  keyWait();
  EXPECT_FALSE(doubleClicked()) << "a key is no click";
}

// Gaps of 6 and 7 lie on the two sides of the default limit.
INSTANTIATE_TEST_SUITE_P(Gaps, DoubleClickTest,
                         ::testing::Values(DoubleClickCase{0, true, true}, DoubleClickCase{6, true, true},
                                           DoubleClickCase{7, true, false}, DoubleClickCase{2, false, false}));

TEST_F(ZoneTest, DoubleClickFollowsTheConfiguredTicksAndAThirdPressStartsAgain) {
  toolkitConfig().doubleClickTicks = 2;
  zoneAdd(4, 4, 1, 10, 0);
  backend.click(4, 5).pause(3).click(4, 5).pause(1).click(4, 5).click(4, 5).key('k');
  keyWait();
  keyWait();
  EXPECT_FALSE(doubleClicked());
  keyWait();
  EXPECT_TRUE(doubleClicked());
  keyWait();
  EXPECT_FALSE(doubleClicked());
  keyWait();
  EXPECT_FALSE(doubleClicked());
}

TEST_F(ZoneTest, AZoneNumberGivenAgainStartsANewPair) {
  zoneAdd(4, 4, 1, 10, 'a');
  // Both clicks are queued at the same tick. The new zone is number 1 again, so the differing key
  // is what keeps the presses apart.
  backend.click(4, 5).click(4, 5);
  keyWait();
  zoneDrop(1);
  zoneAdd(4, 4, 1, 10, 'b');  // a new window's zone under the pointer
  EXPECT_EQ(keyWait(), 'b');
  EXPECT_FALSE(doubleClicked());
}

TEST_F(ZoneTest, ThePointerStaysOnTheScreen) {
  backend.mouse(Press::drag, 40, 120).key('x');
  keyWait();
  EXPECT_EQ(mouseRow(), 25);
  EXPECT_EQ(mouseCol(), 80);
}

}  // namespace
}  // namespace dos
