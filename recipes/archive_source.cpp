#include "recipes/archive_source.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "base/file_system.h"

namespace logger {

namespace {

struct Freed {
    void operator()(char* data) const { std::free(data); }
};

} // namespace

zip_source_t* open_archive_source(const std::string& archive, zip_error_t* error) {
    InputFile file(archive);
    // Read straight into the memory that the source then frees with free(). A first piece that
    // holds the usual archive whole (a short read is the file's end), then the rest up to one
    // byte past the limit: an archive beyond it is read through the file.
    constexpr std::size_t first_piece = 1 << 16;
    constexpr auto most = static_cast<std::size_t>(whole_archive_limit) + 1;
    std::unique_ptr<char, Freed> data(static_cast<char*>(std::malloc(first_piece)));
    if (data == nullptr)
        throw std::bad_alloc();
    std::size_t size = file.read_into(data.get(), first_piece);
    if (size == first_piece) {
        char* grown = static_cast<char*>(std::realloc(data.get(), most));
        if (grown == nullptr)
            throw std::bad_alloc();
        data.release();
        data.reset(grown);
        size += file.read_into(data.get() + first_piece, most - first_piece);
        if (size > whole_archive_limit)
            return open_archive_file_source(archive, error);
    }
    if (size == 0)
        data.reset(); // an empty source owns no memory
    zip_source_t* source = zip_source_buffer_create(data.get(), size, 1, error);
    if (source != nullptr)
        data.release(); // the source's now
    return source;
}

} // namespace logger
