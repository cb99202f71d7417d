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
std::string folder_of(int descriptor) {
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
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

namespace {

// A listing of the folder open at `descriptor` has ended: the armed action runs when it is its
// n-th. Nothing may leave this: its callers cannot let an exception through.
void listing_ended(const std::string& folder) {
    using logger::testing::armed;
    if (!armed || folder != armed->folder || --armed->listings_left != 0)
        return;
    // Disarmed first: the action may list folders itself.
    const std::function<void()> action = std::move(armed->action);
    armed.reset();
    try {
        action();
        logger::testing::state = "ran";
    } catch (const std::exception& e) {
        logger::testing::state = std::string("failed: ") + e.what();
    }
}

} // namespace

// std::filesystem closes every folder it has listed through this function.
extern "C" int closedir(DIR* dir) {
    using Closedir = int (*)(DIR*);
    static const auto real = reinterpret_cast<Closedir>(dlsym(RTLD_NEXT, "closedir"));
    const std::string folder =
        logger::testing::armed ? logger::testing::folder_of(dirfd(dir)) : std::string();
    const int result = real(dir);
    listing_ended(folder);
    return result;
}

// The program's own listings read the kernel's entries directly; an empty read ends one.
extern "C" ssize_t getdents64(int descriptor, void* buffer, size_t size) {
    using Getdents = ssize_t (*)(int, void*, size_t);
    static const auto real = reinterpret_cast<Getdents>(dlsym(RTLD_NEXT, "getdents64"));
    const ssize_t result = real(descriptor, buffer, size);
    if (result == 0 && logger::testing::armed)
        listing_ended(logger::testing::folder_of(descriptor));
    return result;
}
