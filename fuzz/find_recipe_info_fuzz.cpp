// find_recipe over a valid job archive whose "pcbj.info" holds arbitrary bytes. The document is
// also parsed whole: a JSON object gives the text of its top-level "Recipe" (the last one when
// it repeats), or no recipe when that member is missing or no text; anything else is a
// std::runtime_error. Both readings must agree.
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "fuzz_support.h"
#include "recipes/find_recipe.h"

using namespace logger;

namespace {

void write_archive(const std::string& path, const std::string& info) {
    // A new file each time, as in write_bytes: replacing one makes ext4 wait for the disk.
    unlink(path.c_str());
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr)
        fuzz::finding("cannot create the archive");
    zip_source_t* source = zip_source_buffer(archive, info.data(), info.size(), 0);
    if (source == nullptr || zip_file_add(archive, "pcbj.info", source, 0) < 0) {
        zip_source_free(source);
        zip_discard(archive);
        fuzz::finding("cannot add pcbj.info");
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        fuzz::finding("cannot write the archive");
    }
}

struct Outcome {
    bool failed = false;
    std::optional<std::string> recipe;
    bool operator==(const Outcome&) const = default;
};

std::string describe(const Outcome& outcome) {
    if (outcome.failed)
        return "a failure";
    return outcome.recipe ? "'" + *outcome.recipe + "'" : "no recipe";
}

Outcome expected_outcome(const std::string& info) {
    const nlohmann::json document = nlohmann::json::parse(info, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return {true, std::nullopt};
    const auto it = document.find("Recipe");
    if (it == document.end() || !it->is_string())
        return {false, std::nullopt};
    return {false, it->get<std::string>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string job_folder = [] {
        const std::string folder = fuzz::work_folder() + "/Fuzz job 2023-05-04 10-20-30";
        std::filesystem::create_directory(folder);
        return folder;
    }();
    const std::string info = fuzz::input_text(data, size);
    write_archive(job_folder + "/Fuzz job.pcbjc", info);
    fuzz::SilentPanel panel;
    Outcome actual;
    try {
        actual.recipe = find_recipe(job_folder, panel);
    } catch (const std::runtime_error&) {
        actual = {true, std::nullopt};
    }
    const Outcome expected = expected_outcome(info);
    if (!(actual == expected))
        fuzz::finding("find_recipe gave " + describe(actual) + ", the parsed document " +
                      describe(expected));
    return 0;
}
