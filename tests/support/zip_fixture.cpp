/*
 * Writes and reads small zip archives with libzip for the tests. Both functions turn libzip's
 * error returns into runtime_error and release an opened archive before they throw.
 */
#include "support/zip_fixture.h"

#include <zip.h>

#include <stdexcept>

namespace logger::testing {

void write_zip(const std::string& path, const std::vector<ZipMember>& members) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr)
        throw std::runtime_error("cannot create test archive " + path);
    // The message is copied before zip_discard, which frees the archive and its error text; as
    // this throws, the code after a call to it never runs.
    auto fail = [&](const std::string& what) {
        const std::string message = what + ": " + zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("cannot write test archive " + path + ": " + message);
    };
    for (const ZipMember& member : members) {
        // The buffer is read at zip_close; the members outlive it.
        zip_source_t* source =
            zip_source_buffer(archive, member.content.data(), member.content.size(), 0);
        if (source == nullptr)
            fail(member.name);
        if (zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // libzip takes over the source only when zip_file_add succeeds; after a refusal it
            // must be freed here.
            zip_source_free(source);
            fail(member.name);
        }
    }
    if (zip_close(archive) != 0)
        fail("close");
}

std::string read_zip_member(const std::string& path, const std::string& member) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr)
        throw std::runtime_error("cannot open test archive " + path);
    zip_stat_t stat;
    zip_file_t* file = zip_stat(archive, member.c_str(), 0, &stat) == 0
                           ? zip_fopen(archive, member.c_str(), 0)
                           : nullptr;
    std::string content;
    // stat.size is the uncompressed size, so a short read leaves this false, as does a missing
    // member; an empty member reads 0 of 0 bytes and passes.
    bool whole = false;
    if (file != nullptr) {
        content.resize(stat.size);
        whole = zip_fread(file, content.data(), content.size()) ==
                static_cast<zip_int64_t>(content.size());
        zip_fclose(file);
    }
    zip_discard(archive);
    if (!whole)
        throw std::runtime_error("cannot read '" + member + "' in test archive " + path);
    return content;
}

} // namespace logger::testing
