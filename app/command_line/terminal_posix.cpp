/*
 * Asks isatty() whether progress can be drawn on standard error.
 */
#include "command_line/terminal.h"

#include <unistd.h>

namespace logger {

bool standard_error_is_terminal() {
    return isatty(STDERR_FILENO) == 1;
}

} // namespace logger
