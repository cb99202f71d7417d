/*
 * Hands libzip an open C FILE as an archive source and reads its system codes as errno values.
 */
#include "recipes/archive_source.h"

#include "base/file_system.h"

namespace logger {

zip_source_t* open_archive_file_source(const std::string& archive, zip_error_t* error) {
    File file = open_file(archive, OpenFor::reading);
    // Start 0 and length -1 take the whole file.
    zip_source_t* source = zip_source_filep_create(file.get(), 0, -1, error);
    if (source != nullptr)
        file.release(); // the source closes it
    return source;
}

std::error_code archive_system_error(int code) {
    return std::error_code(code, std::generic_category());
}

} // namespace logger
