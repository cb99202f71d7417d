#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/file_error.h"
#include "base/text_panel.h"

// The file-system edge of the core. What differs between platforms lives in
// file_system_posix.cpp and file_system_win32.cpp, one of which the build takes.

namespace logger {

// Paths are UTF-8 text joined with "/" in the core; these convert at the file-system edge
// (on Windows, to and from the wide form).
std::filesystem::path to_path(const std::string& utf8);
std::string to_utf8(const std::filesystem::path& path);

// The reason an error code gives, as readable UTF-8 text.
std::string error_reason(const std::error_code& ec);

// The bare entry names of a folder in the order the file system yields them, files and folders
// alike, without "." and "..", and without a stat per entry. Gives no value when the folder does
// not exist; every other failure throws FileError naming the folder. On Windows, an entry name
// that is not valid UTF-16 has no UTF-8 form and is left out; listing a run's folders, the run
// says so on the panel's transcript (`said`), once for the listing:
//   cannot read 'C:/Vandrel/PrintLogs': 1 entry name is not valid UTF-16; that entry is left out
std::optional<std::vector<std::string>> list_folder(const std::string& folder, TextPanel& said);
// The same, for folders whose names the tool made itself: it says nothing.
std::optional<std::vector<std::string>> list_folder(const std::string& folder);

// Gives the folder's entry names to `take` one by one, in list_folder's order, until `take`
// returns true; on Linux the entries after that one are not read. False when the folder does not
// exist; every other failure throws FileError naming the folder, and names left out are said,
// as list_folder does.
bool visit_folder(const std::string& folder, const std::function<bool(std::string_view name)>& take,
                  TextPanel& said);
bool visit_folder(const std::string& folder,
                  const std::function<bool(std::string_view name)>& take);

// True when the error code says that a file or folder does not exist.
bool is_not_found(const std::error_code& ec);

// True when the system refuses a file: no right to it, or (on Windows) another program holds it
// open without sharing it or has locked the part being read.
bool is_access_denied(const std::error_code& ec);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

enum class OpenFor { reading, writing };

// Opens a file in binary mode. For reading, other programs may go on reading, writing, renaming
// and removing it meanwhile, so that a log still being written can be read. For writing, the
// file is created or emptied. A failure throws FileError("cannot read" or "cannot write") with
// the path; a missing file has the code std::errc::no_such_file_or_directory and a folder
// std::errc::is_a_directory, where the system tells it at once.
File open_file(const std::string& path, OpenFor purpose);

// Puts the file `from` in the place of `to` in one step, replacing what is there. On Windows a
// brief hold on either (a virus scanner looking at a file just written) is waited out for about
// two seconds first. Returns the system's error, or no error.
std::error_code replace_file(const std::string& from, const std::string& to);

// Makes at `copy` a link with the same target as the link at `link`, never following either.
// False where links are not copied (Windows: making a symbolic link takes a privilege that an
// operator's account lacks, and mingw's library cannot copy one): nothing is made, no error.
// Other failures are in ec.
bool copy_link(const std::string& link, const std::string& copy, std::error_code& ec);

// True when another program holds the file open and refuses writers (only Windows locks files
// that way; elsewhere always false).
bool held_open_elsewhere(const std::string& path);

// A file opened for reading in binary mode, closed when it goes out of scope. Failures throw
// FileError("cannot read", path) with the system's error code.
class InputFile {
  public:
    explicit InputFile(const std::string& path);

    // Reads up to size bytes at the current position, in one system call: a file reads short
    // only at its end, so fewer bytes than asked for mean the end.
    std::string read(std::size_t size);
    // The same into the caller's buffer, without a copy: gives the number of bytes read.
    std::size_t read_into(char* buffer, std::size_t size);
    // The whole rest of the file.
    std::string read_all();
    std::uint64_t size();
    // Reads up to size bytes from the offset on; fewer only at the end of the file.
    std::string read_at(std::uint64_t offset, std::size_t size);

  private:
    [[noreturn]] void fail(int error) const;
    std::string path_;
    File file_;
};

} // namespace logger
