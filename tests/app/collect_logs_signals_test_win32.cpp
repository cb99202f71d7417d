// collect_logs asked to end while it runs (Ctrl-C, Ctrl-Break, its console closed, a logoff, a
// shutdown) or with its standard output closed: the output folder is the previous output or the
// new one, whole, and the exit status tells the request. The console's events are delivered as
// the system delivers them: a thread started in the program at the console's control routine.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/file_system.h"

#include "end_request.h"
#include "support/case_name.h"
#include "support/job_fixture.h"
#include "support/started_program_win32.h"
#include "support/test_support.h"

#include <windows.h>

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

using testing::Job;
using testing::TempFolder;

// A handle closed when it goes out of scope.
class Handle {
  public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    void close() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        handle_ = nullptr;
    }

  private:
    HANDLE handle_;
};

// A pipe of a small buffer for the program's transcript: the program waits whenever the buffer
// is full, so that, as long as nobody reads, it is held among its jobs.
struct Transcript {
    Handle read_end;
    Handle write_end;
    Transcript() : Transcript(pipe_ends()) {}
    explicit Transcript(std::pair<HANDLE, HANDLE> ends)
        : read_end(ends.first), write_end(ends.second) {}
    static std::pair<HANDLE, HANDLE> pipe_ends() {
        HANDLE read = nullptr;
        HANDLE write = nullptr;
        if (!CreatePipe(&read, &write, nullptr, 4096))
            throw std::runtime_error("cannot make a pipe (error " + std::to_string(GetLastError()) +
                                     ")");
        return {read, write};
    }
    // Reads until the text has come; false when the program ended before it.
    bool read_until(const std::string& text) {
        std::string read;
        char c = 0;
        DWORD got = 0;
        while (read.find(text) == std::string::npos) {
            if (!ReadFile(read_end.get(), &c, 1, &got, nullptr) || got == 0)
                return false;
            read += c;
        }
        return true;
    }
    // Reads all the rest, until the program closes its end.
    void read_to_end() {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(read_end.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        }
    }
};

// Jobs whose lines in the transcript are many times the pipe's buffer: a job log without a start
// time has a line of its own.
void lay_out_jobs(const TempFolder& root) {
    for (int i = 0; i < 400; ++i)
        testing::write_job(
            root, Job{.name = "Job without a start time " + std::to_string(1000 + i), .start = ""});
    root.mkdir("TimeEstimationLogs");
    root.write("output/statistics.csv", "the previous run's statistics\r\n");
    root.write("output/recipes/Old/Old/layers.ini", "[previous]\n");
}

HANDLE open_err(const TempFolder& root) {
    return CreateFileW(to_path(root / "err").wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                       nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// collect_logs over root's folders into root/output, standard output into `out`, standard error
// into root/err.
struct CollectLogsRun {
    Handle err;
    testing::StartedProgram program;
    CollectLogsRun(const TempFolder& root, HANDLE out)
        : err(open_err(root)),
          program(COLLECT_LOGS_BINARY,
                  {"--print-logs", root / "PrintLogs", "--time-estimation-logs",
                   root / "TimeEstimationLogs", "--output", root / "output"},
                  out, err.get()) {}
};

struct EventCase {
    const char* name;
    DWORD event;
    int status;
    bool held; // whether the handler holds the program until it ends
    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsAskedToEnd : public ::testing::TestWithParam<EventCase> {};

// The event comes while the program is held among its jobs by its transcript: it stops before
// the next job, the previous output stays byte for byte, and the program ends with its own
// status, not ended by the system as soon as the handler returns.
TEST_P(CollectLogsAskedToEnd, WhileReadingJobsLeavesThePreviousOutput) {
    TempFolder root;
    lay_out_jobs(root);
    const auto previous = testing::tree(root / "output");
    Transcript transcript;
    const CollectLogsRun run(root, transcript.write_end.get());
    transcript.write_end.close();
    ASSERT_TRUE(transcript.read_until("collecting logs . . . "))
        << testing::read_file(root / "err");

    // As Windows delivers it: a thread started in the program at the console's control routine.
    const Handle delivery(testing::deliver_console_event(run.program.process(), GetParam().event));
    ASSERT_NE(delivery.get(), nullptr) << GetLastError();
    // Ctrl-C and Ctrl-Break are handled at once. The handler of a closing console holds the
    // program, which the transcript holds in turn: it is given a second to note the request.
    WaitForSingleObject(delivery.get(), GetParam().held ? 1000 : INFINITE);
    // The program goes on only now, after the request.
    transcript.read_to_end();

    const int status = run.program.wait().status;
    EXPECT_EQ(status, GetParam().status);
    // A handler that returned would have let the system end the program at once, as if the run
    // had succeeded: the thread delivering the event ends only with the program, by its status.
    DWORD delivered = 0;
    ASSERT_TRUE(GetExitCodeThread(delivery.get(), &delivered));
    if (GetParam().held) {
        EXPECT_EQ(static_cast<int>(delivered), status) << "the handler returned";
    }
    EXPECT_EQ(testing::text_lines(testing::read_file(root / "err")),
              std::vector<std::string>{
                  "collect_logs: stopped before writing; the output folder is as it was"});
    EXPECT_EQ(testing::tree(root / "output"), previous);
}

INSTANTIATE_TEST_SUITE_P(ConsoleEvents, CollectLogsAskedToEnd,
                         ::testing::Values(EventCase{"CtrlC", CTRL_C_EVENT, 130, false},
                                           EventCase{"CtrlBreak", CTRL_BREAK_EVENT, 130, false},
                                           EventCase{"ConsoleClosed", CTRL_CLOSE_EVENT, 129, true},
                                           EventCase{"Logoff", CTRL_LOGOFF_EVENT, 129, true},
                                           EventCase{"Shutdown", CTRL_SHUTDOWN_EVENT, 129, true}),
                         testing::CaseName());

// Nobody reads the transcript any more (a closed pipe): the printing fails, the writing goes on
// to a whole output, and the status says that not all was printed.
TEST(CollectLogsWithItsOutputClosed, WritesTheWholeOutputAndEndsWithAFailure) {
    TempFolder root;
    lay_out_jobs(root);
    Transcript transcript;
    transcript.read_end.close();
    const CollectLogsRun run(root, transcript.write_end.get());
    transcript.write_end.close();

    EXPECT_EQ(run.program.wait().status, 1);
    EXPECT_EQ(testing::text_lines(testing::read_file(root / "err")),
              std::vector<std::string>{"collect_logs: standard output was closed before the "
                                       "transcript's end; the output is whole"});
    const auto output = testing::tree(root / "output");
    EXPECT_TRUE(output.contains("statistics.xlsx"));
    EXPECT_EQ(testing::text_lines(output.at("statistics.csv")).front(),
              testing::statistics_header());
    EXPECT_FALSE(output.contains("recipes/Old/Old/layers.ini"));
}

} // namespace
} // namespace logger
