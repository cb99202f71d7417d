#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "collect/collection_run.h"
#include "sources/file_system.h"
#include "support/job_fixture.h"
#include "support/test_support.h"

namespace logger {
namespace {

namespace fs = std::filesystem;
using testing::Job;
using testing::read_file;
using testing::RecordingPanel;
using testing::TempFolder;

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

// A job log of megabytes without a line break (a log that a crash left unfinished): the run ends
// on its malformed line with a message of a few hundred characters, not megabytes.
TEST(CollectionRun, AHugeMalformedLineEndsTheRunWithAShortMessage) {
    TempFolder root;
    testing::write_job(root, Job{.name = "Sensor"});
    root.mkdir("TE");
    root.write("PrintLogs/Sensor.log", "VandrelPC:\tPC-1\r\n" + std::string(8 << 20, 'x'));
    RecordList log;
    RecordingPanel panel;
    try {
        logic({root / "PrintLogs", root / "TE", root / "out"}, log, panel);
        FAIL() << "no failure";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        ASSERT_LT(message.size(), 1000u);
        EXPECT_EQ(message, "job log '" + root / "PrintLogs/Sensor.log" + "': malformed line 2: '" +
                               std::string(200, 'x') + "\xE2\x80\xA6'");
    }
}

} // namespace
} // namespace logger
