#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "domain/field_values.h"
#include "collect/durations.h"
#include "collect/job_log_reading.h"
#include "support/case_name.h"
#include "support/test_support.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

const std::string ellipsis = "\xE2\x80\xA6";

// Every message that quotes what a job log holds quotes an excerpt of it.
struct QuoteCase {
    const char* name;
    std::function<std::string(const std::string& content)> message;
    std::string before; // the message up to the quoted content
    std::string after;
    friend void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }
};

class QuotedContent : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedContent, IsAnExcerpt) {
    const std::string content = std::string(100000, '7') + "x";
    EXPECT_EQ(GetParam().message(content),
              GetParam().before + std::string(200, '7') + ellipsis + GetParam().after);
}

template <typename Call> std::string failure(Call call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

INSTANTIATE_TEST_SUITE_P(
    Messages, QuotedContent,
    ::testing::Values(
        QuoteCase{"MalformedLine",
                  [](const std::string& content) {
                      JobRecord record = create_job_record();
                      return failure(
                          [&] { fill_job_record(record, JobLog("\n" + content + "\n")); });
                  },
                  "malformed line 2: '", "'"},
        QuoteCase{"NotAJobDatetime",
                  [](const std::string& content) {
                      return failure([&] { parse_job_datetime(content); });
                  },
                  "not a job date-time: '", "'"},
        QuoteCase{"NotAWholeNumber",
                  [](const std::string& content) {
                      return failure([&] { parse_whole_number("Total Slices", content); });
                  },
                  "not a whole number in \"Total Slices\": '", "'"},
        QuoteCase{"WholeNumberOutOfRange",
                  [](const std::string& content) {
                      const std::string digits = content.substr(0, content.size() - 1);
                      return failure([&] { parse_whole_number("Total Slices", digits + "7"); });
                  },
                  "whole number out of range in \"Total Slices\": '", "'"},
        QuoteCase{"JobNameOfAJobWithoutTimes",
                  [](const std::string& content) {
                      JobRecord record = create_job_record();
                      record.set("File Name", content);
                      testing::RecordingPanel panel;
                      real_time_calculation(record, 0, panel);
                      return panel.text();
                  },
                  "Start time or end time does not exist for project: ", ""}),
    testing::CaseName());

} // namespace
} // namespace logger
