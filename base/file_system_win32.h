#pragma once

// What the Windows-only parts of the core share with file_system_win32.cpp.

#include <windows.h>

#include <string>
#include <system_error>
#include <vector>

#include "base/text_panel.h"

namespace logger {

// A Windows file handle (HANDLE) opened for reading with full sharing, as open_file opens files
// for reading; the caller closes it. Failures throw FileError as open_file does.
void* open_read_handle(const std::string& path);

// The names of a folder's listing as UTF-8, in the listing's order. A name with a lone surrogate,
// which NTFS allows, has no UTF-8 form and could not be opened again by any name the run would
// give it: it is left out, and one line on the transcript of `said`, where given, says how many
// were, and where:
//   cannot read 'C:/Vandrel/PrintLogs': 1 entry name is not valid UTF-16; that entry is left out
std::vector<std::string> listed_names(const std::string& folder,
                                      const std::vector<std::wstring>& names, TextPanel* said);

// The error code of a failed CreateFileW on path. The common cases take the C library's codes, as
// its own open would give them, so that callers test for them alike on every platform: a missing
// file or folder ENOENT, a path too long even for the long form ENAMETOOLONG (never taken for a
// missing file), a folder opened as a file EISDIR, no right to it EACCES. The rest (a file
// another program holds, among them) keep the system's code and its text.
std::error_code open_error(DWORD error, const std::wstring& path);

// Whether what is at the path (its wide form) has the folder attribute, as a folder and a link to
// one have.
bool is_folder_at(const std::wstring& path);

// A Windows error code as a std::error_code of the system's category.
inline std::error_code system_code(DWORD error) {
    return {static_cast<int>(error), std::system_category()};
}

// Nothing is there: neither the entry nor a folder on its way.
inline bool is_missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Another program holds the file open and does not share it as asked.
inline bool is_held(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

} // namespace logger
