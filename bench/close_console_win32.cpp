// close_console MS PROGRAM [ARGUMENT...]: starts PROGRAM in a console window of its own and, if
// it still runs after MS milliseconds, closes that window as the operator's click on its close
// button does; then waits for the program and ends with its exit status.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// One argument of a command line as the C runtime splits it again.
std::wstring quoted(const wchar_t* argument) {
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t* c = argument; *c != L'\0'; ++c) {
        if (*c == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(*c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        result += *c;
    }
    result.append(backslashes * 2, L'\\');
    return result + L"\"";
}

// The console window of a program: this program's console, for a moment, is the program's.
HWND console_window_of(DWORD program) {
    FreeConsole();
    for (int tries = 0; tries < 500; ++tries) {
        if (AttachConsole(program)) {
            const HWND window = GetConsoleWindow();
            FreeConsole();
            if (window != nullptr)
                return window;
        }
        Sleep(10);
    }
    return nullptr;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc < 3) {
        std::fputs("usage: close_console MS PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const DWORD delay = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    std::wstring command_line = quoted(argv[2]);
    for (int i = 3; i < argc; ++i)
        command_line += L" " + quoted(argv[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                        nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "close_console: cannot start the program (error %lu)\n",
                     GetLastError());
        return 2;
    }
    if (WaitForSingleObject(process.hProcess, delay) == WAIT_TIMEOUT) {
        const HWND window = console_window_of(process.dwProcessId);
        if (window == nullptr)
            std::fputs("close_console: the program's console window was not found\n", stderr);
        else
            PostMessageW(window, WM_CLOSE, 0, 0);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
