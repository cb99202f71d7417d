/*
 * Starts a helper program with standard output missing, alone or together with the other two
 * standard streams, and checks that its prints do not end up in a file it opens itself. Each
 * platform has its own probe_path and run_probe with the same contract: run the helper in a given
 * folder, wait for it, and return its exit status or cannot_start. The tests hand it a fresh temp
 * folder, then read back the report.txt that the helper wrote there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "support/case_name.h"
#include "support/test_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace logger {
namespace {

using testing::TempFolder;

// Lies outside 0 to 255, the range of a POSIX exit status, so it cannot be mistaken for one there.
constexpr int cannot_start = -1;

#ifdef _WIN32

// The probe lies beside this test program.
std::filesystem::path probe_path() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and the returned length equals the buffer size; only a
        // smaller length means a whole path, so the buffer doubles until then.
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path() / "standard_streams_probe.exe";
}

// Starts the probe in the folder without a console and without a standard output handle (nor
// the others, unless kept, then the null device), as a launcher that gives it none would; its
// exit status.
int run_probe(const std::string& folder, const char* mode, bool keep_input_and_error) {
    const std::wstring program = probe_path().wstring();
    const std::string_view ascii_mode = mode;
    // CreateProcessW may write to its command line, so this is a mutable string. The quotes keep a
    // program path with spaces in one piece.
    std::wstring command_line =
        L"\"" + program + L"\" " + std::wstring(ascii_mode.begin(), ascii_mode.end());
    std::wstring directory = to_path(folder).make_preferred().wstring();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // The null device reaches the probe only because its handle is inheritable and CreateProcessW
    // is told to pass handles on.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE null_device =
        keep_input_and_error
            ? CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          &inherited, OPEN_EXISTING, 0, nullptr)
            : nullptr;
    startup.hStdInput = null_device;
    startup.hStdOutput = nullptr;
    startup.hStdError = null_device;
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                       DETACHED_PROCESS, nullptr, directory.c_str(), &startup, &process);
    if (null_device != nullptr)
        CloseHandle(null_device);
    if (!started)
        return cannot_start;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

#else

std::filesystem::path probe_path() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "standard_streams_probe";
}

// Starts the probe in the folder with standard output closed (and the other two, unless kept,
// then the null device); its exit status.
int run_probe(const std::string& folder, const char* mode, bool keep_input_and_error) {
    const std::string program = probe_path().string();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(100);
        const int null_device = open("/dev/null", O_RDWR);
        // With the two streams kept, 0 and 2 become the null device and 1 is closed; otherwise 0,
        // 1 and 2 are all closed.
        for (int fd = 0; fd <= 2; ++fd)
            if (fd != 1 && keep_input_and_error)
                dup2(null_device, fd);
            else
                close(fd);
        if (null_device > 2)
            close(null_device);
        execl(program.c_str(), program.c_str(), mode, static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the test program's copied buffers and exit
        // handlers alone.
        _exit(101);
    }
    int status = 0;
    if (child == -1 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return cannot_start;
    const int code = WEXITSTATUS(status);
    // The child's own 100 and 101 mean that the probe never ran: 101 becomes -1, while the probe's
    // 3 stays 3.
    return code >= 100 ? cannot_start : code;
}

#endif

struct Launch {
    const char* name;
    bool keep_input_and_error;
    friend void PrintTo(const Launch& c, std::ostream* os) { *os << c.name; }
};

class StandardStreams : public ::testing::TestWithParam<Launch> {};

TEST_P(StandardStreams, TheProgramRunsAndWhatItPrintsIsDiscarded) {
    TempFolder folder;
    EXPECT_EQ(run_probe(folder.path(), "--check", GetParam().keep_input_and_error), 0);
    EXPECT_EQ(testing::read_file(folder / "report.txt"), "report\n");
}

INSTANTIATE_TEST_SUITE_P(Launches, StandardStreams,
                         ::testing::Values(Launch{"WithoutAnyStandardStream", false},
                                           Launch{"WithoutStandardOutputOnly", true}),
                         testing::CaseName());

#ifndef _WIN32
// What the check prevents: the first file opened takes the free descriptor of standard output.
TEST(StandardStreamsUnchecked, WhatIsPrintedLandsInTheNextFileOpened) {
    TempFolder folder;
    // Standard input must stay open here: a new file gets the lowest free descriptor, which would
    // otherwise be 0 and not 1.
    EXPECT_EQ(run_probe(folder.path(), "--skip", true), 0);
    EXPECT_NE(testing::read_file(folder / "report.txt"), "report\n");
}
#endif

} // namespace
} // namespace logger
