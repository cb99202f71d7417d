// find_recipe over a job folder whose one entry is a job archive of arbitrary bytes. The
// expected failures are those of an archive that is no zip archive or holds no readable JSON
// "pcbj.info": std::runtime_error (std::filesystem::filesystem_error among them).
#include <filesystem>
#include <stdexcept>

#include "fuzz_support.h"
#include "recipes/find_recipe.h"

using namespace logger;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string job_folder = [] {
        const std::string folder = fuzz::work_folder() + "/Fuzz job 2023-05-04 10-20-30";
        std::filesystem::create_directory(folder);
        return folder;
    }();
    fuzz::write_bytes(job_folder + "/Fuzz job.pcbjc", fuzz::input_text(data, size));
    fuzz::SilentPanel panel;
    try {
        find_recipe(job_folder, panel);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
