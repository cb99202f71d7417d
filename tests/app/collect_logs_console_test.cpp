// collect_logs shows its messages in UTF-8 on the console that it shares with the shell that
// started it, and gives that console its own output code page back on every way out.

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/job_fixture.h"
#include "support/run_program.h"
#include "support/test_support.h"

#include <windows.h>

namespace logger {
namespace {

using testing::Job;
using testing::TempFolder;
using testing::write_job;

struct ExitCase {
    const char* name;
    std::vector<std::string> arguments; // "ROOT/" stands for the temp folder
    int status;
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsConsole : public ::testing::TestWithParam<ExitCase> {};

TEST_P(CollectLogsConsole, GetsItsOutputCodePageBack) {
    // The program started shares this console; without one of its own it gets one here.
    if (GetConsoleOutputCP() == 0)
        AllocConsole();
    ASSERT_NE(GetConsoleOutputCP(), 0u) << "no console; under Wine, start this from a terminal";
    constexpr UINT western_european = 850;
    const UINT before = GetConsoleOutputCP();
    ASSERT_TRUE(SetConsoleOutputCP(western_european));

    TempFolder root;
    write_job(root, Job{.name = "Alpha"});
    write_job(root, Job{.name = "Bravo", .total = "0"}, "Failing");
    root.mkdir("TimeEstimationLogs");
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument.starts_with("ROOT/") ? root / argument.substr(5) : argument);
    const auto result = testing::run_program(COLLECT_LOGS_BINARY, arguments);
    EXPECT_EQ(result.status, GetParam().status) << result.err;

    EXPECT_EQ(GetConsoleOutputCP(), western_european);
    SetConsoleOutputCP(before);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, CollectLogsConsole,
    ::testing::Values(ExitCase{"Completed",
                               {"--print-logs", "ROOT/PrintLogs", "--time-estimation-logs",
                                "ROOT/TimeEstimationLogs", "--output", "ROOT/output"},
                               0},
                      ExitCase{"Failed",
                               {"--print-logs", "ROOT/Failing", "--time-estimation-logs",
                                "ROOT/TimeEstimationLogs", "--output", "ROOT/output"},
                               1},
                      ExitCase{"UsageError", {"--output"}, 2}, ExitCase{"Help", {"--help"}, 0}),
    testing::CaseName());

} // namespace
} // namespace logger
