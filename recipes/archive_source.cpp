#include "recipes/archive_source.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/file_system.h"

namespace logger {

zip_source_t* open_archive_source(const std::string& archive, zip_error_t* error) {
    InputFile file(archive);
    // A first piece that holds the usual archive whole (a short read is the file's end), then
    // the rest up to one byte past the limit: an archive beyond it is read through the file.
    constexpr std::size_t first_piece = 1 << 16;
    std::string data = file.read(first_piece);
    if (data.size() == first_piece) {
        data += file.read(static_cast<std::size_t>(whole_archive_limit) + 1 - first_piece);
        if (data.size() > whole_archive_limit)
            return open_archive_file_source(archive, error);
    }
    // The source frees what it is given with free().
    void* copy = data.empty() ? nullptr : std::malloc(data.size());
    if (!data.empty() && copy == nullptr)
        throw std::bad_alloc();
    if (copy != nullptr)
        std::memcpy(copy, data.data(), data.size());
    zip_source_t* source = zip_source_buffer_create(copy, data.size(), 1, error);
    if (source == nullptr)
        std::free(copy);
    return source;
}

} // namespace logger
