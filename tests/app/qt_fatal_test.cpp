// What the window's start-up makes of Qt's fatal messages, by stage: a probe program sends one.

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "support/case_name.h"
#include "support/run_program.h"

namespace {

struct FatalCase {
    const char* name;
    const char* stage;
    std::string report; // the whole of standard error
    int status;         // exit status, or -1 when ended by a signal
    int signal;
    friend void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }
};

class QtFatalMessage : public ::testing::TestWithParam<FatalCase> {};

TEST_P(QtFatalMessage, IsReportedForWhatItIs) {
    const FatalCase& c = GetParam();
    const auto result = logger::testing::run_program(QT_FATAL_PROBE, {c.stage});
    EXPECT_EQ(result.err, c.report);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.signal, c.signal);
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Stages, QtFatalMessage,
    ::testing::Values(FatalCase{"BeforeTheApplicationIsAFailedStart", "before-application",
                                "Logger_mark_2: cannot start: probe: no application yet\n", 1, 0},
                      FatalCase{"BeforeTheEventLoopIsAFailedStart", "before-event-loop",
                                "Logger_mark_2: cannot start: probe: no event loop yet\n", 1, 0},
                      // A fault of the running program ends in an abort, as Qt's own would, for the
                      // crash reporter to see.
                      FatalCase{"InTheEventLoopIsAFatalErrorThatAborts", "in-event-loop",
                                "Logger_mark_2: fatal error: probe: the event loop runs\n", -1,
                                SIGABRT}),
    logger::testing::CaseName());

} // namespace
