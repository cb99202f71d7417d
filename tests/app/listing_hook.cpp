#include "listing_hook.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace logger::testing {
namespace {

struct Hook {
    std::string folder; // canonical path
    int listings_left = 0;
    std::function<void()> action;
};

std::optional<Hook> armed;
std::string state = "waiting";

// The path of an open folder, read back from the kernel's name for its descriptor.
std::string folder_of(DIR* dir) {
    const std::string link = "/proc/self/fd/" + std::to_string(dirfd(dir));
    std::error_code ec;
    const fs::path target = fs::read_symlink(link, ec);
    return ec ? std::string() : target.string();
}

} // namespace

void after_listing(const std::string& folder, int n, std::function<void()> action) {
    armed = Hook{fs::canonical(folder).string(), n, std::move(action)};
    state = "waiting";
}

void clear_listing_hook() {
    armed.reset();
}

std::string listing_hook_state() {
    return state;
}

} // namespace logger::testing

// std::filesystem closes every folder it has listed through this function.
extern "C" int closedir(DIR* dir) {
    using Closedir = int (*)(DIR*);
    static const auto real = reinterpret_cast<Closedir>(dlsym(RTLD_NEXT, "closedir"));
    using logger::testing::armed;
    const std::string folder = armed ? logger::testing::folder_of(dir) : std::string();
    const int result = real(dir);
    if (armed && folder == armed->folder && --armed->listings_left == 0) {
        // Disarmed first: the action may list folders itself.
        const std::function<void()> action = std::move(armed->action);
        armed.reset();
        // Nothing may leave closedir(): its callers cannot let an exception through.
        try {
            action();
            logger::testing::state = "ran";
        } catch (const std::exception& e) {
            logger::testing::state = std::string("failed: ") + e.what();
        }
    }
    return result;
}
