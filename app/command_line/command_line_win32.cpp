#include "command_line/command_line.h"

#include <atomic>
#include <cstdio>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <windows.h>

#include <shellapi.h>

#include "base/text_encoding.h"
#include "base/text_encoding_win32.h"

namespace logger {

namespace {

struct LocalFreer {
    void operator()(wchar_t** arguments) const { LocalFree(arguments); }
};

// The code page that a Ctrl+C or the console's closing puts back; 0: none.
std::atomic<UINT> code_page_at_exit{0};

BOOL WINAPI restore_code_page(DWORD) {
    if (const UINT code_page = code_page_at_exit.load(); code_page != 0)
        SetConsoleOutputCP(code_page);
    return FALSE; // the default handling ends the program
}

} // namespace

std::vector<std::string> command_line_arguments(int, char*[]) {
    int count = 0;
    const std::unique_ptr<wchar_t*, LocalFreer> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    // It fails only for lack of memory.
    if (!wide)
        throw std::bad_alloc();
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        const std::wstring_view argument = wide.get()[i];
        std::optional<std::string> text = utf8_from_utf16(as_utf16(argument));
        if (!text)
            throw std::invalid_argument("argument '" + utf8_from_utf16_lossy(as_utf16(argument)) +
                                        "' is not valid Unicode text");
        arguments.push_back(std::move(*text));
    }
    return arguments;
}

Utf8ConsoleOutput::Utf8ConsoleOutput() {
    // Without a console (started by a scheduler, or detached) there is nothing to set.
    const UINT current = GetConsoleOutputCP();
    if (current == 0 || current == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8))
        return;
    saved_code_page_ = current;
    code_page_at_exit = current;
    SetConsoleCtrlHandler(restore_code_page, TRUE);
}

Utf8ConsoleOutput::~Utf8ConsoleOutput() {
    if (saved_code_page_ == 0)
        return;
    // What is still buffered is shown as the UTF-8 it is.
    std::cout.flush();
    std::fflush(stdout);
    SetConsoleCtrlHandler(restore_code_page, FALSE);
    code_page_at_exit = 0;
    SetConsoleOutputCP(saved_code_page_);
}

} // namespace logger
