/*
 * Gives tests a scratch folder, helpers to fill and read it, and a text panel that records what is
 * done to it. TempFolder owns the folder from constructor to destructor, and the other helpers
 * work on paths made from it. Paths travel as UTF-8 text with "/" between names and are turned
 * into filesystem paths only at each call. Failures in the file helpers are thrown as exceptions,
 * except during cleanup, where they are swallowed.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "base/file_system.h"
#include "base/folder_listings.h"
#include "base/folder_removal.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace logger::testing {

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        // The counter keeps names apart within one process, also between threads; the random
        // number keeps them apart between processes running at once.
        const fs::path candidate =
            base / ("logger-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
        // The result is false when the folder exists already, and the loop then tries another
        // name, so a folder is never shared. Other errors throw, which keeps the loop from running
        // forever.
        if (fs::create_directory(candidate)) {
            std::string generic = to_utf8(candidate);
            for (char& c : generic)
                if (c == '\\')
                    c = '/';
            path_ = generic;
            return;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Tests may leave folders without rights; give them back before removing.
    for (auto it = fs::recursive_directory_iterator(to_path(path_), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        // Rights are added when the walk meets a folder, before the increment steps into it, so
        // nested locked folders open up in turn. Links are skipped because changing their
        // permissions would reach the target, which may lie outside this folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    // Tests leave links here, which the standard library of mingw-w64 would follow.
    try {
        remove_tree(path_);
    } catch (const std::exception&) {
        // A temp folder left behind fails no test.
    }
}

std::string TempFolder::write(const std::string& relative, const std::string& content) const {
    const std::string target = *this / relative;
    fs::create_directories(to_path(target).parent_path());
    // Binary mode keeps line ends as given, so that tests can compare exact bytes.
    std::ofstream out(to_path(target), std::ios::binary);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write test file " + target);
    return target;
}

std::string TempFolder::mkdir(const std::string& relative) const {
    const std::string target = *this / relative;
    fs::create_directories(to_path(target));
    return target;
}

void set_modified_ago(const std::string& folder, std::chrono::seconds age) {
#ifdef _WIN32
    // The C runtime cannot set the times of a folder; the Windows API can, with backup semantics.
    const HANDLE handle = CreateFileW(to_path(folder).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open folder " + folder);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The time comes in two 32-bit halves; joining them lets the subtraction borrow across. An age
    // of 3 seconds takes off 30,000,000 units.
    ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
    time.QuadPart -= static_cast<ULONGLONG>(age.count()) * 10'000'000; // 100 ns units
    const FILETIME modified{time.LowPart, time.HighPart};
    // The null pointers leave the creation and access times alone. The handle is closed before the
    // result is checked, so that the throw does not leak it.
    const bool set = SetFileTime(handle, nullptr, nullptr, &modified) != 0;
    CloseHandle(handle);
    if (!set)
        throw std::runtime_error("cannot set the time of folder " + folder);
#else
    fs::last_write_time(to_path(folder), fs::file_time_type::clock::now() - age);
#endif
}

std::string at_root(std::string text, const TempFolder& root) {
    // With a root at /tmp/x, "{root}/a.log" becomes "/tmp/x/a.log"; 6 is the length of the
    // placeholder.
    for (std::size_t at; (at = text.find("{root}")) != std::string::npos;)
        text.replace(at, 6, root.path());
    return text;
}

std::vector<std::string> listed_job_logs(const std::string& print_logs) {
    std::vector<std::string> names = list_folder(print_logs).value();
    std::erase_if(names, [](const std::string& name) { return !is_job_log(name); });
    return names;
}

std::string read_file(const std::string& path) {
    std::ifstream in(to_path(path), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read test file " + path);
    std::ostringstream content;
    // An empty file sets the fail bit of `content`, as nothing was inserted. That is not checked,
    // so the result is simply an empty string.
    content << in.rdbuf();
    return content.str();
}

std::map<std::string, std::string> tree(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(to_path(folder))) {
        // Folders are left out, so an empty one leaves no trace in the result. A link to a file
        // counts as a file, with its target's content, while linked folders are not entered.
        if (!entry.is_regular_file())
            continue;
        std::string relative = to_utf8(entry.path().lexically_relative(to_path(folder)));
        std::replace(relative.begin(), relative.end(), '\\', '/');
        files[relative] = read_file(to_utf8(entry.path()));
    }
    return files;
}

void RecordingPanel::setPlainText(const std::string& text) {
    operations.push_back("set: " + text);
    // The whole text becomes one paragraph, even when it holds line breaks or is empty.
    paragraphs_.assign(1, text);
}

void RecordingPanel::append(const std::string& text) {
    // The operation is recorded even where the text cannot show it: append("") and then
    // append("a") leaves just "a", but two operations.
    operations.push_back("append: " + text);
    // Like a text browser: appending to an empty text fills its first paragraph.
    if (paragraphs_.empty() || (paragraphs_.size() == 1 && paragraphs_[0].empty()))
        paragraphs_.assign(1, text);
    else
        paragraphs_.push_back(text);
}

std::string RecordingPanel::text() const {
    std::string joined;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i)
        joined += (i == 0 ? "" : "\n") + paragraphs_[i];
    return joined;
}

void lay_out_elsewhere(const TempFolder& root) {
    root.write("elsewhere/keep.txt", "keep");
    root.write("elsewhere/sub/deep.txt", "deep");
}

void expect_elsewhere_untouched(const TempFolder& root) {
    // The contents must match those written by lay_out_elsewhere. A changed file fails the
    // expectation and the check goes on; a missing one makes read_file throw.
    EXPECT_EQ(read_file(root / "elsewhere/keep.txt"), "keep");
    EXPECT_EQ(read_file(root / "elsewhere/sub/deep.txt"), "deep");
}

} // namespace logger::testing
