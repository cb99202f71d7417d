#pragma once

#include <exception>
#include <string>

namespace logger {

// A failure while the new output is written, rethrown with its file named where the file was to
// be, in the output folder, and not in the hidden folder it was written in, which the operator
// never sees. A FileError stays a FileError with its error code; other failures keep their type
// where they name no such file.
//   "cannot write 'C:/output/.output-being-written/statistics.csv': No space left on device"
//   -> "cannot write 'C:/output/statistics.csv': No space left on device"
[[noreturn]] void rethrow_naming_output(std::exception_ptr failure, const std::string& new_output,
                                        const std::string& output);

} // namespace logger
