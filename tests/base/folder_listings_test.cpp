#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "base/file_system.h"
#include "base/folder_listings.h"
#include "sources/log_discovery.h"
#include "support/test_support.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

// Where the listings say what they leave out: nothing, in these folders.
testing::RecordingPanel said;

namespace fs = std::filesystem;
using testing::RecordingPanel;
using testing::TempFolder;

// The reference of the lookups: the first entry of the folder, as listed now, that the rule
// matches.
std::optional<std::string> first_scanned(const std::string& folder, const LookupRule& rule,
                                         const std::string& wanted) {
    const std::vector<std::string> names = list_folder(folder).value();
    const auto it = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return matches(rule, name, wanted);
    });
    return it == names.end() ? std::nullopt : std::optional<std::string>(*it);
}

// Sets a folder's modification time an hour back, as for logs written long before the run.
void age(const std::string& folder) {
    testing::set_modified_ago(folder, std::chrono::hours(1));
}

class CachedLookups : public ::testing::Test {
  protected:
    CachedLookups() {
        for (const char* name : {"Demo board.log", "Demo board 02", "Demo", "Demo board 01",
                                 "Sensor A", "Coil_Board_v2", "x.pcbjc"})
            root.write("PrintLogs/" + std::string(name) + "/.keep", "");
        for (const char* name : {"Demo PrintSeq 2.log", "Demo board PrintSeq.log", "Demo.log",
                                 "Sensor PrintSeq", "Coil_Board PrintSeq.txt"})
            root.write("TE/" + std::string(name), "");
    }

    // Every lookup answered from the kept listings equals a plain scan of the folder as it is.
    void expect_same_answers() {
        const std::string print_logs = root / "PrintLogs";
        for (const char* job : {"Demo", "Demo board", "Sensor", "Coil_Board", "Coil", "PCB", "",
                                "pcbjc", "o", "board 0"}) {
            RecordingPanel panel;
            EXPECT_EQ(get_te_file(root / "TE", job, panel, listings),
                      first_scanned(root / "TE", te_file_rule, job))
                << job;
            const auto job_folder = first_scanned(print_logs, job_folder_rule, job);
            EXPECT_EQ(get_folder_log_path(print_logs, job, panel, listings),
                      job_folder ? std::optional(print_logs + "/" + *job_folder) : std::nullopt)
                << job;
        }
        std::vector<std::string> job_logs = list_folder(print_logs).value();
        std::erase_if(job_logs, [](const std::string& name) { return !is_job_log(name); });
        RecordingPanel panel;
        EXPECT_EQ(get_logs_list(print_logs, panel, listings), job_logs);
    }

    TempFolder root;
    FolderListings listings;
};

TEST_F(CachedLookups, AnswerAsAFreshListingDoes) {
    age(root / "PrintLogs");
    age(root / "TE");
    expect_same_answers();
}

TEST_F(CachedLookups, SeeEntriesAddedAndRemovedBetweenTwoLookups) {
    age(root / "PrintLogs");
    age(root / "TE");
    expect_same_answers();
    // New entries that match ahead of the old ones, wherever the file system lists them.
    root.write("TE/Demo PrintSeq 0.log", "");
    root.mkdir("PrintLogs/Demo 00");
    fs::remove_all(to_path(root / "PrintLogs/Demo board 01"));
    expect_same_answers();
    fs::remove(to_path(root / "TE/Demo PrintSeq 2.log"));
    expect_same_answers();
}

TEST_F(CachedLookups, AreKeptOnlyWhileTheFolderIsProvablyUnchanged) {
    age(root / "TE");
    const auto first = listings.list(root / "TE", said);
    EXPECT_EQ(listings.list(root / "TE", said), first) << "an old, unchanged folder is not read again";

    root.write("TE/new PrintSeq", "");
    const auto after_change = listings.list(root / "TE", said);
    EXPECT_NE(after_change, first);
    // Changed a moment ago: a change in the same tick of its clock could go unseen, so the
    // folder is read again every time.
    EXPECT_NE(listings.list(root / "TE", said), after_change);

    fs::remove_all(to_path(root / "TE"));
    EXPECT_EQ(listings.list(root / "TE", said), nullptr);
}

TEST_F(CachedLookups, AMissingFolderGivesTheSameMessagesEveryTime) {
    for (int i = 0; i < 2; ++i) {
        RecordingPanel panel;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(get_te_file(root / "gone", "Demo", panel, listings), std::nullopt);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "Directory " + root / "gone" + " not found.\n");
        EXPECT_EQ(get_folder_log_path(root / "gone", "Demo", panel, listings), std::nullopt);
        EXPECT_EQ(get_logs_list(root / "gone", panel, listings), std::nullopt);
        EXPECT_EQ(panel.operations,
                  (std::vector<std::string>{"append: no such folder",
                                            "append: No such folder: " + root / "gone"}));
    }
}

} // namespace
} // namespace logger
