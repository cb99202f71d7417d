// The workbook summary's figures computed from job records, without a spreadsheet program: each
// case lists a few jobs and the figures as one text, so that a wrong average, accuracy, order or
// gap shows as a one-line difference.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "base/version.h"
#include "domain/field_values.h"
#include "results/summary_figures.h"
#include "results/workbook_summary.h"
#include "support/case_name.h"
#include "support/job_fixture.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

// One job of a case as plain texts. The cases fill it by position, so the order of the members is
// part of every case: a new member belongs at the end, with a default. A list that stops early
// takes the defaults for the rest, so {"2023-05-04__10-00-00", "0:00:01"} is a finished job of the
// recipe "Standard" with no estimate and no end time.
struct Job {
    std::string start; // StartTime, as a job log has it
    std::string time;  // Time spent, as the run writes it
    std::string estimate = "";
    std::string recipe = "Standard";
    std::string status = "Finished";
    std::string end = ""; // End Time; empty: none
};

// Builds one record per listed job, in the order of the list. The jobs are named "Job 1", "Job 2"
// and so on by their position, so "longest Job 3" in an expected text means the third entry of its
// case. Recipe, times and estimate go through as_collected under their field's name; name and
// status are set as they stand.
std::vector<JobRecord> records(const std::vector<Job>& jobs) {
    std::vector<JobRecord> records;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        JobRecord record = create_job_record();
        record.set("File Name", "Job " + std::to_string(i + 1));
        record.set("Recipe", testing::as_collected("Recipe", jobs[i].recipe));
        record.set("Initial Time Estimation",
                   testing::as_collected("Initial Time Estimation", jobs[i].estimate));
        record.set("StartTime", testing::as_collected("StartTime", jobs[i].start));
        record.set("Finish Status", jobs[i].status);
        record.set("Time spent", testing::as_collected("Time spent", jobs[i].time));
        // A job without an end leaves the field as create_job_record() made it, which is what the
        // cases on missing end times rest on.
        if (!jobs[i].end.empty())
            record.set("End Time", testing::as_collected("End Time", jobs[i].end));
        records.push_back(std::move(record));
    }
    return records;
}

// A missing value reads "-" and so can't be mistaken for a real duration of 0:00:00.
std::string optional_text(const std::optional<Seconds>& seconds) {
    return seconds ? duration_text(*seconds) : "-";
}

// Gives a start to the minute: the seconds are left out, not rounded, so 10:20:30 reads 10:20. "-"
// stands for no start, as when no job has a readable one.
std::string start_text(const std::optional<Seconds>& seconds) {
    if (!seconds)
        return "-";
    const CivilTime t = civil_time(*seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return buffer;
}

// Each group is written as name, count and time and closed by "; ", the last one too, so the
// expected lines end in a space before the line break. A recipe with an empty name leaves its
// place blank, which gives the two spaces in "recipes:  1 0:30:00".
std::string groups_text(const std::vector<RecipeTotals>& groups) {
    std::string text;
    for (const RecipeTotals& group : groups)
        text += group.recipe + " " + std::to_string(group.totals.jobs) + " " +
                duration_text(group.totals.time) + "; ";
    return text;
}

// The same text for groups held as pairs of key and totals, which figures() uses for weeks and
// months. A key that isn't a string must offer label().
template <typename Key>
std::string groups_text(const std::vector<std::pair<Key, JobTotals>>& groups) {
    std::string text;
    for (const auto& [key, totals] : groups) {
        // The choice has to be made at compile time: with a plain if, a string key would fail to
        // compile for want of a label().
        if constexpr (std::is_same_v<Key, std::string>)
            text += key;
        else
            text += key.label();
        text += " " + std::to_string(totals.jobs) + " " + duration_text(totals.time) + "; ";
    }
    return text;
}

// Every figure of the summary as text, one group a line.
std::string figures(const WorkbookSummary& s) {
    // The expected texts of the cases are compared with this output character by character, so a
    // change to a word, a separator or the order of the lines changes every case of SummaryCase.
    std::ostringstream out;
    out << "jobs " << s.all.jobs << ", average " << optional_text(s.all.average())
        << ", ends before start " << s.ends_before_start << ", longest "
        << s.longest_job.value_or("-") << "\n";
    out << "first " << start_text(s.first_start) << ", last " << start_text(s.last_start) << "\n";
    // Four decimals show a difference that whole per cents would hide. Without an accuracy the
    // preset "-" stays, which sets "nothing estimated" apart from a ratio of 0.
    const auto accuracy = s.all.estimate_accuracy();
    char ratio[16] = "-";
    if (accuracy)
        std::snprintf(ratio, sizeof ratio, "%.4f", *accuracy);
    out << "accuracy " << ratio << " over " << s.all.estimated << " jobs, " << s.estimates.size()
        << " points\n";
    out << "recipes: " << groups_text(s.by_recipe) << "\n";
    out << "weeks: " << groups_text(s.by_week) << "\n";
    out << "months: " << groups_text(s.by_month) << "\n";
    return out.str();
}

// A case's name, its jobs and the whole text that figures() must give for them. GoogleTest finds
// PrintTo through the argument's type and so prints the case's name in place of its raw contents.
struct SummaryCase {
    const char* name;
    std::vector<Job> jobs;
    std::string figures;
    friend void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }
};

// Carries the parameter type for TEST_P. The cases run under the suite name "Jobs/SummariseJobs",
// apart from the plain tests further down that are written with the suite name SummariseJobs.
class SummariseJobs : public ::testing::TestWithParam<SummaryCase> {};

// Every listed job counts as collected here: the number of logs equals the number of jobs, and
// none is left over.
TEST_P(SummariseJobs, GivesTheFiguresOfTheJobs) {
    const std::vector<JobRecord> jobs = records(GetParam().jobs);
    EXPECT_EQ(figures(summarise_jobs(jobs, jobs.size(), 0)), GetParam().figures);
}

// The accuracy is total time over total estimate, not the mean of the jobs' ratios. In the first
// case 7200 + 7507 + 3600 = 18307 s were printed against 6300 + 6570 + 3390 = 16260 s estimated,
// which is 1.1259; the mean of the three ratios would be 1.1158. The job without an estimate stays
// out of both sums. In the half-second case the average of 1 s and 2 s is 1.5 s and reads 0:00:02.
INSTANTIATE_TEST_SUITE_P(
    Jobs, SummariseJobs,
    ::testing::Values(
        // The sample's four jobs: 5,026.75 s on average, rounded to 1:23:47.
        SummaryCase{"AverageRoundedToTheNearestSecond",
                    {{"2023-05-08__09-00-00", "2:00:00", "1:45:00"},
                     {"2023-05-06__13-30-00", "0:30:00", "", "no pcbjc file"},
                     {"2023-05-04__10-20-30", "2:05:07", "1:49:30", "Fine pitch"},
                     {"2023-05-05__08-00-00", "1:00:00", "0:56:30"}},
                    "jobs 4, average 1:23:47, ends before start 0, longest Job 3\n"
                    "first 2023-05-04 10:20, last 2023-05-08 09:00\n"
                    "accuracy 1.1259 over 3 jobs, 3 points\n"
                    "recipes: Fine pitch 1 2:05:07; Standard 2 3:00:00; no pcbjc file 1 0:30:00; \n"
                    "weeks: 2023-W18 3 3:35:07; 2023-W19 1 2:00:00; \n"
                    "months: 2023-05 4 5:35:07; \n"},
        SummaryCase{"AHalfSecondRoundsUp",
                    {{"2023-05-04__10-00-00", "0:00:01"}, {"2023-05-04__11-00-00", "0:00:02"}},
                    "jobs 2, average 0:00:02, ends before start 0, longest Job 2\n"
                    "first 2023-05-04 10:00, last 2023-05-04 11:00\n"
                    "accuracy - over 0 jobs, 0 points\n"
                    "recipes: Standard 2 0:00:03; \n"
                    "weeks: 2023-W18 2 0:00:03; \n"
                    "months: 2023-05 2 0:00:03; \n"},
        // A time-estimation log whose first and last stamps agree estimates nothing.
        SummaryCase{"AnEstimateOfZeroIsNoEstimate",
                    {{"2023-05-04__10-00-00", "1:00:00", "1:00:00"},
                     {"2023-05-04__12-00-00", "1:00:00", "0:00:00"}},
                    "jobs 2, average 1:00:00, ends before start 0, longest Job 1\n"
                    "first 2023-05-04 10:00, last 2023-05-04 12:00\n"
                    "accuracy 1.0000 over 1 jobs, 1 points\n"
                    "recipes: Standard 2 2:00:00; \n"
                    "weeks: 2023-W18 2 2:00:00; \n"
                    "months: 2023-05 2 2:00:00; \n"},
        SummaryCase{"OnlyEstimatesOfZero",
                    {{"2023-05-04__10-00-00", "1:00:00", "0:00:00"}},
                    "jobs 1, average 1:00:00, ends before start 0, longest Job 1\n"
                    "first 2023-05-04 10:00, last 2023-05-04 10:00\n"
                    "accuracy - over 0 jobs, 0 points\n"
                    "recipes: Standard 1 1:00:00; \n"
                    "weeks: 2023-W18 1 1:00:00; \n"
                    "months: 2023-05 1 1:00:00; \n"},
        // Counted as a job, left out of every time.
        SummaryCase{"AJobThatEndsBeforeItStarts",
                    {{"2023-05-04__10-00-10", "-1 day, 23:59:50", "0:00:10"},
                     {"2023-05-04__12-00-00", "1:00:00", "1:00:00"}},
                    "jobs 2, average 1:00:00, ends before start 1, longest Job 2\n"
                    "first 2023-05-04 10:00, last 2023-05-04 12:00\n"
                    "accuracy 1.0000 over 1 jobs, 1 points\n"
                    "recipes: Standard 2 1:00:00; \n"
                    "weeks: 2023-W18 2 1:00:00; \n"
                    "months: 2023-05 2 1:00:00; \n"},
        // Recipes in order, the jobs without one last; an empty name stays in order.
        SummaryCase{"JobsWithoutARecipeLast",
                    {{"2023-05-04__10-00-00", "0:10:00", "", "no pcbjc file"},
                     {"2023-05-04__10-00-00", "0:20:00", "", "Zeta"},
                     {"2023-05-04__10-00-00", "0:30:00", "", ""},
                     {"2023-05-04__10-00-00", "0:40:00", "", "Alpha"}},
                    "jobs 4, average 0:25:00, ends before start 0, longest Job 4\n"
                    "first 2023-05-04 10:00, last 2023-05-04 10:00\n"
                    "accuracy - over 0 jobs, 0 points\n"
                    "recipes:  1 0:30:00; Alpha 1 0:40:00; Zeta 1 0:20:00; no pcbjc file 1 "
                    "0:10:00; \n"
                    "weeks: 2023-W18 4 1:40:00; \n"
                    "months: 2023-05 4 1:40:00; \n"},
        // Weeks 2 to 9 with a leading zero, and the weeks between at zero.
        SummaryCase{"WeeksWithoutJobsBetween",
                    {{"2023-03-14__10-00-00", "1:00:00"}, {"2023-02-28__10-00-00", "2:00:00"}},
                    "jobs 2, average 1:30:00, ends before start 0, longest Job 2\n"
                    "first 2023-02-28 10:00, last 2023-03-14 10:00\n"
                    "accuracy - over 0 jobs, 0 points\n"
                    "recipes: Standard 2 3:00:00; \n"
                    "weeks: 2023-W09 1 2:00:00; 2023-W10 0 0:00:00; 2023-W11 1 1:00:00; \n"
                    "months: 2023-02 1 2:00:00; 2023-03 1 1:00:00; \n"},
        // 2020 has a week 53; the months run on over the year's end.
        SummaryCase{"OverTheYearsEnd",
                    {{"2020-11-30__10-00-00", "1:00:00"}, {"2021-01-05__10-00-00", "1:00:00"}},
                    "jobs 2, average 1:00:00, ends before start 0, longest Job 1\n"
                    "first 2020-11-30 10:00, last 2021-01-05 10:00\n"
                    "accuracy - over 0 jobs, 0 points\n"
                    "recipes: Standard 2 2:00:00; \n"
                    "weeks: 2020-W49 1 1:00:00; 2020-W50 0 0:00:00; 2020-W51 0 0:00:00; "
                    "2020-W52 0 0:00:00; 2020-W53 0 0:00:00; 2021-W01 1 1:00:00; \n"
                    "months: 2020-11 1 1:00:00; 2020-12 0 0:00:00; 2021-01 1 1:00:00; \n"},
        // A start that is no date-time adds to no week and to no start.
        SummaryCase{"NoStartTime",
                    {{"soon", "1:00:00"}},
                    "jobs 1, average 1:00:00, ends before start 0, longest Job 1\n"
                    "first -, last -\n"
                    "accuracy - over 0 jobs, 0 points\n"
                    "recipes: Standard 1 1:00:00; \n"
                    "weeks: \n"
                    "months: \n"}),
    testing::CaseName());

// The results as the window and collect_logs show them, from the same summary.

// Wednesday of 2023-W19.
const Seconds may_10 = parse_job_datetime("2023-05-10__12-00-00");

// Runs the jobs through records, summary and figures to the lines of text. The logs that gave no
// job are worked out as listed minus the number of jobs, so listed must not be smaller than that
// number: the subtraction is unsigned and would wrap round to a huge count. The fixed default for
// now keeps "this week" the same on whatever day the test runs.
std::vector<std::string> figure_lines(const std::vector<Job>& jobs, std::size_t listed,
                                      Seconds now = may_10) {
    const std::vector<JobRecord> records_of_jobs = records(jobs);
    return summary_figure_lines(
        summary_figures(summarise_jobs(records_of_jobs, listed, listed - jobs.size()), now));
}

// "label=value|detail" of every bar, muted ones marked.
std::string bars_text(const BarChartData& chart) {
    // The title comes first, so a case also shows whether the chart counts weeks or months.
    std::string text = chart.title + ":";
    // A bar's value is in hours while hours_text takes seconds, hence the factor of 3600: 1.5
    // becomes 5400 and reads "1.5 h". The cast drops any fraction of a second.
    for (const ChartBar& bar : chart.bars)
        text += " " + bar.label + "=" + hours_text(static_cast<Seconds>(bar.value * 3600)) +
                (bar.muted ? " (muted)" : "") + ";";
    return text;
}

// The clock is fixed at 10 May 2023, yet the cases expect bars up to January 2024: the span of the
// chart comes from the jobs' starts and not from now.
BarChartData period_chart(const std::vector<Job>& jobs) {
    const std::vector<JobRecord> records_of_jobs = records(jobs);
    return summary_figures(summarise_jobs(records_of_jobs, jobs.size(), 0), may_10).hours_by_period;
}

// Reduces the groups to their names in the order given, so that the sorting tests compare order
// alone and a failure isn't buried in totals.
std::vector<std::string> names_of(const std::vector<RecipeTotals>& groups) {
    std::vector<std::string> names;
    for (const RecipeTotals& group : groups)
        names.push_back(group.recipe);
    return names;
}

// The same for groups keyed by a string, as the statuses are.
std::vector<std::string> names_of(const std::vector<std::pair<std::string, JobTotals>>& groups) {
    std::vector<std::string> names;
    for (const auto& group : groups)
        names.push_back(group.first);
    return names;
}

// Recipes and statuses in the order of a spreadsheet's A to Z sort, whatever the order of the
// jobs: case and accents folded, punctuation before digits before letters, the bytes breaking
// ties; the jobs without a recipe last.
TEST(SummariseJobs, OrdersRecipesAndStatusesAsASpreadsheetSortsThem) {
    // Letters beyond ASCII are written as their UTF-8 bytes, so the test doesn't depend on the
    // encoding of the source. A hex escape runs on over every hex digit after it: "\x84tzen" ends
    // where it should because t is none, but a name going on with a letter from a to f would need
    // its literal split there.
    const std::vector<std::string> recipes = {
        "Std",          "Rezept \xC3\x9C", "pitch", "Quote \"Q\" 1", "back\\slash", "no pcbjc file",
        "\xC3\x84tzen", "atzen",           "Atzen", "_draft",        "10 um",       "9 um",
        "\xC5\x81uk"};
    std::vector<Job> jobs;
    // Each name serves as recipe and as status of the same job, so both lists are sorted from the
    // same names and differ just in the place of "no pcbjc file".
    for (const std::string& recipe : recipes)
        jobs.push_back({"2023-05-04__10-00-00", "1:00:00", "", recipe, recipe});
    const WorkbookSummary summary = summarise_jobs(records(jobs), jobs.size(), 0);
    // Digits are compared as characters, which puts "10 um" before "9 um". The three spellings of
    // "atzen" are equal once case and accents are folded, so their first bytes decide: 0x41, then
    // 0x61, then 0xC3. The parentheses round the expected vector keep the macro from splitting its
    // arguments at the commas within the braces.
    EXPECT_EQ(names_of(summary.by_recipe),
              (std::vector<std::string>{"_draft", "10 um", "9 um", "Atzen", "atzen", "\xC3\x84tzen",
                                        "back\\slash", "\xC5\x81uk", "pitch", "Quote \"Q\" 1",
                                        "Rezept \xC3\x9C", "Std", "no pcbjc file"}));
    // Among the statuses "no pcbjc file" is a text like the others and sorts between "\xC5\x81uk"
    // and "pitch"; as a recipe it goes last.
    EXPECT_EQ(names_of(summary.by_status),
              (std::vector<std::string>{"_draft", "10 um", "9 um", "Atzen", "atzen", "\xC3\x84tzen",
                                        "back\\slash", "\xC5\x81uk", "no pcbjc file", "pitch",
                                        "Quote \"Q\" 1", "Rezept \xC3\x9C", "Std"}));
}

// Jobs, the time of the run and the title expected for them. Without run_started the title has no
// "run of" part and goes from the version straight to the colon.
struct TitleCase {
    const char* name;
    std::vector<Job> jobs;
    std::optional<Seconds> run_started;
    std::string title; // after the program's name and version
    friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }
};

class SummaryTitle : public ::testing::TestWithParam<TitleCase> {};

// The printed summary's first line says what made it, when, and over which jobs.
TEST_P(SummaryTitle, NamesTheProgramTheRunAndTheJobsPeriod) {
    const TitleCase& c = GetParam();
    // Name and version come from base/version.h, so a new version of the program needs no change
    // to the cases; they hold just the text that follows.
    EXPECT_EQ(summary_title(summarise_jobs(records(c.jobs), c.jobs.size(), 0), c.run_started),
              std::string(product_name) + " " + product_version + c.title);
}

// The 59 seconds are there on purpose: the titles expect 21:50, so a time rounded to the nearest
// minute, 21:51, would fail.
const std::optional<Seconds> run_of_14_december = calendar_seconds(2026, 12, 14, 21, 50, 59);

// In the first case the latest start is listed first and the earliest second, so a title that took
// the first and last entries of the list would be wrong at both ends. The second start is left out
// where it would read the same as the first: 10:20:30 and 10:20:59 both read 10:20.
INSTANTIATE_TEST_SUITE_P(
    Runs, SummaryTitle,
    ::testing::Values(
        // The last start is the latest one, wherever it stands among the jobs.
        TitleCase{"JobsOverAPeriod",
                  {{"2023-05-08__09-00-00", "2:00:00"},
                   {"2023-05-04__10-20-30", "2:05:07"},
                   {"2023-05-05__08-00-00", "1:00:00"}},
                  run_of_14_december,
                  ", run of 2026-12-14 21:50: 3 jobs started 2023-05-04 10:20 to 2023-05-08 09:00"},
        TitleCase{"OneJob",
                  {{"2023-05-04__10-20-30", "2:05:07"}},
                  run_of_14_december,
                  ", run of 2026-12-14 21:50: 1 job started 2023-05-04 10:20"},
        // Two starts within one minute read as one.
        TitleCase{"StartsWithinAMinute",
                  {{"2023-05-04__10-20-30", "2:05:07"}, {"2023-05-04__10-20-59", "0:01:00"}},
                  std::nullopt,
                  ": 2 jobs started 2023-05-04 10:20"},
        // A job that ends before it starts is a job of the period too.
        TitleCase{
            "AJobThatEndsBeforeItStarts",
            {{"2023-05-04__10-00-00", "1:00:00"}, {"2023-05-11__22-00-00", "-1 day, 23:59:50"}},
            std::nullopt,
            ": 2 jobs started 2023-05-04 10:00 to 2023-05-11 22:00"},
        TitleCase{"NoJobs", {}, run_of_14_december, ", run of 2026-12-14 21:50: no jobs collected"},
        TitleCase{"NoRunTimeNoJobs", {}, std::nullopt, ": no jobs collected"}),
    testing::CaseName());

// Covers every line of the text at once, with two jobs of one recipe, one job without a recipe and
// one that ends before it starts.
TEST(SummaryFigures, SayTheHeadlineFiguresAndTheHoursPerRecipe) {
    // The last job counts as a job, but its time and its estimate of 1:00:00 count nowhere. The
    // other three give 1:00:00 + 2:00:00 + 0:30:00 = 3:30:00, on average 1:10:00. Two of them have
    // an estimate: 10800 s printed over 3000 + 7200 = 10200 s estimated is 1.0588, shown as 106 %.
    const std::vector<Job> jobs = {
        {"2023-05-04__10-00-00", "1:00:00", "0:50:00", "Fine pitch"},
        {"2023-05-05__10-00-00", "2:00:00", "2:00:00", "Fine pitch"},
        {"2023-05-09__08-00-00", "0:30:00", "", "no pcbjc file"},
        {"2023-05-09__09-00-00", "-1 day, 23:00:00", "1:00:00", "Coarse"},
    };
    // Five logs were listed for four jobs, and the log left over shows in none of these lines. The
    // other tests pick lines from this list by position: 2 is the accuracy, 4 this week, 5 last
    // week and 6 the busy share. A line added before one of these means changing their indexes as
    // well.
    EXPECT_EQ(figure_lines(jobs, 5),
              (std::vector<std::string>{
                  "Total print time: 3:30:00 (in 3 jobs; 1 ends before it starts)",
                  "Average print time: 1:10:00 (per job)",
                  "Estimate accuracy: 106 % (6 % over the estimates; 2 of 3 jobs estimated)",
                  "Longest job: 2:00:00 (Job 2)",
                  "This week: 0.5 h (2023-W19 from Mon 8 May; 2 jobs)",
                  "Last week: 3.0 h (2023-W18 from Mon 1 May; 2 jobs)",
                  "Busy: - (no job has a start and an end time, in that order)",
                  "Print hours per recipe:",
                  "  Coarse: 0.0 h in 1 job",
                  "  Fine pitch: 3.0 h in 2 jobs, average 1:30:00, 106 % of the estimate",
                  "  Without a recipe (no pcbjc file): 0.5 h in 1 job, average 0:30:00",
              }));
}

TEST(SummaryFigures, SayWhenJobsRanUnderOrAsEstimatedAndWhenNothingWasEstimated) {
    const auto accuracy_line = [](const std::vector<Job>& jobs) {
        return figure_lines(jobs, jobs.size())[2];
    };
    // 2700 s printed over 3600 s estimated is 75 %, told as the distance of 25 % from the
    // estimate. Below 100 % the words change from "over" to "under".
    EXPECT_EQ(accuracy_line({{"2023-05-04__10-00-00", "0:45:00", "1:00:00"}}),
              "Estimate accuracy: 75 % (25 % under the estimates; 1 of 1 job estimated)");
    // An exact match has wording of its own in place of "0 % over" or "0 % under".
    EXPECT_EQ(accuracy_line({{"2023-05-04__10-00-00", "1:00:00", "1:00:00"}}),
              "Estimate accuracy: 100 % (as estimated; 1 of 1 job estimated)");
    // An estimate of zero can't be divided by and is treated as no estimate at all, so the line
    // gives a reason in place of a percentage.
    EXPECT_EQ(accuracy_line({{"2023-05-04__10-00-00", "1:00:00", "0:00:00"}}),
              "Estimate accuracy: - (no job has an estimate above 0:00:00)");
}

// Weeks and months that lie outside the jobs' span count nothing, a week of the same number in
// another year among them: 2020 and 2026 both have a week 53.
TEST(SummaryFigures, PlaceThisWeekAndLastWeekByTheClock) {
    // The jobs, the reading of the clock, and the two week lines expected at that moment.
    struct ClockCase {
        std::vector<Job> jobs;
        const char* now;
        const char* this_week;
        const char* last_week;
    };
    // The first clock stands on 1 January 2026, whose week began in December, so last week belongs
    // to the year before. In the second case the jobs of 2020 lie in weeks 52 and 53, which began
    // on 21 and 28 December just as those of 2026 do. Matching by week number, or by day and
    // month, would wrongly give 1.0 h and 2.0 h; the year has to be compared too.
    for (const ClockCase& c :
         {ClockCase{{{"2023-05-04__10-00-00", "1:00:00"}},
                    "2026-01-01__08-00-00",
                    "This week: 0.0 h (2026-W01 from Mon 29 Dec; 0 jobs)",
                    "Last week: 0.0 h (2025-W52 from Mon 22 Dec; 0 jobs)"},
          ClockCase{{{"2020-12-22__10-00-00", "1:00:00"}, {"2020-12-29__10-00-00", "2:00:00"}},
                    "2026-12-30__08-00-00",
                    "This week: 0.0 h (2026-W53 from Mon 28 Dec; 0 jobs)",
                    "Last week: 0.0 h (2026-W52 from Mon 21 Dec; 0 jobs)"}}) {
        // Both cases run within one test, so the trace adds the clock reading to a failure to tell
        // which of them it was.
        SCOPED_TRACE(c.now);
        const auto lines = figure_lines(c.jobs, c.jobs.size(), parse_job_datetime(c.now));
        EXPECT_EQ(lines[4], c.this_week);
        EXPECT_EQ(lines[5], c.last_week);
    }
}

TEST(SummaryFigures, AreAPlainSentenceWithoutJobs) {
    // Two different sentences stand for an empty result: one when no logs were found, and the next
    // when logs were found but none gave a job.
    EXPECT_EQ(figure_lines({}, 0),
              (std::vector<std::string>{"No job logs were found, so there are no figures or "
                                        "charts."}));
    EXPECT_EQ(figure_lines({}, 3),
              (std::vector<std::string>{"No print job was collected from 3 job logs, so there "
                                        "are no figures or charts; the panel says why."}));
    const std::vector<JobRecord> none;
    // Beyond the sentence, the structure itself has to be empty: has_jobs is false, and neither
    // figures nor bars are made up with zeros.
    const SummaryFigures figures = summary_figures(summarise_jobs(none, 3, 3), may_10);
    EXPECT_FALSE(figures.has_jobs);
    EXPECT_TRUE(figures.figures.empty());
    EXPECT_TRUE(figures.hours_by_period.bars.empty());
    EXPECT_TRUE(figures.hours_by_recipe.bars.empty());
}

// The jobs of a chart and its bars as bars_text() writes them, title included.
struct ChartCase {
    const char* name;
    std::vector<Job> jobs;
    std::string bars;
    friend void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.name; }
};

class PeriodChart : public ::testing::TestWithParam<ChartCase> {};

// Week bars are named by their Monday, every week between at zero; past 53 weeks the chart
// counts months.
TEST_P(PeriodChart, ChartsEveryWeekOrMonthOfTheSpanInOrder) {
    EXPECT_EQ(bars_text(period_chart(GetParam().jobs)), GetParam().bars);
}

// The switch to months is tested just past its limit: 2 January 2023 lies in 2023-W01 and 8
// January 2024 in 2024-W02, which makes 52 + 2 = 54 weeks and so 13 month bars. The first case
// lists the later job first, so the bars must follow the calendar and not the list.
INSTANTIATE_TEST_SUITE_P(
    Spans, PeriodChart,
    ::testing::Values(
        ChartCase{"WeeksByTheirMondays",
                  {{"2023-05-18__10-00-00", "1:30:00"}, {"2023-05-02__10-00-00", "3:00:00"}},
                  "Print hours per week: 1 May=3.0 h; 8 May=0.0 h; 15 May=1.5 h;"},
        ChartCase{"FiftyFourWeeksByMonth",
                  {{"2023-01-02__10-00-00", "1:00:00"}, {"2024-01-08__10-00-00", "2:00:00"}},
                  "Print hours per month: Jan 2023=1.0 h; Feb 2023=0.0 h; Mar 2023=0.0 h; Apr "
                  "2023=0.0 h; May 2023=0.0 h; Jun 2023=0.0 h; Jul 2023=0.0 h; Aug 2023=0.0 h; "
                  "Sep 2023=0.0 h; Oct 2023=0.0 h; Nov 2023=0.0 h; Dec 2023=0.0 h; Jan 2024=2.0 "
                  "h;"}),
    testing::CaseName());

// 2023 has 52 weeks: 2023-W01 to 2024-W01 is 53 of them, a bar each.
TEST(SummaryFigures, ChartFiftyThreeWeeksWeekByWeek) {
    // The second job starts on Sunday 7 January 2024, the last day of 2024-W01. A start one day
    // later would open a 54th week and turn the chart to months.
    const BarChartData chart =
        period_chart({{"2023-01-02__10-00-00", "1:00:00"}, {"2024-01-07__10-00-00", "2:00:00"}});
    EXPECT_EQ(chart.title, "Print hours per week");
    // An assertion that ends the test, because front() and back() must not be called on an empty
    // list.
    ASSERT_EQ(chart.bars.size(), 53u);
    EXPECT_EQ(chart.bars.front().label, "2 Jan");
    // The labels carry no year, so the last bar reads "1 Jan" after a first one of "2 Jan". The
    // detail is what tells the year and the week.
    EXPECT_EQ(chart.bars.back().label, "1 Jan");
    EXPECT_EQ(chart.bars.back().detail, "2024-W01, from Monday 1 Jan 2024: 2.0 h in 1 job");
}

// Month bars are named short and told in full, every month of the year and over the year's end.
TEST(SummaryFigures, TellEachMonthBarByTheMonthsFullName) {
    std::vector<std::string> bars;
    // The loop runs over a data member of a temporary chart, which keeps the whole chart alive
    // until the loop ends. The same loop over a reference returned by a function of the chart
    // would not have that guarantee.
    for (const ChartBar& bar :
         period_chart({{"2022-12-05__10-00-00", "1:00:00"}, {"2024-01-08__10-00-00", "2:00:00"}})
             .bars)
        bars.push_back(bar.label + " | " + bar.detail);
    // Fourteen months from December 2022 to January 2024. Empty months keep their place with "0.0
    // h in 0 jobs", and one job is told in the singular. May is the one month whose short and full
    // names are the same.
    EXPECT_EQ(bars, (std::vector<std::string>{
                        "Dec 2022 | December 2022: 1.0 h in 1 job",
                        "Jan 2023 | January 2023: 0.0 h in 0 jobs",
                        "Feb 2023 | February 2023: 0.0 h in 0 jobs",
                        "Mar 2023 | March 2023: 0.0 h in 0 jobs",
                        "Apr 2023 | April 2023: 0.0 h in 0 jobs",
                        "May 2023 | May 2023: 0.0 h in 0 jobs",
                        "Jun 2023 | June 2023: 0.0 h in 0 jobs",
                        "Jul 2023 | July 2023: 0.0 h in 0 jobs",
                        "Aug 2023 | August 2023: 0.0 h in 0 jobs",
                        "Sep 2023 | September 2023: 0.0 h in 0 jobs",
                        "Oct 2023 | October 2023: 0.0 h in 0 jobs",
                        "Nov 2023 | November 2023: 0.0 h in 0 jobs",
                        "Dec 2023 | December 2023: 0.0 h in 0 jobs",
                        "Jan 2024 | January 2024: 2.0 h in 1 job",
                    }));
}

TEST(SummaryFigures, MuteTheJobsWithoutARecipeInTheRecipeChart) {
    // The job without a recipe is listed first and also starts first, yet its bar must come last.
    // It is the one to be muted and to carry the longer label in place of the collected text.
    const std::vector<Job> jobs = {{"2023-05-04__10-00-00", "0:30:00", "", "no pcbjc file"},
                                   {"2023-05-04__11-00-00", "1:00:00", "", "Standard"}};
    const std::vector<JobRecord> records_of_jobs = records(jobs);
    EXPECT_EQ(
        bars_text(summary_figures(summarise_jobs(records_of_jobs, 2, 0), may_10).hours_by_recipe),
        "Print hours per recipe: Standard=1.0 h; Without a recipe (no pcbjc file)=0.5 h "
        "(muted);");
}

// The jobs of a case and the one line that tells the busy share for them.
struct BusyFigureCase {
    const char* name;
    std::vector<Job> jobs;
    std::string line;
    friend void PrintTo(const BusyFigureCase& c, std::ostream* os) { *os << c.name; }
};

class BusyFigure : public ::testing::TestWithParam<BusyFigureCase> {};

// The share of the jobs' own period, from the first start to the last end, in which a job
// printed; the hours idle and the longest idle stretch with its start.
TEST_P(BusyFigure, SaysTheShareTheIdleHoursAndTheLongestIdleStretch) {
    const BusyFigureCase& c = GetParam();
    EXPECT_EQ(figure_lines(c.jobs, c.jobs.size())[6], c.line);
}

// Overlaps are merged before counting: 8:00 to 12:00 and 15:30 to 18:00 are 6.5 h of 10 h, 65 %,
// where adding up the three jobs would give 7.5 h and 75 %. Over midnight, 1:00 and 0:55 are 115
// of 720 minutes, 16 %, and the 10 h 5 min between the jobs read 10.1 h. With nothing idle, the
// longest stretch is left out of the line.
INSTANTIATE_TEST_SUITE_P(
    Jobs, BusyFigure,
    ::testing::Values(
        // 8:00 to 18:00, 6.5 h of it busy; the overlap of 1 h counts once.
        BusyFigureCase{
            "OverlappingJobsAndAGap",
            {{"2023-05-04__08-00-00", "3:00:00", "", "A", "Finished", "2023-05-04__11-00-00"},
             {"2023-05-04__10-00-00", "2:00:00", "", "A", "Finished", "2023-05-04__12-00-00"},
             {"2023-05-04__15-30-00", "2:30:00", "", "A", "Finished", "2023-05-04__18-00-00"}},
            "Busy: 65 % (of the period, 3.5 h idle, longest idle 3.5 h from 4 May "
            "12:00)"},
        // Over midnight and into the next month: the stretch starts on the day it starts.
        BusyFigureCase{
            "IdleOverMidnight",
            {{"2023-05-31__20-00-00", "1:00:00", "", "A", "Finished", "2023-05-31__21-00-00"},
             {"2023-06-01__07-05-00", "0:55:00", "", "A", "Finished", "2023-06-01__08-00-00"}},
            "Busy: 16 % (of the period, 10.1 h idle, longest idle 10.1 h from 31 May "
            "21:00)"},
        BusyFigureCase{
            "OneJobBusyThroughout",
            {{"2023-05-04__08-00-00", "1:00:00", "", "A", "Finished", "2023-05-04__09-00-00"}},
            "Busy: 100 % (of the period, 0.0 h idle)"},
        // Left out of the busy time; the period is the other job's.
        BusyFigureCase{
            "AJobThatEndsBeforeItStarts",
            {{"2023-05-04__09-00-10", "-1 day, 23:59:50", "", "A", "Finished",
              "2023-05-04__09-00-00"},
             {"2023-05-04__12-00-00", "1:00:00", "", "A", "Finished", "2023-05-04__13-00-00"}},
            "Busy: 100 % (of the period, 0.0 h idle)"},
        BusyFigureCase{"OnlyJobsThatEndBeforeTheyStart",
                       {{"2023-05-04__09-00-10", "-1 day, 23:59:50", "", "A", "Finished",
                         "2023-05-04__09-00-00"}},
                       "Busy: - (no job has a start and an end time, in that order)"},
        BusyFigureCase{"NoEndTime",
                       {{"2023-05-04__09-00-00", "1:00:00"}},
                       "Busy: - (no job has a start and an end time, in that order)"}),
    testing::CaseName());

// A chosen period is the busy share's period whole, each week and month of it its own; a job
// crossing its last midnight is cut there.
TEST(SummariseJobs, GivesTheBusyTimeOfAChosenPeriodAndOfEachWeekAndMonth) {
    const std::vector<JobRecord> jobs = records(
        {{"2023-05-01__00-00-00", "12:00:00", "", "A", "Finished", "2023-05-01__12-00-00"},
         {"2023-05-07__18-00-00", "12:00:00", "", "A", "Finished", "2023-05-08__06-00-00"}});
    // The summary is taken over records chosen by their index; here it is both of them.
    const std::vector<std::size_t> rows = {0, 1};
    // 1 to 7 May: 18 h busy of 168, the job of the 7th cut at midnight.
    const Period week = *day_range(parse_job_datetime("2023-05-01__00-00-00"),
                                   parse_job_datetime("2023-05-07__00-00-00"));
    // The first job gives 12 h, and the second 6 h up to midnight of the 7th, 18 h in all. The
    // idle stretch from noon on the 1st to 18:00 on the 7th is 6 days and 6 h, 150 h, and the two
    // add up to the 168 h of the week.
    const WorkbookSummary summary = summarise_jobs(jobs, rows, 2, 0, week);
    // The busy figure is an optional and has to be there before the lines below look into it.
    ASSERT_TRUE(summary.busy);
    EXPECT_EQ(summary.busy->period, 168 * 3600);
    EXPECT_EQ(summary.busy->busy, 18 * 3600);
    EXPECT_EQ(summary.busy->longest_idle, 150 * 3600);
    EXPECT_EQ(summary.busy->idle_from, parse_job_datetime("2023-05-01__12-00-00"));
    EXPECT_EQ(summary.busy->idle_to, parse_job_datetime("2023-05-07__18-00-00"));
    // 2023-W18 whole, and May whole, which holds the job of the 7th whole.
    ASSERT_EQ(summary.by_week.size(), 1u);
    // The second job runs on into 2023-W19, but a job belongs to the week of its start, so there
    // is one week and one busy entry for it.
    ASSERT_EQ(summary.busy_by_week.size(), 1u);
    EXPECT_EQ(summary.busy_by_week[0].busy, 18 * 3600);
    EXPECT_EQ(summary.busy_by_week[0].period, 168 * 3600);
    ASSERT_EQ(summary.busy_by_month.size(), 1u);
    // The month is measured over its own 31 days and isn't cut at the chosen period's end: both
    // jobs count with their full 12 h, 24 h in all, against the 18 h of the week.
    EXPECT_EQ(summary.busy_by_month[0].period, 31 * 24 * 3600);
    EXPECT_EQ(summary.busy_by_month[0].busy, 24 * 3600);

    // With no end time there is nothing to measure, and the busy figures are missing altogether,
    // not zero.
    const WorkbookSummary without =
        summarise_jobs(records({{"2023-05-04__09-00-00", "1:00:00"}}), 1, 0);
    EXPECT_FALSE(without.busy);
    EXPECT_TRUE(without.busy_by_week.empty());
    EXPECT_TRUE(without.busy_by_month.empty());
}

// The busy share against the previous period's, in points, as the accuracy is compared.
TEST(CompareFigures, GiveTheBusyShareInPoints) {
    const auto summary = [](const std::vector<Job>& jobs) {
        return summarise_jobs(records(jobs), jobs.size(), 0);
    };
    // Both summaries cover 8:00 to 11:00, so just the busy hours differ: 2 h of 3 h are 66.7 %,
    // and in the next one 2.5 h of 3 h are 83.3 %.
    const WorkbookSummary busy =
        summary({{"2023-05-04__08-00-00", "1:00:00", "", "A", "Finished", "2023-05-04__09-00-00"},
                 {"2023-05-04__10-00-00", "1:00:00", "", "A", "Finished", "2023-05-04__11-00-00"}});
    const WorkbookSummary busier =
        summary({{"2023-05-04__08-00-00", "2:00:00", "", "A", "Finished", "2023-05-04__10-00-00"},
                 {"2023-05-04__10-30-00", "0:30:00", "", "A", "Finished", "2023-05-04__11-00-00"}});
    // A job without an end time, for a summary that has no busy share.
    const WorkbookSummary untimed = summary({{"2023-05-04__08-00-00", "1:00:00"}});
    const auto comparison = [](const WorkbookSummary& shown, const WorkbookSummary& previous) {
        SummaryFigures figures = summary_figures(shown, may_10);
        // compare_figures adds its texts to figures that summary_figures has already made, so the
        // order of the two calls matters. It is also given both summaries.
        compare_figures(figures, shown, previous, "the month before");
        // The busy share is expected as the last of the figures. Writing its key into the result
        // makes a changed order show as a wrong key and not as a puzzling comparison.
        return figures.figures.back().key + ": " + figures.figures.back().comparison;
    };
    // 67 % against 83 %.
    EXPECT_EQ(comparison(busy, busier), "busy: -16 points on the month before");
    EXPECT_EQ(comparison(busier, busy), "busy: +16 points on the month before");
    EXPECT_EQ(comparison(busy, busy), "busy: +0 points on the month before");
    // When the previous period has no share, the text says so; in the next line the shown period
    // has none itself, and the comparison stays empty.
    EXPECT_EQ(comparison(busy, untimed), "busy: no start and end times in the month before");
    EXPECT_EQ(comparison(untimed, busy), "busy: ");
}

// Recipes as the recipe table orders them, the jobs without one last; statuses A to Z, an empty
// one "(none)"; a cell empty where none of the recipe's jobs ended so.
TEST(SummaryFigures, TellHowEachRecipesJobsEnded) {
    // Alpha's jobs finish with 2:00:00 + 1:30:00 = 3.5 h, and its job with an empty status adds
    // 0:20:00, which reads 0.3 h. Zeta's aborted job ends before it starts, so it is counted but
    // adds no time.
    const std::vector<Job> jobs = {
        {"2023-05-04__08-00-00", "1:00:00", "", "Zeta", "Finished"},
        {"2023-05-04__09-00-00", "0:30:00", "", "no pcbjc file", "Aborted"},
        {"2023-05-04__10-00-00", "2:00:00", "", "Alpha", "Finished"},
        {"2023-05-04__11-00-00", "1:30:00", "", "Alpha", "Finished"},
        {"2023-05-04__12-00-00", "0:20:00", "", "Alpha", ""},
        {"2023-05-04__13-00-00", "-1 day, 23:59:50", "", "Zeta", "Aborted"},
    };
    const std::vector<JobRecord> records_of_jobs = records(jobs);
    const WorkbookSummary summary = summarise_jobs(records_of_jobs, jobs.size(), 0);
    const StatusTable table = summary_figures(summary, may_10).endings;
    // These are the columns of the table, and the cells of each row follow the same order. The
    // empty status gets a name here so that its column has a heading.
    EXPECT_EQ(table.statuses, (std::vector<std::string>{"(none)", "Aborted", "Finished"}));
    using Row = std::pair<std::string, std::vector<std::string>>;
    // An empty cell means that no job ended so, while "1 job, 0.0 h" means that one did but its
    // time doesn't count.
    EXPECT_EQ(table.rows, (std::vector<Row>{
                              {"Alpha", {"1 job, 0.3 h", "", "2 jobs, 3.5 h"}},
                              {"Zeta", {"", "1 job, 0.0 h", "1 job, 1.0 h"}},
                              {"Without a recipe (no pcbjc file)", {"", "1 job, 0.5 h", ""}},
                          }));
    // The totals behind the texts, which the workbook writes.
    ASSERT_EQ(summary.by_recipe.size(), 3u);
    // Alpha has no aborted job and still holds three totals, one for each status, so a position
    // within by_status means the same status in every recipe checked here.
    ASSERT_EQ(summary.by_recipe[0].by_status.size(), 3u);
    EXPECT_EQ(summary.by_recipe[0].by_status[2].jobs, 2u);
    EXPECT_EQ(summary.by_recipe[0].by_status[2].time, 3 * 3600 + 1800);
    // Zeta's aborted job: a job in the count, but not one with a usable time.
    EXPECT_EQ(summary.by_recipe[1].by_status[1].timed, 0u);
}

// The values on either side of a rounding step: 0.05 h is 180 s, so 170 s still read 0.0 h and 190
// s read 0.1 h.
TEST(HoursText, HasOneDecimal) {
    // The first entry names its type because the list's type is deduced from it; the bare braces
    // after it can't supply one.
    for (const auto& [seconds, text] : {std::pair<Seconds, std::string>{0, "0.0 h"},
                                        {5400, "1.5 h"},
                                        {170, "0.0 h"},
                                        {190, "0.1 h"},
                                        {36000 * 10, "100.0 h"}})
        EXPECT_EQ(hours_text(seconds), text) << seconds;
}

} // namespace
} // namespace logger
