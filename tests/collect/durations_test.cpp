#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "collect/durations.h"
#include "domain/job_record.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/test_support.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

using testing::RecordingPanel;

// --- real_time_calculation ---------------------------------------------------------------------

JobRecord job(const char* start, const char* end) {
    JobRecord record = create_job_record();
    // The name matters to the missing-time tests, whose panel message ends with it.
    record.set("File Name", std::string("Antenna Test"));
    record.set("StartTime", std::string(start));
    record.set("End Time", std::string(end));
    return record;
}

struct TimeCase {
    const char* name;
    const char* start;
    const char* end;
    Seconds duration;
    const char* text;
    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }
};

class RealTime : public ::testing::TestWithParam<TimeCase> {};

// The total grows by the job's signed duration, so it is always the sum of the jobs'
// durations and a job that ends before it starts brings the total down.
TEST_P(RealTime, GivesTheDurationAndAddsItToTheTotal) {
    RecordingPanel panel;
    // The starting total of 1000 is nonzero so that a result which returned the duration alone, or
    // left the total unchanged, would be noticed. In the TwoHours case the new total must be 1000
    // + 7507 = 8507.
    const TimeCalculation result =
        real_time_calculation(job(GetParam().start, GetParam().end), 1000, panel);
    // This has to be an ASSERT: the next lines dereference the optional, and an EXPECT would carry
    // on with an empty one.
    ASSERT_TRUE(result.duration);
    EXPECT_EQ(*result.duration, GetParam().duration);
    EXPECT_EQ(duration_text(*result.duration), GetParam().text);
    EXPECT_EQ(result.total_time, 1000 + GetParam().duration);
    EXPECT_TRUE(panel.operations.empty());
}

// Times are subtracted as plain calendar values with no time zone. In the daylight-saving case
// 01:00 to 04:00 stays 10800 seconds, even where clocks skip an hour that night. A job that ends
// before it starts is a valid negative duration, not a failure.
INSTANTIATE_TEST_SUITE_P(
    Jobs, RealTime,
    ::testing::Values(
        TimeCase{"TwoHours", "2023-05-04__10-20-30", "2023-05-04__12-25-37", 7507, "2:05:07"},
        TimeCase{"EqualTimes", "2023-05-04__10-20-30", "2023-05-04__10-20-30", 0, "0:00:00"},
        TimeCase{"OneDayOneHour", "2023-05-04__10-20-30", "2023-05-05__11-20-30", 90000,
                 "1 day, 1:00:00"},
        TimeCase{"EndsTenSecondsBeforeStart", "2023-05-04__10-20-30", "2023-05-04__10-20-20", -10,
                 "-1 day, 23:59:50"},
        TimeCase{"EndsTwoDaysBeforeStart", "2023-05-04__10-00-00", "2023-05-02__10-00-00",
                 -2 * 86400, "-2 days, 0:00:00"},
        TimeCase{"OneDigitParts", "2023-5-4__9-5-7", "2023-05-04__10-05-07", 3600, "1:00:00"},
        TimeCase{"AcrossDaylightSaving", "2023-03-26__01-00-00", "2023-03-26__04-00-00", 10800,
                 "3:00:00"},
        TimeCase{"AcrossLeapDay", "2024-02-28__12-00-00", "2024-03-01__12-00-00", 2 * 86400,
                 "2 days, 0:00:00"},
        TimeCase{"AcrossYearEnd", "2023-12-31__23-59-59", "2024-01-01__00-00-01", 2, "0:00:02"}),
    testing::CaseName());

// The caller carries the total from call to call. The first job adds 5 and the second adds -10,
// which leaves -5; nothing clamps it at zero.
TEST(RealTimeTotal, IsTheSumOfTheJobsAndMayGoBelowZero) {
    RecordingPanel panel;
    Seconds total = 0;
    total = real_time_calculation(job("2023-05-04__10-00-00", "2023-05-04__10-00-05"), total, panel)
                .total_time;
    total = real_time_calculation(job("2023-05-04__10-20-30", "2023-05-04__10-20-20"), total, panel)
                .total_time;
    EXPECT_EQ(total, -5);
    EXPECT_EQ(duration_text(total), "-1 day, 23:59:55");
}

struct MissingTimeCase {
    const char* name;
    const char* start;
    const char* end;
    friend void PrintTo(const MissingTimeCase& c, std::ostream* os) { *os << c.name; }
};

class MissingTime : public ::testing::TestWithParam<MissingTimeCase> {};

TEST_P(MissingTime, NamesTheJobAndKeepsTheTotal) {
    RecordingPanel panel;
    const TimeCalculation result =
        real_time_calculation(job(GetParam().start, GetParam().end), 77, panel);
    EXPECT_FALSE(result.duration);
    EXPECT_EQ(result.total_time, 77);
    // Comparing the whole list also proves that the message is shown once and that nothing else
    // reaches the panel. The recorder puts the kind of operation before the text.
    EXPECT_EQ(panel.operations,
              std::vector<std::string>{
                  "append: Start time or end time does not exist for project: Antenna Test"});
}

INSTANTIATE_TEST_SUITE_P(
    Records, MissingTime,
    ::testing::Values(MissingTimeCase{"NoStart", "", "2023-05-04__12-25-37"},
                      MissingTimeCase{"NoEnd", "2023-05-04__10-20-30", ""},
                      // An empty time is not read, so a bad other time does not fail the call.
                      MissingTimeCase{"NoEndAndABadStart", "yesterday", ""},
                      MissingTimeCase{"Neither", "", ""}),
    testing::CaseName());

TEST(RealTimeFailure, ABadEndTimeFailsEvenWithAGoodStart) {
    RecordingPanel panel;
    EXPECT_THROW(
        real_time_calculation(job("2023-05-04__10-20-30", "2023-05-04 12:25:37"), 0, panel),
        std::invalid_argument);
    // A malformed time is reported by the exception alone, while an empty one is reported on the
    // panel without an exception.
    EXPECT_TRUE(panel.operations.empty());
}

// With both times bad, the message shows which was parsed first. Swapping the two reads would
// change the text that the user sees.
TEST(RealTimeFailure, TheEndTimeIsReadFirst) {
    RecordingPanel panel;
    EXPECT_THROW_MSG(real_time_calculation(job("bad start", "bad end"), 0, panel),
                     std::invalid_argument, "not a job date-time: 'bad end'");
}

TEST(RealTimeFailure, AbsentFieldsCountAsEmpty) {
    RecordingPanel panel;
    // Built without create_job_record and never given an "End Time", so the field is absent and
    // not merely empty. Both must lead to the same message.
    JobRecord record;
    record.set("File Name", std::string("Loose"));
    record.set("StartTime", std::string("2023-05-04__10-20-30"));
    EXPECT_FALSE(real_time_calculation(record, 5, panel).duration);
    EXPECT_EQ(panel.text(), "Start time or end time does not exist for project: Loose");
}

// --- slice share -------------------------------------------------------------------------------

JobRecord slices(const char* conductor, const char* insulator, const char* total) {
    // The counts go in as text, as a test may need an empty or malformed one.
    JobRecord record = create_job_record();
    record.set("Conductor Slices", std::string(conductor));
    record.set("Insulator Slices", std::string(insulator));
    record.set("Total Slices", std::string(total));
    return record;
}

struct PercentageCase {
    const char* name;
    const char* conductor;
    const char* insulator;
    const char* total;
    double stored;
    const char* text;
    friend void PrintTo(const PercentageCase& c, std::ostream* os) { *os << c.name; }
};

class Percentage : public ::testing::TestWithParam<PercentageCase> {};

TEST_P(Percentage, IsTheShareRoundedToFourPlacesTimesOneHundred) {
    const PercentageCase& c = GetParam();
    // Runs the whole chain: read the counts, divide their sum by the total, round the quotient to
    // four places and multiply by 100. For 120, 80 and 480 that is 200 / 480 = 0.41666..., then
    // 0.4167, then 41.67.
    const double stored = stored_percentage(
        calculate_percentage(read_slice_counts(slices(c.conductor, c.insulator, c.total))));
    EXPECT_EQ(stored, c.stored); // exactly, not nearly
    EXPECT_EQ(number_text(stored), c.text);
}

// An empty conductor or insulator count reads as 0. The product with 100 is not rounded again, so
// 1 of 6 becomes 0.1667 * 100 and keeps its floating-point tail, 16.669999999999998. Shares above
// 100 and below 0 pass through unclamped: 600 / 480 gives 125.0 and 1 / -4 gives -25.0.
INSTANTIATE_TEST_SUITE_P(
    Shares, Percentage,
    ::testing::Values(
        PercentageCase{"ThreeQuarters", "150", "", "200", 75.0, "75.0"},
        PercentageCase{"RoundsUp", "120", "80", "480", 41.67, "41.67"},
        PercentageCase{"OneThird", "1", "0", "3", 33.33, "33.33"},
        PercentageCase{"NotRoundedAgain", "1", "0", "6", 16.669999999999998, "16.669999999999998"},
        PercentageCase{"NoCounts", "", "", "480", 0.0, "0.0"},
        PercentageCase{"AboveTheTotal", "300", "300", "480", 125.0, "125.0"},
        PercentageCase{"BlankBeforeTheTotal", "120", "80", " 480", 41.67, "41.67"},
        // 1/32 = 0.03125 and 3/32 = 0.09375 lie exactly halfway: the even last digit wins.
        PercentageCase{"HalfwayToEvenDown", "1", "", "32", 0.0312 * 100, "3.1199999999999997"},
        PercentageCase{"HalfwayToEvenUp", "3", "", "32", 0.0938 * 100, "9.379999999999999"},
        PercentageCase{"NegativeTotal", "1", "", "-4", -25.0, "-25.0"}),
    testing::CaseName());

TEST(CalculatePercentage, IsThePlainQuotient) {
    EXPECT_EQ(calculate_percentage(read_slice_counts(slices("1", "0", "3"))), 1.0 / 3.0);
    EXPECT_EQ(calculate_percentage(read_slice_counts(slices("120", "80", "480"))), 200.0 / 480.0);
    // The two counts must be added as floating point: as 64-bit integers their sum would overflow.
    // The expected double is 2 to the power 64, because INT64_MAX rounds up to 2 to the power 63.
    EXPECT_EQ(calculate_percentage(
                  read_slice_counts(slices("9223372036854775807", "9223372036854775807", "1"))),
              2 * 9223372036854775807.0);
}

// Returns the message so that tests can compare it directly. Only std::invalid_argument is caught;
// another exception type escapes and fails the test, and a call that succeeds yields "no failure".
std::string percentage_failure(const JobRecord& record) {
    try {
        calculate_percentage(read_slice_counts(record));
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no failure";
}

// Each record has several faults or a single telling one, and the message reveals which check ran
// first. The order is: read the total, read the conductor count, read the insulator count, then
// refuse a total of 0.
TEST(CalculatePercentage, FailuresComeInTheirOrder) {
    EXPECT_EQ(percentage_failure(slices("1", "1", "0")), "Total number of slices is 0.");
    EXPECT_EQ(percentage_failure(slices("", "", "0")), "Total number of slices is 0.");
    // The counts are read before the total is judged.
    EXPECT_EQ(percentage_failure(slices("n/a", "1", "0")),
              "not a whole number in \"Conductor Slices\": 'n/a'");
    EXPECT_EQ(percentage_failure(slices("1", "n/a", "0")),
              "not a whole number in \"Insulator Slices\": 'n/a'");
    // The total is read before the counts.
    EXPECT_EQ(percentage_failure(slices("n/a", "1", "")),
              "not a whole number in \"Total Slices\": ''");
    EXPECT_EQ(percentage_failure(slices("1", "1", "480 slices")),
              "not a whole number in \"Total Slices\": '480 slices'");
}

// An absent total differs from an empty one: it reads as 0 and gets the zero message, while "" in
// the test above is "not a whole number".
TEST(CalculatePercentage, AnAbsentTotalCountsAsZero) {
    JobRecord record;
    record.set("Conductor Slices", std::string("5"));
    EXPECT_EQ(percentage_failure(record), "Total number of slices is 0.");
}

} // namespace
} // namespace logger
