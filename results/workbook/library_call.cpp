/*
 * Turns the workbook library's error codes into exceptions, so that callers need no error paths.
 */
#include "results/workbook/library_call.h"

#include <stdexcept>

namespace logger::workbook {

void check_library_call(lxw_error error, const std::string& path) {
    if (error != LXW_NO_ERROR)
        throw std::runtime_error("cannot write '" + path + "': " + lxw_strerror(error));
}

} // namespace logger::workbook
