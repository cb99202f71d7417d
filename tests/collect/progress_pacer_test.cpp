#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "collect/progress_pacer.h"

namespace logger {
namespace {

// The jobs out of `jobs` that a pacer shows when every job comes at once.
std::vector<std::size_t> shown(std::size_t jobs, std::chrono::milliseconds interval) {
    ProgressPacer pacer(interval);
    std::vector<std::size_t> due;
    for (std::size_t job = 1; job <= jobs; ++job)
        if (pacer.due(job, jobs))
            due.push_back(job);
    return due;
}

TEST(ProgressPacer, ShowsTheFirstAndLastJobAndEachNewPercent) {
    const auto due = shown(10'000, std::chrono::hours(1));
    ASSERT_EQ(due.size(), 101u);
    EXPECT_EQ(due.front(), 1u);
    EXPECT_EQ(due[1], 100u);
    EXPECT_EQ(due[50], 5'000u);
    EXPECT_EQ(due.back(), 10'000u);
    // Fewer jobs than a hundred: every one is a new percent.
    EXPECT_EQ(shown(3, std::chrono::hours(1)), (std::vector<std::size_t>{1, 2, 3}));
}

TEST(ProgressPacer, ShowsAJobOnceTheIntervalHasPassed) {
    ProgressPacer pacer(std::chrono::milliseconds(20));
    ASSERT_TRUE(pacer.due(1, 10'000));
    EXPECT_FALSE(pacer.due(2, 10'000));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(pacer.due(3, 10'000));
    EXPECT_FALSE(pacer.due(4, 10'000));
}

} // namespace
} // namespace logger
