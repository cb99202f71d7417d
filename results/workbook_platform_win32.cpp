#include "results/workbook_platform.h"

#include <windows.h>

#include <clocale>
#include <locale.h>
#include <stdexcept>

#include "base/file_system.h"

namespace logger {

struct ClassicNumbers::Saved {
    int thread_mode = 0;
    std::string numeric;
};

ClassicNumbers::ClassicNumbers() : saved_(std::make_unique<Saved>()) {
    // setlocale changes this thread's locale only, from here on.
    saved_->thread_mode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    saved_->numeric = numeric != nullptr ? numeric : "C";
    std::setlocale(LC_NUMERIC, "C");
}

ClassicNumbers::~ClassicNumbers() {
    std::setlocale(LC_NUMERIC, saved_->numeric.c_str());
    _configthreadlocale(saved_->thread_mode);
}

namespace {

bool is_ascii(const std::wstring& text) {
    for (const wchar_t c : text)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

// The narrow functions read names in the system's ANSI code page. A name that it cannot
// spell is reached through its short (8.3) form, which is ASCII where the volume keeps one.
std::string library_path(const std::string& path) {
    std::wstring wide = to_path(path).wstring();
    if (!is_ascii(wide)) {
        const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
        std::wstring short_path(size, L'\0');
        if (size != 0 && GetShortPathNameW(wide.c_str(), short_path.data(), size) + 1 == size) {
            short_path.resize(size - 1);
            wide = short_path;
        }
    }
    const int length = static_cast<int>(wide.size());
    BOOL lossy = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr,
                                         0, nullptr, &lossy);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    if (length != 0 && (size == 0 || lossy ||
                        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length,
                                            narrow.data(), size, nullptr, &lossy) != size ||
                        lossy))
        throw std::runtime_error("cannot write '" + path +
                                 "': the system's code page cannot spell its name");
    return narrow;
}

} // namespace logger
