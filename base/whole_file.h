#pragma once

#include <string>
#include <string_view>

#include "base/file_system.h"

namespace logger {

// A file written whole or not at all: what is written goes to a temporary file beside the
// target (target + ".tmp"), which then takes the target's place in one rename. Until then the
// previous file stays as it was; a file that is not put in place leaves nothing behind.
//   WholeFile file(folder + "/statistics.csv");
//   file.write(csv);
//   file.put_in_place();
class WholeFile {
  public:
    // Fails with std::runtime_error(file_already_open) when another program holds the target
    // open (Windows only locks files that way), and with FileError("cannot write", target) and
    // the system's reason when the temporary file cannot be made (a missing folder, say).
    explicit WholeFile(std::string target);
    // Removes the temporary file unless it was put in place.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    const std::string& target() const { return target_; }
    const std::string& temporary() const { return temporary_; }

    // Writes the content to the temporary file and closes it. A failure (a full disk) throws
    // FileError("cannot write", target) with the system's reason.
    void write(std::string_view content);
    // Closes the temporary file, empty, for a writer that opens it by its name itself.
    void close();
    // Renames the temporary file to the target. A failure throws FileError("cannot replace",
    // target) with the system's reason; the target stays as it was.
    void put_in_place();

  private:
    std::string target_;
    std::string temporary_;
    File file_;
    bool placed_ = false;
};

} // namespace logger
