// collect_logs asked to end while it runs (Ctrl-C, SIGTERM, a closed terminal) or with its
// standard output closed: the output folder is the previous output or the new one, whole.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/case_name.h"
#include "support/job_fixture.h"
#include "support/run_program.h"
#include "support/started_program_posix.h"
#include "support/test_support.h"

namespace logger {
namespace {

using testing::Job;
using testing::TempFolder;

std::string job_name(int i) {
    std::string name = "Job ";
    for (int n = i + 26; n > 0; n /= 26)
        name += static_cast<char>('a' + n % 26);
    return name;
}

// Starts collect_logs over root's folders into root/output, standard output into `out`,
// standard error into root/err.
pid_t start(const TempFolder& root, int out) {
    const std::string err_path = root / "err";
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t program =
        testing::start_program(COLLECT_LOGS_BINARY,
                               {"--print-logs", root / "PrintLogs", "--time-estimation-logs",
                                root / "TimeEstimationLogs", "--output", root / "output"},
                               out, err);
    close(err);
    return program;
}

// Opens the named pipe for writing once the program has opened it for reading; -1 when it has
// not within a minute.
int open_when_read(const std::string& pipe) {
    for (int tries = 0; tries < 60'000; ++tries) {
        const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd != -1 || errno != ENXIO)
            return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

// Jobs enough that the run is among them long after the one it is held at.
void lay_out_jobs(const TempFolder& root) {
    for (int i = 0; i < 200; ++i)
        testing::write_job(root, Job{.name = job_name(i)});
    root.mkdir("TimeEstimationLogs");
    root.write("output/statistics.csv", "the previous run's statistics\r\n");
    root.write("output/recipes/Old/Old/layers.ini", "[previous]\n");
}

struct SignalCase {
    const char* name;
    int signal;
    friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsAskedToEnd : public ::testing::TestWithParam<SignalCase> {};

// The request comes while the run is held at the 100th job: it stops before the next one and
// the previous output stays byte for byte.
TEST_P(CollectLogsAskedToEnd, WhileReadingJobsLeavesThePreviousOutput) {
    TempFolder root;
    lay_out_jobs(root);
    const std::vector<std::string> job_logs = testing::listed_job_logs(root / "PrintLogs");
    const std::string held = root / ("PrintLogs/" + job_logs.at(100));
    const std::string content = testing::read_file(held);
    ASSERT_EQ(unlink(held.c_str()), 0);
    ASSERT_EQ(mkfifo(held.c_str(), 0644), 0);
    const auto previous = testing::tree(root / "output");

    const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t program = start(root, out);
    close(out);
    const int pipe = open_when_read(held);
    ASSERT_NE(pipe, -1) << "the run never read " << held;
    ASSERT_EQ(kill(program, GetParam().signal), 0);
    // The job's reading ends only now, after the request.
    EXPECT_EQ(write(pipe, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(pipe);
    const testing::ProgramResult ended = testing::wait_for_program(program);

    EXPECT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.status, 128 + GetParam().signal);
    EXPECT_EQ(testing::read_file(root / "err"),
              "collect_logs: stopped before writing; the output folder is as it was\n");
    EXPECT_EQ(testing::tree(root / "output"), previous);
}

INSTANTIATE_TEST_SUITE_P(Signals, CollectLogsAskedToEnd,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT},
                                           SignalCase{"Terminate", SIGTERM},
                                           SignalCase{"HangUp", SIGHUP}),
                         testing::CaseName());

// Nobody reads the transcript any more (collect_logs | head, a closed console): the printing
// fails, the writing goes on to a whole output, and the status says that not all was printed.
TEST(CollectLogsWithItsOutputClosed, WritesTheWholeOutputAndEndsWithAFailure) {
    TempFolder root;
    lay_out_jobs(root);
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    close(ends[0]);
    const pid_t program = start(root, ends[1]);
    close(ends[1]);
    const testing::ProgramResult ended = testing::wait_for_program(program);

    EXPECT_EQ(ended.signal, 0) << "ended by a signal";
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(testing::read_file(root / "err"),
              "collect_logs: standard output was closed before the transcript's end; the "
              "output is whole\n");
    const auto output = testing::tree(root / "output");
    EXPECT_TRUE(output.contains("statistics.xlsx"));
    EXPECT_EQ(testing::text_lines(output.at("statistics.csv")).size(), 1u + 200u + 1u);
    EXPECT_TRUE(output.contains("recipes/Fine pitch/Fine pitch/layers.ini"));
}

} // namespace
} // namespace logger
