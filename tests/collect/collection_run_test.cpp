#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "collect/collection_run.h"
#include "sources/file_system.h"
#include "support/job_fixture.h"
#include "support/test_support.h"
#include "support/zip_fixture.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace logger {
namespace {

namespace fs = std::filesystem;
using testing::Job;
using testing::read_file;
using testing::RecordingPanel;
using testing::TempFolder;

// Every "{root}" in text replaced by the root folder's path.
std::string at_root(std::string text, const TempFolder& root) {
    for (std::size_t at; (at = text.find("{root}")) != std::string::npos;)
        text.replace(at, 6, root.path());
    return text;
}

RunFolders folders_under(const TempFolder& root, const std::string& output = "output") {
    return {root / "PrintLogs", root / "TimeEstimationLogs", root / output};
}

// Every file below a folder, by relative path with "/" between names, with its content.
std::map<std::string, std::string> tree(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(to_path(folder))) {
        if (!entry.is_regular_file())
            continue;
        std::string relative = to_utf8(entry.path().lexically_relative(to_path(folder)));
        std::replace(relative.begin(), relative.end(), '\\', '/');
        files[relative] = read_file(to_utf8(entry.path()));
    }
    return files;
}

// The run keeps folder listings while a folder is provably unchanged, and lists anew while its
// time is too fresh to trust. Both ways must write the same bytes.
TEST(CollectionRun, KeptListingsWriteTheSameFilesAsFreshOnes) {
    TempFolder root;
    // Job names that occur within one another, so that which entry comes first matters.
    for (const Job& job :
         {Job{.name = "Demo board 02", .recipe = "Standard"},
          Job{.name = "Demo board 01", .end = "2023-05-04__12-00-00"},
          Job{.name = "Demo", .recipe = "Fine"}, Job{.name = "Sensor", .recipe = ""}})
        testing::write_job(root, job);
    root.write("TE/Demo board PrintSeq.log", "2023-05-04 10:00:00\n2023-05-04 10:30:00\n");
    root.write("TE/Demo PrintSeq.log", "2023-05-04 10:00:00\n2023-05-04 11:30:00\n");
    root.write("TE/Sensor PrintSeq.log", "2023-05-04 10:00:00\n2023-05-04 10:00:05\n");

    const auto collect = [&](const std::string& output) {
        RecordList log;
        RecordingPanel panel;
        logic({root / "PrintLogs", root / "TE", output}, log, panel);
        return std::make_pair(panel.operations, tree(output));
    };
    for (const char* folder : {"PrintLogs", "TE"})
        testing::set_modified_ago(root / folder, std::chrono::hours(1));
    const auto kept = collect(root / "kept");
    for (const char* folder : {"PrintLogs", "TE"})
        testing::set_modified_ago(root / folder, std::chrono::seconds(0));
    const auto fresh = collect(root / "fresh");

    EXPECT_EQ(kept, fresh);
    EXPECT_EQ(kept.second.count("statistics.csv"), 1u);
    // Which recipes go out depends on the listing order; some always do.
    EXPECT_GT(kept.second.size(), 1u);
}

// --- failures that end the run -----------------------------------------------------------------

struct EndingCase {
    const char* name;
    void (*arrange)(const TempFolder&); // the job "Größe" is laid out already
    const char* output;                 // the output folder, under the root
    const char* message;                // the run's failure; "{root}" is the root folder
    friend void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }
};

void replace_by_folder(const TempFolder& root, const std::string& relative) {
    fs::remove(to_path(root / relative));
    root.mkdir(relative);
}

class RunEndsOnAFile : public ::testing::TestWithParam<EndingCase> {};

// The message names the file by the text the system works with, on every platform: not the
// platform's own form of the path, nor its form of the message.
TEST_P(RunEndsOnAFile, NamingItByItsUtf8PathInTheOneShape) {
    const EndingCase& c = GetParam();
    TempFolder root;
    testing::write_job(root, Job{.name = "Größe", .recipe = ""});
    root.mkdir("TimeEstimationLogs");
    c.arrange(root);
    RecordList log;
    RecordingPanel panel;
    try {
        logic(folders_under(root, c.output), log, panel);
        FAIL() << "the run completed";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), at_root(c.message, root));
    }
}

INSTANTIATE_TEST_SUITE_P(
    NonAsciiNames, RunEndsOnAFile,
    ::testing::Values(
        EndingCase{"JobLogIsAFolder",
                   [](const TempFolder& root) { replace_by_folder(root, "PrintLogs/Größe.log"); },
                   "output", "cannot read '{root}/PrintLogs/Größe.log': Is a directory"},
        EndingCase{
            "TimeEstimationLogIsAFolder",
            [](const TempFolder& root) { root.mkdir("TimeEstimationLogs/Größe PrintSeq.log"); },
            "output",
            "job log '{root}/PrintLogs/Größe.log': cannot read "
            "'{root}/TimeEstimationLogs/Größe PrintSeq.log': Is a directory"},
        EndingCase{"JobArchiveIsNoArchive",
                   [](const TempFolder& root) {
                       root.write("PrintLogs/Größe/Größe.pcbjc", "Recipe: Fine pitch\r\n");
                   },
                   "output",
                   "job log '{root}/PrintLogs/Größe.log': cannot read "
                   "'{root}/PrintLogs/Größe/Größe.pcbjc': not a zip archive"},
        EndingCase{"OutputFolderWithoutParent", [](const TempFolder&) {}, "fehlt/Größe",
                   "cannot create the output folder '{root}/fehlt/Größe': No such file or "
                   "directory"}),
    [](const auto& info) { return std::string(info.param.name); });

#ifdef _WIN32
// --- files that another program holds open ------------------------------------------------------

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
    [](const auto& info) { return std::string(info.param.name); });
#endif

} // namespace
} // namespace logger
