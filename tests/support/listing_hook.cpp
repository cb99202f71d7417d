#include "support/listing_hook.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace logger::testing {
namespace {

struct Hook {
    std::string folder; // canonical path; empty when the hook waits for an opening
    int listings_left = 0;
    std::string file; // its path with links resolved, as the folder's
    std::function<void()> action;
};

// The run lists job folders on its reading threads, and every thread closes files: the hook is
// looked at under a lock, and only while one is armed.
std::mutex hook_mutex;
std::atomic<bool> is_armed = false;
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
    const std::lock_guard lock(hook_mutex);
    armed = Hook{fs::canonical(folder).string(), n, {}, std::move(action)};
    state = "waiting";
    is_armed = true;
}

void before_opening(const std::string& file, std::function<void()> action) {
    const std::lock_guard lock(hook_mutex);
    armed = Hook{{}, 0, fs::weakly_canonical(file).string(), std::move(action)};
    state = "waiting";
    is_armed = true;
}

void clear_listing_hook() {
    const std::lock_guard lock(hook_mutex);
    armed.reset();
    is_armed = false;
}

std::string listing_hook_state() {
    const std::lock_guard lock(hook_mutex);
    return state;
}

} // namespace logger::testing

namespace {

// The folder open at `descriptor`, while an action is armed; else nothing is looked up.
std::string watched_folder(int descriptor) {
    return logger::testing::is_armed ? logger::testing::folder_of(descriptor) : std::string();
}

// Runs the armed action when `is_its_moment` says the moment has come. Nothing may leave this:
// its callers cannot let an exception through.
template <typename IsItsMoment> void at_moment(IsItsMoment is_its_moment) {
    using namespace logger::testing;
    std::function<void()> action;
    {
        const std::lock_guard lock(hook_mutex);
        if (!armed || !is_its_moment(*armed))
            return;
        // Disarmed first: the action may list folders and open files itself.
        action = std::move(armed->action);
        armed.reset();
        is_armed = false;
    }
    std::string outcome = "ran";
    try {
        action();
    } catch (const std::exception& e) {
        outcome = std::string("failed: ") + e.what();
    }
    const std::lock_guard lock(hook_mutex);
    state = outcome;
}

// A listing of `folder` has ended: the armed action runs when it is its n-th.
void listing_ended(const std::string& folder) {
    if (!folder.empty())
        at_moment([&](logger::testing::Hook& hook) {
            return !hook.folder.empty() && folder == hook.folder && --hook.listings_left == 0;
        });
}

// `path` is about to be opened.
void opening(const char* path) {
    if (!logger::testing::is_armed || path == nullptr)
        return;
    std::error_code ec;
    const std::string file = fs::weakly_canonical(path, ec).string();
    at_moment([&](const logger::testing::Hook& hook) {
        return hook.folder.empty() && !ec && file == hook.file;
    });
}

} // namespace

// The program opens the files it reads and writes through this function.
extern "C" FILE* fopen(const char* path, const char* mode) {
    using Fopen = FILE* (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, "fopen"));
    opening(path);
    return real(path, mode);
}

// std::filesystem closes every folder it has listed through this function.
extern "C" int closedir(DIR* dir) {
    using Closedir = int (*)(DIR*);
    static const auto real = reinterpret_cast<Closedir>(dlsym(RTLD_NEXT, "closedir"));
    const std::string folder = watched_folder(dirfd(dir));
    const int result = real(dir);
    listing_ended(folder);
    return result;
}

// The program's own listings read the kernel's entries directly and close the folder when they
// are done, whether read to the end or only to the entry that decided. (The C library's
// closedir does not come through here.)
extern "C" int close(int descriptor) {
    using Close = int (*)(int);
    static const auto real = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "close"));
    const std::string folder = watched_folder(descriptor);
    const int result = real(descriptor);
    listing_ended(folder);
    return result;
}
