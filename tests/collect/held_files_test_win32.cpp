// Input files that another program holds open while a run reads them: Windows lets a program
// refuse others, which other platforms do not.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/file_system.h"
#include "base/folder_removal_win32.h"
#include "base/kept_texts.h"
#include "collect/collection_run.h"
#include "support/case_name.h"
#include "support/folders_under.h"
#include "support/job_fixture.h"
#include "support/test_support.h"
#include "support/zip_fixture.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

using testing::at_root;
using testing::folders_under;
using testing::Job;
using testing::read_file;
using testing::RecordingPanel;
using testing::TempFolder;

enum class Held { job_log, time_estimation_log, job_archive };

struct HoldCase {
    const char* name;
    Held file;
    // How the other program holds it.
    DWORD access;
    DWORD share;
    // The run's failure starts with this, the system's reason following; empty: it completes.
    std::string failure = {};
    // A completed run: Alpha's "Recipe", and panel operations that come in this order.
    std::string recipe = {};
    std::vector<std::string> operations = {};
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

std::string held_path(Held file) {
    switch (file) {
    case Held::job_log:
        return "PrintLogs/Alpha.log";
    case Held::time_estimation_log:
        return "TimeEstimationLogs/Alpha PrintSeq.log";
    case Held::job_archive:
        break;
    }
    return "PrintLogs/Alpha/Alpha.pcbjc";
}

// Whether `part` occurs in `whole` in order, not necessarily next to each other.
bool in_order(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
    auto at = whole.begin();
    for (const std::string& item : part) {
        at = std::find(at, whole.end(), item);
        if (at == whole.end())
            return false;
        ++at;
    }
    return true;
}

class HeldByAnotherProgram : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HeldByAnotherProgram, IsReadWhenSharedAndOtherwiseHandledAsAccessDenied) {
    const HoldCase& c = GetParam();
    TempFolder root;
    testing::write_job(root, Job{.name = "Alpha", .recipe = ""});
    testing::write_zip(root / "PrintLogs/Alpha/Alpha.pcbjc",
                       {{"pcbj.info", R"({"Recipe": "Fine pitch"})"}});
    root.write("TimeEstimationLogs/Alpha PrintSeq.log",
               "2023-05-04 10:00:00 start\r\n2023-05-04 10:45:00 done\r\n");

    const HANDLE held = CreateFileW(to_path(root / held_path(c.file)).c_str(), c.access, c.share,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
    RecordList log;
    RecordingPanel panel;
    std::optional<std::string> failure;
    try {
        logic(folders_under(root), log, panel);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    CloseHandle(held);

    if (!c.failure.empty()) {
        ASSERT_TRUE(failure) << "the run completed";
        const std::string start = at_root(c.failure, root);
        EXPECT_EQ(failure->substr(0, start.size()), start) << *failure;
        EXPECT_GT(failure->size(), start.size()) << "no reason";
        return;
    }
    ASSERT_FALSE(failure) << *failure;
    EXPECT_TRUE(in_order(panel.operations, c.operations))
        << ::testing::PrintToString(panel.operations);
    EXPECT_EQ(read_file(root / "output/statistics.csv"),
              testing::statistics_header() + "\r\n" +
                  testing::statistics_row({{"File Name", "Alpha"},
                                           {"Recipe", c.recipe},
                                           {"VandrelPC", "PC-1"},
                                           {"Initial Time Estimation", "0:45:00"},
                                           {"StartTime", "2023-05-04__10-00-00"},
                                           {"End Time", "2023-05-04__11-00-00"},
                                           {"Conductor Slices", "150"},
                                           {"Total Slices", "200"},
                                           {"Percentage", "75.0"},
                                           {"Time spent", "1:00:00"}}) +
                  "\r\n" + testing::statistics_row({{"Time spent", "1:00:00"}}) + "\r\n");
}

// A writer as a printer's program opens its files: it writes, may rename or remove the file when
// done, and lets others read meanwhile.
constexpr DWORD writer_access = GENERIC_WRITE | DELETE;
constexpr DWORD writer_share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

INSTANTIATE_TEST_SUITE_P(
    Handles, HeldByAnotherProgram,
    ::testing::Values(
        HoldCase{.name = "JobLogBeingWritten",
                 .file = Held::job_log,
                 .access = writer_access,
                 .share = writer_share,
                 .recipe = "Fine pitch"},
        HoldCase{.name = "TimeEstimationLogBeingWritten",
                 .file = Held::time_estimation_log,
                 .access = writer_access,
                 .share = writer_share,
                 .recipe = "Fine pitch"},
        HoldCase{.name = "JobArchiveBeingWritten",
                 .file = Held::job_archive,
                 .access = writer_access,
                 .share = writer_share,
                 .recipe = "Fine pitch"},
        // Nobody else may even read it: the job is kept without its recipe, and the run goes on.
        HoldCase{.name = "JobArchiveNotShared",
                 .file = Held::job_archive,
                 .access = GENERIC_READ,
                 .share = 0,
                 .recipe = "no pcbjc file",
                 .operations = {"set: No permision to open the log files", "set: no pcbjc file",
                                "append: you run 1 print jobs"}},
        // The job log and the time-estimation log cannot be read: the run ends, as it does for
        // access denied.
        HoldCase{.name = "JobLogNotShared",
                 .file = Held::job_log,
                 .access = GENERIC_READ,
                 .share = 0,
                 .failure = "cannot read '{root}/PrintLogs/Alpha.log': "},
        HoldCase{.name = "TimeEstimationLogNotShared",
                 .file = Held::time_estimation_log,
                 .access = GENERIC_READ,
                 .share = 0,
                 .failure = "job log '{root}/PrintLogs/Alpha.log': cannot read "
                            "'{root}/TimeEstimationLogs/Alpha PrintSeq.log': "}),
    testing::CaseName());

// Every file under a folder with its content, by path relative to it; what a removal moved
// aside into a hidden folder (see held_aside) left out.
std::map<std::string, std::string> files_under(const std::string& folder) {
    std::map<std::string, std::string> files;
    const std::filesystem::path base = to_path(folder);
    for (auto at = std::filesystem::recursive_directory_iterator(base);
         at != std::filesystem::recursive_directory_iterator(); ++at) {
        if (at->path().filename().wstring().starts_with(removal_folder_prefix)) {
            at.disable_recursion_pending();
        } else if (at->is_regular_file()) {
            std::string relative = to_utf8(at->path().lexically_relative(base));
            std::replace(relative.begin(), relative.end(), '\\', '/');
            files[relative] = read_file(to_utf8(at->path()));
        }
    }
    return files;
}

std::vector<std::string> names_of(const std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file.first);
    return names;
}

// Whether the output folder holds a hidden folder of entries that a removal moved aside.
bool held_aside(const std::string& output) {
    for (const auto& entry : std::filesystem::directory_iterator(to_path(output)))
        if (entry.path().filename().wstring().starts_with(removal_folder_prefix))
            return true;
    return false;
}

// A file held open as a spreadsheet program holds a workbook it shows: it reads and writes the
// file and lets others only read it. Let go when this goes, or on release.
class Hold {
  public:
    explicit Hold(const std::string& path)
        : handle_(CreateFileW(to_path(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~Hold() {
        if (releaser_.joinable())
            releaser_.join();
        release();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void release() {
        if (held())
            CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
    }
    // Lets go half a second from now, on a thread of its own, as a virus scanner does.
    void release_soon() {
        releaser_ = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            release();
        });
    }

  private:
    HANDLE handle_;
    std::thread releaser_;
};

// The failure that ends a run over the root's folders; empty when it completes.
std::string run_failure(const TempFolder& root) {
    RecordList log;
    RecordingPanel panel;
    try {
        logic(folders_under(root), log, panel);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// The output of a first run over one job, for a second run to replace.
void lay_out_first_run(const TempFolder& root) {
    testing::write_job(root, Job{.name = "Alpha"});
    RecordList log;
    RecordingPanel panel;
    logic(folders_under(root), log, panel);
}

struct OutputHoldCase {
    const char* name;
    std::string file; // under the output folder
    friend void PrintTo(const OutputHoldCase& c, std::ostream* os) { *os << c.name; }
};

class HeldInTheOutputFolder : public ::testing::TestWithParam<OutputHoldCase> {};

TEST_P(HeldInTheOutputFolder, EndsTheRunBeforeAnythingIsRemoved) {
    TempFolder root;
    lay_out_first_run(root);
    const std::map<std::string, std::string> before = files_under(root / "output");
    ASSERT_TRUE(before.contains(GetParam().file)) << ::testing::PrintToString(before);
    const std::string held_file = root / "output/" + GetParam().file;
    Hold hold(held_file);
    ASSERT_TRUE(hold.held()) << GetLastError();
    const std::string failure = run_failure(root);
    hold.release();
    EXPECT_EQ(failure, "cannot write '" + held_file + "': " + kept_texts::file_already_open);
    // Every file of the previous output as it was (its name alone on a difference: the workbook
    // is binary).
    const std::map<std::string, std::string> after = files_under(root / "output");
    for (const auto& [name, content] : before)
        EXPECT_TRUE(after.contains(name) && after.at(name) == content) << name;
    EXPECT_EQ(after.size(), before.size());
}

INSTANTIATE_TEST_SUITE_P(
    Files, HeldInTheOutputFolder,
    ::testing::Values(OutputHoldCase{"TheWorkbook", "statistics.xlsx"},
                      OutputHoldCase{"TheStatisticsFile", "statistics.csv"},
                      OutputHoldCase{"ARecipeFile", "recipes/Fine pitch/Fine pitch/layers.ini"}),
    testing::CaseName());

struct SharedHoldCase {
    const char* name;
    DWORD access;
    DWORD share;
    friend void PrintTo(const SharedHoldCase& c, std::ostream* os) { *os << c.name; }
};

class HeldWithDeleteSharing : public ::testing::TestWithParam<SharedHoldCase> {};

// A scanner, indexer or sync client that lets others delete the file it holds: the run replaces
// the whole output, although the system keeps the held file's name until it lets go (Wine, and
// Windows file systems without POSIX deletion); a later run takes away what the hold kept.
TEST_P(HeldWithDeleteSharing, GivesAWholeNewOutput) {
    const SharedHoldCase& c = GetParam();
    TempFolder root;
    testing::write_job(root, Job{.name = "Alpha", .recipe = "Standard"});
    testing::write_job(root, Job{.name = "Beta", .recipe = "Low temp"});
    ASSERT_EQ(run_failure(root), "");
    const std::map<std::string, std::string> first = files_under(root / "output");
    const std::string held_file = root / "output/recipes/Low temp/Low temp/layers.ini";
    const HANDLE held = CreateFileW(to_path(held_file).c_str(), c.access, c.share, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
    const std::string failure = run_failure(root);
    const std::map<std::string, std::string> second = files_under(root / "output");
    const bool aside = held_aside(root / "output");
    CloseHandle(held);

    EXPECT_EQ(failure, "");
    // The new output has every file, the statistics file as a fresh run writes it.
    EXPECT_EQ(names_of(second), names_of(first));
    EXPECT_EQ(second.at("statistics.csv"), first.at("statistics.csv"));
    EXPECT_TRUE(aside) << "the held file was not moved out of the way";
    ASSERT_EQ(run_failure(root), "");
    EXPECT_EQ(names_of(files_under(root / "output")), names_of(first));
    EXPECT_FALSE(held_aside(root / "output"));
}

INSTANTIATE_TEST_SUITE_P(
    Holds, HeldWithDeleteSharing,
    ::testing::Values(
        // A virus scanner or search indexer reads the file and lets others do anything.
        SharedHoldCase{"ByAScanner", GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
        // A program that writes the file and lets others write and delete it, but not read it:
        // removal never asks to read.
        SharedHoldCase{"ByAWriterThatRefusesReaders", GENERIC_WRITE,
                       FILE_SHARE_WRITE | FILE_SHARE_DELETE}),
    testing::CaseName());

// A virus scanner opens a file for a moment; the run waits it out and replaces the output.
TEST(HeldInTheOutputFolder, ForHalfASecondIsWaitedOut) {
    TempFolder root;
    lay_out_first_run(root);
    root.write("output/statistics.csv", "the previous run's");
    Hold scanner(root / "output/statistics.csv");
    ASSERT_TRUE(scanner.held()) << GetLastError();
    scanner.release_soon();
    EXPECT_EQ(run_failure(root), "");
    EXPECT_EQ(read_file(root / "output/statistics.csv").substr(0, 9), "File Name");
}

// A statistics file or workbook, written whole beside its place, replaces the previous one while
// a scanner looks at that one for a moment.
TEST(ReplacingAFile, WaitsOutABriefHoldOnTheFileItReplaces) {
    TempFolder root;
    const std::string written = root.write("statistics.csv.tmp", "new");
    const std::string target = root.write("statistics.csv", "old");
    Hold scanner(target);
    ASSERT_TRUE(scanner.held()) << GetLastError();
    scanner.release_soon();
    const std::error_code ec = replace_file(written, target);
    EXPECT_FALSE(ec) << ec.message();
    EXPECT_EQ(read_file(target), "new");
}

TEST(ReplacingAFile, GivesTheSystemsErrorWhenTheHoldLasts) {
    TempFolder root;
    const std::string written = root.write("statistics.csv.tmp", "new");
    const std::string target = root.write("statistics.csv", "old");
    Hold spreadsheet(target);
    ASSERT_TRUE(spreadsheet.held()) << GetLastError();
    const std::error_code ec = replace_file(written, target);
    spreadsheet.release();
    EXPECT_TRUE(ec);
    EXPECT_EQ(read_file(target), "old");
    EXPECT_EQ(read_file(written), "new");
}

} // namespace
} // namespace logger
