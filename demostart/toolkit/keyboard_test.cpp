/*
 * Runs the key queue against the scripted back end and checks which key comes out, how often the
 * back end had to wait, and when the idle routine ran. Events without a pause between them arrive
 * together in one blocking wait, so the pauses decide where a second wait is needed.
 */
#include "keyboard.h"

#include "mouse_zones.h"
#include "screen.h"
#include "toolkit_fixture.h"

namespace dos {
namespace {

using KeyboardTest = ToolkitFixture;

TEST_F(KeyboardTest, KeyWaitReturnsKeysInOrderAndRemembersTheLast) {
  backend.key(keys::enter).text("ab").pause(3).key(altKey('z'));
  EXPECT_EQ(keyWait(), keys::enter);
  EXPECT_EQ(keyLast(), keys::enter);
  EXPECT_EQ(keyWait(), 'a');
  EXPECT_EQ(keyWait(), 'b');
  EXPECT_EQ(keyWait(), 0x2C00);
  EXPECT_EQ(backend.ticks(), 3u);
  keySetLast(keys::esc);
  EXPECT_EQ(keyLast(), keys::esc);
}

TEST_F(KeyboardTest, KeyWaitShowsTheScreenOnceBeforeBlockingAndNeverPollsAround) {
  // x and y share the first wait; z lies behind the pause and needs a second. The keyWait for y
  // finds it queued, so it neither waits nor presents.
  backend.text("xy").pause(1).key('z');
  ptPrintAt(1, 1, "drawn", 0x1E);
  keyWait();
  EXPECT_EQ(backend.presents(), 1);
  EXPECT_EQ(backend.waits(), 1);
  EXPECT_EQ(backend.shownText(1, 1, 5), "drawn");
  ptPrintAt(1, 1, "again", 0x1E);
  keyWait();  // already there
  EXPECT_EQ(backend.waits(), 1);
  EXPECT_EQ(backend.shownText(1, 1, 5), "drawn");
  keyWait();
  EXPECT_EQ(backend.waits(), 2);
  EXPECT_EQ(backend.shownText(1, 1, 5), "again");
}

TEST_F(KeyboardTest, AnEndedScriptEndsTheTestInsteadOfHanging) {
  backend.key('a');
  keyWait();
  EXPECT_THROW(keyWait(), ScriptEnded);
  // Input that no zone takes does not count either.
  backend.click(3, 3);
  // Press and release both give no key, so keyWait goes round again and meets the empty script.
  EXPECT_THROW(keyWait(), ScriptEnded);
}

TEST_F(KeyboardTest, InputPendingTakesWhatIsThereWithoutWaitingAndLeavesItForKeyWait) {
  EXPECT_EQ(inputPending(-1), 0);
  backend.key('q');
  EXPECT_EQ(inputPending(-1), -1);
  EXPECT_EQ(inputPending(-1), -1);
  EXPECT_EQ(keyWait(), 'q');
  EXPECT_EQ(inputPending(-1), 0);
  backend.pause(5).key('r');
  EXPECT_EQ(inputPending(-1), 0);  // not there yet
  // inputPending polls with a zero timeout, which does not count as a wait and leaves the pause in
  // the script.
  EXPECT_EQ(backend.waits(), 0);
  EXPECT_EQ(keyWait(), 'r');
}

TEST_F(KeyboardTest, InputPendingCountsClicksOnEnabledZonesFromTheFirstZoneOn) {
  const int first = zoneAdd(2, 2, 1, 5, 'f');
  const int second = zoneAdd(4, 2, 1, 5, 's');
  backend.click(2, 3);
  EXPECT_EQ(inputPending(second), 0);
  EXPECT_EQ(inputPending(first), -1);
  EXPECT_EQ(inputPending(-1), -1);
  // The queued press is looked up afresh at each poll, so switching the zone off hides it and
  // switching it on brings it back.
  zoneEnable(first, 0);
  EXPECT_EQ(inputPending(-1), 0);
  zoneEnable(first, 1);
  EXPECT_EQ(keyWait(), 'f');
  backend.click(9, 9);
  EXPECT_EQ(inputPending(-1), 0);
}

TEST_F(KeyboardTest, EveryPollRoundRunsTheIdleRoutineFirst) {
  int calls = 0;
  std::vector<int> seen;
  setIdleCallback([&] {
    ++calls;
    seen.push_back(backend.waits());
  });
  backend.key('a').pause(1).key('b');
  keyWait();
  inputPending(-1);
  keyWait();
  EXPECT_EQ(calls, 3);
  // The values are the wait counts at each call: the leading 0 shows that the routine ran before
  // keyWait blocked.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 1}));
  setIdleCallback(nullptr);
  backend.key('c');
  keyWait();
  EXPECT_EQ(calls, 3);
}

TEST_F(KeyboardTest, TheIdleRoutineIsNotEnteredAgainFromItsOwnPolls) {
  int depth = 0, deepest = 0, calls = 0, pendingSeen = 0;
  setIdleCallback([&] {
    ++calls;
    deepest = std::max(deepest, ++depth);
    // On the first round this poll itself fetches 'a', so keyWait need not block.
    if (inputPending(-1) != 0) ++pendingSeen;
    --depth;
  });
  backend.key('a').pause(1).key('b');
  EXPECT_EQ(keyWait(), 'a');
  EXPECT_EQ(keyWait(), 'b');
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(pendingSeen, 1);  // 'b' had not come yet on the second round
}

TEST_F(KeyboardTest, TheIdleRoutineMayRemoveItselfAndRunsAgainAfterAnError) {
  int calls = 0;
  setIdleCallback([&] {
    ++calls;
    setIdleCallback(nullptr);
  });
  backend.key('a').pause(1).key('b');
  keyWait();
  keyWait();
  EXPECT_EQ(calls, 1);

  setIdleCallback([&] {
    ++calls;
    throw std::runtime_error("idle failed");
  });
  EXPECT_THROW(keyWait(), std::runtime_error);
  EXPECT_THROW(keyWait(), std::runtime_error);
  // A third call means the running flag was cleared after the first throw. The count matters,
  // since ScriptEnded is a runtime_error too and would satisfy the check above.
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace dos
