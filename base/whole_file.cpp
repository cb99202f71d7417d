/*
 * Guards a target file by writing beside it: the constructor opens the temporary file, write() or
 * close() ends the writing, put_in_place() renames, and the destructor clears up whatever was not
 * placed.
 */
#include "base/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "base/kept_texts.h"

namespace logger {

WholeFile::WholeFile(std::string target)
    : target_(std::move(target)), temporary_(target_ + ".tmp") {
    if (held_open_elsewhere(target_))
        throw std::runtime_error(kept_texts::file_already_open);
    try {
        file_ = open_file(temporary_, OpenFor::writing);
    } catch (const FileError& e) {
        // Named by the target: the temporary file is the writer's own affair.
        throw FileError("cannot write", target_, e.code());
    }
}

WholeFile::~WholeFile() {
    if (placed_)
        return;
    // Closed first: Windows removes no file that is open.
    file_.reset();
    // The error_code overload does not throw, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove(to_path(temporary_), ignored);
}

// Works once per object, since release() empties file_. The error of the write is saved before
// fclose, which may change errno; if neither left a reason, EIO stands in.
void WholeFile::write(std::string_view content) {
    errno = 0;
    const bool written =
        std::fwrite(content.data(), 1, content.size(), file_.get()) == content.size() &&
        std::fflush(file_.get()) == 0;
    const int write_error = errno;
    const bool closed = std::fclose(file_.release()) == 0;
    if (!closed || !written) {
        const int error = write_error != 0 ? write_error : errno;
        throw FileError("cannot write", target_,
                        std::error_code(error != 0 ? error : EIO, std::generic_category()));
    }
}

void WholeFile::close() {
    file_.reset();
}

void WholeFile::put_in_place() {
    if (const std::error_code ec = replace_file(temporary_, target_))
        throw FileError("cannot replace", target_, ec);
    // Set only after a successful rename, so a failed one still has its temporary file removed.
    placed_ = true;
}

} // namespace logger
