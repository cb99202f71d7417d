// The wait for brief holds, its pauses recorded instead of slept.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "base/brief_holds_win32.h"

namespace logger {
namespace {

using namespace std::chrono_literals;
using Pauses = std::vector<std::chrono::milliseconds>;

// An attempt refused `refusals` times by a hold, then let through: 0 for success, 32 for the
// hold (ERROR_SHARING_VIOLATION), 5 for any other failure (ERROR_ACCESS_DENIED).
struct Attempts {
    int refusals;
    int made = 0;
    int operator()() { return ++made > refusals ? 0 : 32; }
};

bool is_hold(int result) {
    return result == 32;
}

class Waits : public ::testing::Test {
  protected:
    Pauses pauses;
    BriefHolds holds{[this](std::chrono::milliseconds pause) { pauses.push_back(pause); }};
};

TEST_F(Waits, PauseTwiceAsLongEachTimeUpToHalfASecond) {
    Attempts attempts{6};
    EXPECT_EQ(holds.waited_out(std::ref(attempts), is_hold), 0);
    EXPECT_EQ(attempts.made, 7);
    EXPECT_EQ(pauses, (Pauses{10ms, 20ms, 40ms, 80ms, 160ms, 320ms}));
}

// The last pause is cut short at the budget, and the last attempt's result is given.
TEST_F(Waits, EndWithTheHoldOnceTwoSecondsAreSpent) {
    Attempts attempts{1000};
    EXPECT_EQ(holds.waited_out(std::ref(attempts), is_hold), 32);
    EXPECT_EQ(pauses, (Pauses{10ms, 20ms, 40ms, 80ms, 160ms, 320ms, 500ms, 500ms, 370ms}));
    EXPECT_EQ(attempts.made, 10);
}

TEST_F(Waits, NeverPauseForASuccessOrAFailureThatIsNoHold) {
    EXPECT_EQ(holds.waited_out([] { return 0; }, is_hold), 0);
    EXPECT_EQ(holds.waited_out([] { return 5; }, is_hold), 5);
    EXPECT_TRUE(pauses.empty());
}

// One budget for every wait made through the object: removal waits at most two seconds in all,
// however many entries are held. Each wait's pauses start again at 10 ms.
TEST_F(Waits, ShareOneBudget) {
    Attempts first{3};
    EXPECT_EQ(holds.waited_out(std::ref(first), is_hold), 0);
    Attempts second{1000};
    EXPECT_EQ(holds.waited_out(std::ref(second), is_hold), 32);
    EXPECT_EQ(pauses, (Pauses{10ms, 20ms, 40ms, 10ms, 20ms, 40ms, 80ms, 160ms, 320ms, 500ms, 500ms,
                              300ms}));
    Attempts third{1};
    EXPECT_EQ(holds.waited_out(std::ref(third), is_hold), 32);
    EXPECT_EQ(third.made, 1);
    EXPECT_FALSE(holds.pause());
    EXPECT_EQ(pauses.size(), 12u);
}

TEST_F(Waits, RestartPausesAtTenMilliseconds) {
    ASSERT_TRUE(holds.pause());
    ASSERT_TRUE(holds.pause());
    holds.restart_pauses();
    ASSERT_TRUE(holds.pause());
    EXPECT_EQ(pauses, (Pauses{10ms, 20ms, 10ms}));
}

} // namespace
} // namespace logger
