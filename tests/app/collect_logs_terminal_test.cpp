// collect_logs with its standard error on a terminal (a pseudo-terminal here): a progress
// indicator drawn over itself on that one line, blank again when the program ends, and the same
// transcript on standard output as without a terminal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/job_fixture.h"
#include "support/run_program.h"
#include "support/test_support.h"

namespace logger {
namespace {

using testing::Job;
using testing::TempFolder;

struct TerminalRun {
    int status = -1;
    std::string terminal; // what the program wrote to its standard error
    std::string out;      // its standard output
};

// Runs collect_logs with standard error on a new pseudo-terminal, standard output to a file.
TerminalRun run_on_terminal(const std::vector<std::string>& arguments, const TempFolder& capture) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    const std::string terminal_name = ptsname(master);
    const std::string out_path = capture / "out";

    const pid_t child = fork();
    if (child == 0) {
        const int terminal = open(terminal_name.c_str(), O_RDWR | O_NOCTTY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (terminal < 0 || out < 0 || in < 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(terminal, 2);
        std::vector<char*> argv = {const_cast<char*>(COLLECT_LOGS_BINARY)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(COLLECT_LOGS_BINARY, argv.data());
        _exit(127);
    }

    TerminalRun run;
    // Read while the program runs, so that it never waits for room on the terminal. Once it
    // has ended, reading fails with EIO.
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got > 0)
            run.terminal.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = testing::read_file(out_path);
    return run;
}

// The line a terminal shows after the text: a carriage return goes back to its start.
std::string shown_line(const std::string& text) {
    std::string line;
    std::size_t column = 0;
    for (const char c : text) {
        if (c == '\r') {
            column = 0;
            continue;
        }
        if (column == line.size())
            line.push_back(c);
        else
            line[column] = c;
        ++column;
    }
    return line;
}

TEST(CollectLogsOnATerminal, ShowsProgressOnOneLineAndLeavesItBlank) {
    TempFolder root;
    for (const char* job : {"Alpha", "Bravo", "Charlie"})
        testing::write_job(root, Job{.name = job});
    root.mkdir("TimeEstimationLogs");
    const std::vector<std::string> arguments = {
        "--print-logs", root / "PrintLogs", "--time-estimation-logs", root / "TimeEstimationLogs",
        "--output",     root / "output"};

    TempFolder capture;
    const TerminalRun run = run_on_terminal(arguments, capture);
    ASSERT_EQ(run.status, 0) << run.terminal;
    for (const char* shown : {"job 1 of 3\r", "job 2 of 3\r", "job 3 of 3\r",
                              "writing statistics\r", "copying recipes   \r"})
        EXPECT_NE(run.terminal.find(shown), std::string::npos) << shown << " in " << run.terminal;
    EXPECT_EQ(run.terminal.find('\n'), std::string::npos) << run.terminal;
    EXPECT_EQ(shown_line(run.terminal).find_first_not_of(' '), std::string::npos) << run.terminal;

    // Standard output holds exactly what it holds without a terminal.
    const auto plain = testing::run_program(COLLECT_LOGS_BINARY, arguments);
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(run.out, plain.out);
}

} // namespace
} // namespace logger
