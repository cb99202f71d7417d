#pragma once

#include <xlsxwriter.h>

#include <string>

namespace logger::workbook {

// Throws when the workbook library refuses a call, naming the workbook at `path`:
//   cannot write 'C:/Vandrel/Output/statistics.xlsx': Memory error, failed to malloc() required
//   memory.
void check_library_call(lxw_error error, const std::string& path);

} // namespace logger::workbook
