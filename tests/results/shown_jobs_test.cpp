// The figures of the jobs that a filter shows: with nothing narrowed those of the whole run, as
// the workbook has them; with a period, over that period's weeks and against the period before,
// each expected figure worked out here from the jobs' own times.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/shown_jobs.h"
#include "support/job_fixture.h"

namespace logger {
namespace {

struct Job {
    std::string start; // as a job log writes it
    std::string time;  // "Time spent"
    std::string estimate = "";
    std::string recipe = "Standard";
};

// Jobs are named by position counted from 1, while the tests expect indexes counted from 0: "Job
// 4" is index 3. All of them share one finish status, so only times, estimates and recipes tell
// them apart.
RecordList records(const std::vector<Job>& jobs) {
    RecordList list;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        JobRecord record = create_job_record();
        record.set("File Name", "Job " + std::to_string(i + 1));
        record.set("StartTime", testing::as_collected("StartTime", jobs[i].start));
        record.set("Time spent", testing::as_collected("Time spent", jobs[i].time));
        record.set("Initial Time Estimation",
                   testing::as_collected("Initial Time Estimation", jobs[i].estimate));
        record.set("Recipe", testing::as_collected("Recipe", jobs[i].recipe));
        record.set("Finish Status", "Finished");
        list.push_back(std::move(record));
    }
    return list;
}

// 2027-01-02 15:00, a Saturday.
const Seconds now = *calendar_seconds(2027, 1, 2, 15, 0, 0);

// One job starts in November (index 0), two in December (1 and 2) and one in January (3). The last
// two have no estimate, and they fall in the same week although the year changes between them.
const RecordList jobs = records({
    {"2026-11-20__08-00-00", "2:00:00", "2:00:00"},
    {"2026-12-10__08-00-00", "1:00:00", "0:50:00", "Fine pitch"},
    {"2026-12-31__22-00-00", "2:00:00", "", "no pcbjc file"},
    {"2027-01-02__09-00-00", "0:30:00"},
});

// The reference points into the given ShownJobs, so that object must outlive it. An unknown key
// throws, which fails the test with the key in the message.
const Figure& figure(const ShownJobs& shown, const std::string& key) {
    for (const Figure& figure : shown.figures.figures)
        if (figure.key == key)
            return figure;
    throw std::runtime_error("no figure " + key);
}

// A test that moves the moment must pass the same one to shown_jobs too, or the filter and the
// figures would stand at different times.
JobFilter preset(PeriodPreset chosen, Seconds at = now) {
    return {.preset = chosen, .period = preset_period(chosen, at)};
}

TEST(ShownJobs, WithNothingNarrowedAreTheRunsFiguresAsTheWorkbookHasThem) {
    const ShownJobs shown = shown_jobs(jobs, JobIndex(jobs), {}, 6, 2, now);
    const WorkbookSummary whole = summarise_jobs(jobs, 6, 2);
    EXPECT_EQ(shown.jobs, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(shown.figures, summary_figures(whole, now));
    EXPECT_EQ(shown.summary.by_week.size(), whole.by_week.size());
    EXPECT_EQ(shown.summary.jobs_left_out, 2u);
    // Without a period there is no period before it, so nothing is compared.
    for (const Figure& figure : shown.figures.figures)
        EXPECT_EQ(figure.comparison, "") << figure.key;
}

TEST(ShownJobs, OfAPeriodAreItsJobsComparedWithThePeriodBefore) {
    const ShownJobs shown =
        shown_jobs(jobs, JobIndex(jobs), preset(PeriodPreset::last_month), 6, 2, now);
    EXPECT_EQ(shown.jobs, (std::vector<std::size_t>{1, 2}));
    // December: 1:00:00 and 2:00:00; November: 2:00:00 in one job, estimated at 2:00:00.
    EXPECT_EQ(figure(shown, "total").value, "3:00:00");
    // 3 hours against 2 is one hour more, or 50 %, and two jobs against one is one job more.
    EXPECT_EQ(figure(shown, "total").comparison, "+1.0 h (+50 %) and +1 job on the month before");
    EXPECT_EQ(figure(shown, "average").value, "1:30:00");
    // 1:30:00 against 2:00:00 is half an hour less, a quarter of the earlier average.
    EXPECT_EQ(figure(shown, "average").comparison, "-0:30:00 (-25 %) on the month before");
    // 1:00:00 against 0:50:00 is 120 %, against 100 % in November.
    EXPECT_EQ(figure(shown, "accuracy").value, "120 %");
    EXPECT_EQ(figure(shown, "accuracy").comparison, "+20 points on the month before");
    // The longest job takes 2:00:00 in both months; no change is still written out, with a plus
    // sign.
    EXPECT_EQ(figure(shown, "longest").comparison, "+0:00:00 on the month before");
    // The figure for this week carries no comparison even when a period is chosen.
    EXPECT_EQ(figure(shown, "this_week").comparison, "");
    // Every week of December, from the one of Monday 30 November to the one of the 28th.
    ASSERT_EQ(shown.summary.by_week.size(), 5u);
    EXPECT_EQ(shown.summary.by_week.front().first.label(), "2026-W49");
    EXPECT_EQ(shown.summary.by_week.back().first.label(), "2026-W53");
    EXPECT_EQ(shown.figures.hours_by_period.bars.size(), 5u);
}

TEST(ShownJobs, SayWhereThePeriodBeforeHasNoJobsOrNoEstimates) {
    // Seen from 5 December, last month is November and the month before it is October, which has
    // no jobs.
    const Seconds in_december = *calendar_seconds(2026, 12, 5, 0, 0, 0);
    const ShownJobs november = shown_jobs(
        jobs, JobIndex(jobs), preset(PeriodPreset::last_month, in_december), 6, 2, in_december);
    EXPECT_EQ(november.jobs, (std::vector<std::size_t>{0}));
    EXPECT_EQ(figure(november, "total").comparison, "no jobs in the month before");
    EXPECT_EQ(figure(november, "average").comparison, "no jobs in the month before");

    // This week runs from 28 December to 2 January and holds the jobs on both sides of the new
    // year. The same days of last week, from 21 December, hold none.
    const ShownJobs week =
        shown_jobs(jobs, JobIndex(jobs), preset(PeriodPreset::this_week), 6, 2, now);
    EXPECT_EQ(week.jobs, (std::vector<std::size_t>{2, 3}));
    for (const char* key : {"total", "average", "accuracy", "longest"})
        EXPECT_EQ(figure(week, key).comparison, "no jobs in the same days of last week") << key;
    // Jobs without an estimate have no accuracy to compare.
    const Seconds in_january = *calendar_seconds(2027, 1, 20, 0, 0, 0);
    // From 20 January the 30 days reach back to 22 December and hold only the two jobs without an
    // estimate. The 30 days before hold the job of 10 December, so the comparison is empty for
    // want of an accuracy now, not for want of earlier jobs.
    const ShownJobs january = shown_jobs(
        jobs, JobIndex(jobs), preset(PeriodPreset::last_30_days, in_january), 6, 2, in_january);
    EXPECT_EQ(january.jobs, (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(figure(january, "accuracy").comparison, "");
}

TEST(ShownJobs, ThatNoJobMatchesAreASentenceThatSaysWhichChoiceLeftNone) {
    // Each choice alone would leave a job: the recipe index 1, the search index 3. Only together
    // do they leave none, so the sentence names both.
    const ShownJobs shown = shown_jobs(
        jobs, JobIndex(jobs), {.recipe = RecipeChoice{"Fine pitch"}, .search = "Job 4"}, 6, 2, now);
    EXPECT_TRUE(shown.jobs.empty());
    EXPECT_FALSE(shown.figures.has_jobs);
    EXPECT_TRUE(shown.figures.figures.empty());
    EXPECT_TRUE(shown.figures.hours_by_period.bars.empty());
    EXPECT_EQ(shown.figures.sentence,
              "No job matches recipe Fine pitch; search \"Job 4\", so there are no figures or "
              "charts.");
}

TEST(ShownJobs, OfAPeriodLongerThanAYearAreChartedByMonth) {
    const JobFilter two_years{
        .preset = PeriodPreset::custom,
        .period = day_range(*day_from_text("2025-06-01"), *day_from_text("2027-05-31"))};
    // June 2025 to May 2027 is 24 months, and each gets a bar although only three of them have
    // jobs. The range is 730 days long and holds all the jobs, so the 730 days before it are
    // empty.
    const ShownJobs shown = shown_jobs(jobs, JobIndex(jobs), two_years, 6, 2, now);
    EXPECT_TRUE(shown.summary.time_chart.by_month);
    EXPECT_EQ(shown.figures.hours_by_period.bars.size(), 24u);
    EXPECT_EQ(shown.figures.hours_by_period.bars.front().label, "Jun 2025");
    EXPECT_EQ(figure(shown, "total").comparison, "no jobs in the previous 730 days");
}

} // namespace
} // namespace logger
