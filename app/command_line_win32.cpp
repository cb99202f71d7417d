/*
 * Reads the arguments from the wide command line and converts them to UTF-8 one by one. A strict
 * conversion decides whether an argument is accepted; a lenient one only makes a refused argument
 * printable in the exception.
 */
#include "command_line.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>

#include <windows.h>

#include <shellapi.h>

namespace logger {

namespace {

// UTF-16 to UTF-8; a lone surrogate is refused (strict) or written as U+FFFD.
std::string utf8(std::wstring_view text, bool strict) {
    // The conversion call treats a length of 0 as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const DWORD flags = strict ? WC_ERR_INVALID_CHARS : 0;
    const int length = static_cast<int>(text.size());
    // The first call only measures; the second fills a buffer of that size.
    const int size =
        WideCharToMultiByte(CP_UTF8, flags, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, flags, text.data(), length, result.data(), size, nullptr, nullptr);
    return result;
}

// The argument list is a single block, so one LocalFree() releases the strings with it.
struct LocalFreer {
    void operator()(wchar_t** arguments) const { LocalFree(arguments); }
};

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
        std::string text = utf8(argument, true);
        // An empty result means failure only when the argument itself was not empty; "" is a valid
        // argument.
        if (text.empty() && !argument.empty())
            throw std::invalid_argument("argument '" + utf8(argument, false) +
                                        "' is not valid Unicode text");
        arguments.push_back(std::move(text));
    }
    return arguments;
}

} // namespace logger
