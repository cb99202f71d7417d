#include "command_line/terminal.h"

#include <windows.h>

namespace logger {

bool standard_error_is_terminal() {
    // _isatty() also says yes for the null device; only a console has a console mode.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

} // namespace logger
