// collect_logs' arguments as Windows gives them: the command line's UTF-16, which may hold a lone
// surrogate (half of a pair, alone) that no UTF-8 text can carry, so the program is started here
// with a command line of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_system.h"
#include "support/run_program.h"
#include "support/test_support.h"

#include <windows.h>

namespace logger {
namespace {

using testing::read_file;
using testing::TempFolder;

struct Started {
    DWORD status = 0;
    std::string err;
};

// Runs collect_logs with `arguments` after its name, as they stand, and an output folder of its
// own; standard error in a file.
Started run_collect_logs(const std::wstring& arguments) {
    TempFolder capture;
    const std::string err_path = capture / "err";
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE err =
        CreateFileW(to_path(err_path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (err == INVALID_HANDLE_VALUE)
        ADD_FAILURE() << "cannot create " << err_path;
    std::wstring command_line = L"\"" + to_path(COLLECT_LOGS_BINARY).wstring() + L"\" " +
                                arguments + L" --output \"" + to_path(capture / "out").wstring() +
                                L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    Started started;
    if (CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &started.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "cannot start collect_logs (error " << GetLastError() << ")";
    }
    CloseHandle(err);
    started.err = read_file(err_path);
    return started;
}

// The argument is named with U+FFFD in the lone surrogate's place, and nothing is run.
TEST(CommandLineArguments, ALoneSurrogateIsAUsageError) {
    const Started started = run_collect_logs(L"--print-logs \"C:/Logs/bad\xD800name\"");
    EXPECT_EQ(started.status, 2u);
    const std::vector<std::string> lines = testing::text_lines(started.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(),
              "collect_logs: argument 'C:/Logs/bad\xEF\xBF\xBDname' is not valid Unicode text");
}

// A pair of surrogates (a character beyond the Basic Multilingual Plane) and other characters
// beyond ASCII arrive as their UTF-8: the folder named is missing, and named as given.
TEST(CommandLineArguments, ArriveAsUtf8) {
    const Started started =
        run_collect_logs(L"--print-logs \"C:/no-such/Pr\x00FC\x0066ung \xD83D\xDE00\"");
    EXPECT_EQ(started.status, 1u);
    EXPECT_NE(started.err.find("C:/no-such/Pr\xC3\xBC"
                               "fung \xF0\x9F\x98\x80"),
              std::string::npos)
        << started.err;
}

} // namespace
} // namespace logger
