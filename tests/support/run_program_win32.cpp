/*
 * Runs a child program through CreateProcessW, with its output going to files in a temporary
 * folder. run_program opens those files as inheritable handles, starts and awaits the program
 * through a StartedProgram, and reads the files back once the handles are closed. Arguments are
 * joined into a single command line, so each one is quoted in such a way that the child splits it
 * back into the same text.
 */
#include "support/run_program.h"
#include "support/started_program_win32.h"

#include <stdexcept>

#include "base/file_system.h"
#include "support/test_support.h"

#include <windows.h>

namespace logger::testing {

namespace {

std::wstring wide(const std::string& utf8) {
    return to_path(utf8).wstring();
}

// One argument of a command line as the C runtime and CommandLineToArgvW split it again:
// quoted, a quote escaped by a backslash, backslashes doubled where a quote follows them.
std::wstring quoted(const std::wstring& argument) {
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows what they mean. Before a quote
        // they are doubled and one more escapes the quote, so a\"b becomes a\\\"b inside the outer
        // quotes; before any other character they stay as they are.
        result.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    result.append(backslashes * 2, L'\\');
    return result + L"\"";
}

// A handle that the program started inherits, closed here when it goes out of scope.
class InheritedFile {
  public:
    InheritedFile(const std::wstring& path, DWORD access, DWORD disposition) {
        // The last field, TRUE, makes the handle inheritable; without it the child could not use
        // the stream.
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        handle_ = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot open a program's stream (error " +
                                     std::to_string(GetLastError()) + ")");
    }
    ~InheritedFile() { CloseHandle(handle_); }
    InheritedFile(const InheritedFile&) = delete;
    InheritedFile& operator=(const InheritedFile&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

} // namespace

// Started through the wide interface, so that arguments beyond the ANSI code page arrive as
// they are.
StartedProgram::StartedProgram(const std::string& program,
                               const std::vector<std::string>& arguments, HANDLE out, HANDLE err) {
    const InheritedFile input(L"NUL", GENERIC_READ, OPEN_EXISTING);
    std::wstring command_line = quoted(wide(program));
    for (const std::string& argument : arguments)
        command_line += L" " + quoted(wide(argument));
    // A caller may pass handles that were opened without inheritance, so it is switched on here.
    // It stays on for them afterwards.
    for (const HANDLE stream : {out, err})
        SetHandleInformation(stream, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // With no application name given, Windows takes the program from the first quoted part of the
    // command line and searches for it. The command line has to be a writable buffer, as
    // CreateProcessW may change it.
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        throw std::runtime_error("cannot start '" + program + "' (error " +
                                 std::to_string(GetLastError()) + ")");
    // Only the process handle is needed for waiting; the thread handle would otherwise leak.
    CloseHandle(process.hThread);
    process_ = process.hProcess;
}

StartedProgram::~StartedProgram() {
    CloseHandle(process_);
}

ProgramResult StartedProgram::wait() const {
    WaitForSingleObject(process_, INFINITE);
    ProgramResult result;
    DWORD status = 0;
    // The status stays -1 when the code cannot be read. A crash shows up as a negative status,
    // since the unsigned code is cast: 0xC0000005 becomes -1073741819. The signal field is left at
    // 0.
    if (GetExitCodeProcess(process_, &status))
        result.status = static_cast<int>(status);
    return result;
}

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments) {
    TempFolder capture;
    ProgramResult result;
    {
        const InheritedFile out(wide(capture / "out"), GENERIC_WRITE, CREATE_ALWAYS);
        const InheritedFile err(wide(capture / "err"), GENERIC_WRITE, CREATE_ALWAYS);
        // The temporary StartedProgram ends with this statement, and the stream handles at the end
        // of the block, before the files are read.
        result = StartedProgram(program, arguments, out.get(), err.get()).wait();
    }
    result.out = read_file(capture / "out");
    result.err = read_file(capture / "err");
    return result;
}

} // namespace logger::testing
