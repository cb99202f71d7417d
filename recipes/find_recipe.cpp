#include "recipes/find_recipe.h"

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "base/ascii.h"
#include "base/file_system.h"
#include "base/kept_texts.h"
#include "recipes/archive_source.h"
#include "recipes/recipe_folders.h"

namespace fs = std::filesystem;

namespace logger {
namespace {

constexpr const char* info_member = "pcbj.info";
constexpr std::uint64_t info_limit = std::uint64_t{64} << 20;
struct ArchiveCloser {
    // The archive is only read, so nothing is ever written back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser {
    void operator()(zip_file_t* member) const { zip_fclose(member); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

// A libzip error built from a bare code, released when it goes out of scope.
class ZipError {
  public:
    explicit ZipError(int code) { zip_error_init_with_code(&error_, code); }
    ~ZipError() { zip_error_fini(&error_); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    zip_error_t* get() { return &error_; }

  private:
    zip_error_t error_;
};

// The two failures of reading an archive that end in no recipe instead of an error.
enum class Handled { none, not_found, access_denied };

Handled handled_error(const std::error_code& ec) {
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return Handled::not_found;
    // A file held or locked by another program is refused like one without read right, and a
    // folder named like an archive cannot be read as one.
    if (is_access_denied(ec) || ec == std::errc::device_or_resource_busy ||
        ec == std::errc::is_a_directory)
        return Handled::access_denied;
    return Handled::none;
}

Handled handled_zip_error(zip_error_t* error) {
    if (zip_error_code_zip(error) == ZIP_ER_NOENT)
        return Handled::not_found;
    // A folder named like an archive: libzip refuses a source that is not a plain file.
    if (zip_error_code_zip(error) == ZIP_ER_OPNOTSUPP)
        return Handled::access_denied;
    if (zip_error_system_type(error) == ZIP_ET_SYS)
        return handled_error(archive_system_error(zip_error_code_system(error)));
    return Handled::none;
}

// An archive whose content is not what it should be.
[[noreturn]] void fail(const std::string& archive, const std::string& what) {
    throw FileError("cannot read", archive, what, bad_content());
}

// A failure that libzip reports, as "<failed> (<reason>)", or the reason alone: the system's
// reason when the system failed, else libzip's.
[[noreturn]] void fail(const std::string& archive, zip_error_t* error,
                       const std::string& failed = {}) {
    const bool system = zip_error_system_type(error) == ZIP_ET_SYS;
    const std::error_code ec =
        system ? archive_system_error(zip_error_code_system(error)) : bad_content();
    const std::string reason = system ? error_reason(ec) : zip_error_strerror(error);
    throw FileError("cannot read", archive, failed.empty() ? reason : failed + " (" + reason + ")",
                    ec);
}

struct InfoMember {
    Handled handled = Handled::none;
    std::string text;
};

// An archive opened for reading, or the handled failure that kept it closed.
struct OpenedArchive {
    Handled handled = Handled::none;
    Archive zip;
};

// Opens the archive. Opening reads only its central directory; no member is touched.
OpenedArchive open_archive(const std::string& archive) {
    // Opened like every other input file, so that a failure keeps the system's reason (access
    // denied, or a file held by another program).
    ZipError open_error(ZIP_ER_OK);
    zip_source_t* source = nullptr;
    try {
        source = open_archive_source(archive, open_error.get());
    } catch (const FileError& e) {
        if (const Handled handled = handled_error(e.code()); handled != Handled::none)
            return {handled, nullptr};
        throw;
    }
    Archive zip(source == nullptr ? nullptr
                                  : zip_open_from_source(source, ZIP_RDONLY, open_error.get()));
    if (!zip) {
        zip_source_free(source);
        if (const Handled handled = handled_zip_error(open_error.get()); handled != Handled::none)
            return {handled, nullptr};
        const int code = zip_error_code_zip(open_error.get());
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS)
            fail(archive, "not a zip archive");
        fail(archive, open_error.get());
    }
    return {Handled::none, std::move(zip)};
}

// Where "pcbj.info" lies in the archive, with its stored size when the archive tells it.
struct InfoEntry {
    zip_uint64_t index;
    std::optional<std::uint64_t> stored_size;
};

// Finds "pcbj.info"; an archive without it, or with one larger than info_limit, fails.
InfoEntry locate_info_member(zip_t* zip, const std::string& archive) {
    const zip_int64_t index = zip_name_locate(zip, info_member, 0);
    if (index < 0) {
        // libzip takes a file of no bytes for an archive without members.
        std::error_code ec;
        if (zip_get_num_entries(zip, 0) == 0 && fs::file_size(to_path(archive), ec) == 0)
            fail(archive, "not a zip archive");
        fail(archive, std::string("no member '") + info_member + "'");
    }
    InfoEntry entry{static_cast<zip_uint64_t>(index), std::nullopt};
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, entry.index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0)
        entry.stored_size = stat.size;
    if (entry.stored_size && *entry.stored_size > info_limit)
        fail(archive, std::string("'") + info_member + "' is larger than 64 MiB");
    return entry;
}

// Reads the member whole, at most info_limit bytes.
InfoMember read_located_member(zip_t* zip, const InfoEntry& entry, const std::string& archive) {
    Member member(zip_fopen_index(zip, entry.index, 0));
    if (!member) {
        zip_error_t* open_error = zip_get_error(zip);
        if (const Handled handled = handled_zip_error(open_error); handled != Handled::none)
            return {handled, {}};
        fail(archive, open_error, std::string("cannot open '") + info_member + "'");
    }

    InfoMember info;
    std::string& data = info.text;
    if (entry.stored_size)
        data.reserve(static_cast<std::size_t>(*entry.stored_size));
    // The stored size may lie; the bound holds for the bytes actually read.
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_fread(member.get(), buffer, sizeof buffer);
        if (got < 0) {
            zip_error_t* read_error = zip_file_get_error(member.get());
            if (const Handled handled = handled_zip_error(read_error); handled != Handled::none)
                return {handled, {}};
            fail(archive, read_error, std::string("cannot read '") + info_member + "'");
        }
        if (got == 0)
            return info;
        if (data.size() + static_cast<std::uint64_t>(got) > info_limit)
            fail(archive, std::string("'") + info_member + "' is larger than 64 MiB");
        data.append(buffer, static_cast<std::size_t>(got));
    }
}

// The member "pcbj.info" of the archive: opened, located, read.
InfoMember read_info_member(const std::string& archive) {
    const OpenedArchive opened = open_archive(archive);
    if (!opened.zip)
        return {opened.handled, {}};
    const InfoEntry entry = locate_info_member(opened.zip.get(), archive);
    return read_located_member(opened.zip.get(), entry, archive);
}

// Walks the document without building it: only the top-level member "Recipe" is kept, so a
// large or deeply nested document costs no more memory than its text.
class RecipeReader final : public nlohmann::json_sax<nlohmann::json> {
  public:
    bool null() override { return scalar(std::nullopt); }
    bool boolean(bool) override { return scalar(std::nullopt); }
    bool number_integer(number_integer_t) override { return scalar(std::nullopt); }
    bool number_unsigned(number_unsigned_t) override { return scalar(std::nullopt); }
    bool number_float(number_float_t, const string_t&) override { return scalar(std::nullopt); }
    bool string(string_t& value) override { return scalar(value); }
    bool binary(binary_t&) override { return scalar(std::nullopt); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        if (depth_ == 1)
            in_recipe_ = name == "Recipe";
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        reason_ = error.what();
        return false;
    }

    bool top_is_object() const { return top_is_object_; }
    const std::optional<std::string>& recipe() const { return recipe_; }
    const std::string& reason() const { return reason_; }

  private:
    // A value at the top level of the object; the last "Recipe" wins, as in a parsed document.
    bool scalar(std::optional<std::string> value) {
        if (depth_ == 1 && in_recipe_)
            recipe_ = std::move(value);
        return true;
    }
    bool open(bool object) {
        if (depth_ == 0)
            top_is_object_ = object;
        else
            scalar(std::nullopt);
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    std::size_t depth_ = 0;
    bool in_recipe_ = false;
    bool top_is_object_ = false;
    std::optional<std::string> recipe_;
    std::string reason_;
};

std::optional<std::string> recipe_from_info(const std::string& archive, const std::string& text) {
    RecipeReader reader;
    if (!nlohmann::json::sax_parse(text, &reader))
        fail(archive, std::string("'") + info_member + "' is not JSON (" + reader.reason() + ")");
    if (!reader.top_is_object())
        fail(archive, std::string("'") + info_member + "' is not a JSON object");
    return reader.recipe();
}

std::optional<std::string> read_archive_recipe(const std::string& archive, TextPanel& panel) {
    const InfoMember info = read_info_member(archive);
    if (info.handled == Handled::access_denied)
        panel.setPlainText(kept_texts::no_permission);
    if (info.handled != Handled::none)
        return std::nullopt;
    return recipe_from_info(archive, info.text);
}

} // namespace

std::optional<std::string> find_recipe(const std::string& job_folder, TextPanel& panel) {
    const auto decisive = first_entry(
        job_folder,
        [](std::string_view name) { return contains(name, "Recipe") || contains(name, ".pcbjc"); },
        panel);
    if (!decisive)
        return std::nullopt;
    if (contains(*decisive, "Recipe")) {
        const std::string recipe_folder = job_folder + "/" + *decisive;
        auto recipe = first_entry(
            recipe_folder, [](std::string_view) { return true; }, panel);
        if (!recipe)
            throw FileError("cannot read the recipe from", recipe_folder, "the folder is empty",
                            bad_content());
        return recipe;
    }
    return read_archive_recipe(job_folder + "/" + *decisive, panel);
}

} // namespace logger
