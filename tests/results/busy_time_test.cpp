// How busy the printer was over a period, against a count made minute by minute over a small
// span: each case's jobs and period in minutes, so that an overlap counted twice, an edge not cut
// or an idle stretch misplaced shows as a different count.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "results/busy_time.h"
#include "support/case_name.h"

namespace logger {
namespace {

constexpr Seconds minute = 60;
// 2023-05-04 00:00, so that no case starts at the epoch.
constexpr Seconds day = 1683158400;

struct Span {
    int from = 0; // minutes after `day`
    int to = 0;
};

struct BusyCase {
    const char* name;
    std::vector<Span> jobs;
    std::optional<Span> period;
    // Where the longest idle stretch starts and ends, in minutes; none when there is none.
    std::optional<Span> longest_idle;
    friend void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }
};

// The busy time as a person would count it: every minute of the period marked busy where some
// job that does not end before it starts covers it, the longest run of unmarked minutes the
// first of the longest.
BusyTime counted(const BusyCase& c) {
    int from = 0;
    int to = 0;
    if (c.period) {
        from = c.period->from;
        to = c.period->to;
    } else {
        bool any = false;
        for (const Span& job : c.jobs) {
            if (job.to < job.from)
                continue;
            from = any ? std::min(from, job.from) : job.from;
            to = any ? std::max(to, job.to) : job.to;
            any = true;
        }
    }
    BusyTime busy;
    busy.period = (to - from) * minute;
    int idle_run = 0;
    for (int at = from; at <= to; ++at) {
        bool marked = false;
        for (const Span& job : c.jobs)
            marked = marked || (job.from <= at && at < job.to);
        if (at < to && marked)
            busy.busy += minute;
        if (at < to && !marked) {
            ++idle_run;
            continue;
        }
        if (idle_run * minute > busy.longest_idle) {
            busy.longest_idle = idle_run * minute;
            busy.idle_from = day + (at - idle_run) * minute;
            busy.idle_to = day + at * minute;
        }
        idle_run = 0;
    }
    return busy;
}

std::vector<PrintInterval> intervals(const std::vector<Span>& jobs) {
    std::vector<PrintInterval> all;
    for (const Span& job : jobs)
        all.push_back({day + job.from * minute, day + job.to * minute});
    return all;
}

std::optional<Period> period_of(const std::optional<Span>& span) {
    if (!span)
        return std::nullopt;
    return Period{day + span->from * minute, day + span->to * minute};
}

class BusyTimeOf : public ::testing::TestWithParam<BusyCase> {};

TEST_P(BusyTimeOf, CountsEachMinuteOnceWithinThePeriod) {
    const BusyCase& c = GetParam();
    const BusyTime busy = busy_time(intervals(c.jobs), period_of(c.period));
    const BusyTime expected = counted(c);
    EXPECT_EQ(busy.period, expected.period);
    EXPECT_EQ(busy.busy, expected.busy);
    EXPECT_EQ(busy.idle(), expected.period - expected.busy);
    EXPECT_EQ(busy.longest_idle, expected.longest_idle);
    EXPECT_EQ(busy.idle_from, expected.idle_from);
    EXPECT_EQ(busy.idle_to, expected.idle_to);
    // The count agrees with where the case says the longest idle stretch is.
    ASSERT_EQ(expected.idle_from.has_value(), c.longest_idle.has_value());
    if (c.longest_idle) {
        EXPECT_EQ(*expected.idle_from, day + c.longest_idle->from * minute);
        EXPECT_EQ(*expected.idle_to, day + c.longest_idle->to * minute);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, BusyTimeOf,
    ::testing::Values(
        BusyCase{"OneJobAlone", {{60, 180}}, std::nullopt, std::nullopt},
        BusyCase{"OneJobInAPeriod", {{60, 180}}, Span{0, 600}, Span{180, 600}},
        // Without a period, from the first start to the last end.
        BusyCase{
            "AGapBetweenJobs", {{300, 360}, {0, 60}, {100, 120}}, std::nullopt, Span{120, 300}},
        BusyCase{"OverlappingJobsCountOnce",
                 {{0, 100}, {50, 150}, {140, 200}},
                 Span{0, 300},
                 Span{200, 300}},
        BusyCase{"AJobInsideAnother", {{10, 200}, {50, 60}}, Span{0, 240}, Span{200, 240}},
        BusyCase{"JobsThatTouch", {{0, 60}, {60, 120}}, Span{0, 130}, Span{120, 130}},
        // Cut at the period's start and at its end; the jobs wholly outside count nothing.
        BusyCase{"JobsCrossingThePeriodsEdges",
                 {{-100, 30}, {200, 400}, {-300, -200}, {500, 600}},
                 Span{0, 240},
                 Span{30, 200}},
        BusyCase{"AJobOverTheWholePeriod", {{-10, 500}}, Span{0, 240}, std::nullopt},
        // Ends before it starts: left out, and the period without a period is the other's.
        BusyCase{"AJobThatEndsBeforeItStarts", {{100, 40}, {200, 260}}, Span{0, 300}, Span{0, 200}},
        BusyCase{"OnlyAJobThatEndsBeforeItStarts", {{100, 40}}, Span{0, 300}, Span{0, 300}},
        BusyCase{"NoJobsInAPeriod", {}, Span{0, 300}, Span{0, 300}},
        BusyCase{"NoJobsNoPeriod", {}, std::nullopt, std::nullopt},
        // A job of no length marks the span but splits no idle stretch.
        BusyCase{"AJobOfNoLength", {{0, 20}, {100, 100}, {200, 220}}, std::nullopt, Span{20, 200}},
        BusyCase{"LongestIdleAtTheStart", {{200, 230}, {240, 250}}, Span{0, 260}, Span{0, 200}},
        BusyCase{"LongestIdleInTheMiddle", {{10, 20}, {200, 230}}, Span{0, 240}, Span{20, 200}},
        BusyCase{"LongestIdleAtTheEnd", {{10, 20}, {30, 40}}, Span{0, 240}, Span{40, 240}},
        // Of equal stretches, the first.
        BusyCase{"EqualIdleStretches", {{50, 60}, {110, 120}}, Span{0, 170}, Span{0, 50}}),
    testing::CaseName());

TEST(BusyTime, ShareIsBusyOverThePeriod) {
    const BusyTime busy = busy_time(intervals({{0, 39}}), period_of(Span{0, 60}));
    EXPECT_DOUBLE_EQ(busy.share(), 0.65);
    EXPECT_DOUBLE_EQ(BusyTime{}.share(), 0);
    EXPECT_TRUE(BusyIntervals({}).empty());
    EXPECT_TRUE(BusyIntervals(intervals({{50, 10}})).empty());
    EXPECT_FALSE(BusyIntervals(intervals({{10, 10}})).empty());
}

} // namespace
} // namespace logger
