// Faults during a collection run: files that change under the run, output folders that cannot be
// emptied or created, a disk that fills up, and links in the recipe folders. Each run either
// goes on as it should or ends with a clear error, and statistics.csv is complete whenever the
// run says it completed; after a failure it is the previous file or absent, never cut short.

#ifndef _WIN32

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "base/file_system.h"
#include "collect/collection_run.h"
#include "domain/job_record.h"
#include "support/case_name.h"
#include "support/job_fixture.h"
#include "support/listing_hook.h"
#include "support/run_program.h"
#include "support/test_support.h"
#include "support/zip_fixture.h"

namespace fs = std::filesystem;

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

using testing::at_root;
using testing::Job;
using testing::read_file;
using testing::RecordingPanel;
using testing::statistics_header;
using testing::statistics_row;
using testing::TempFolder;
using testing::text_lines;
using testing::write_job;

const std::string previous_statistics = "the previous run's statistics\r\n";

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(to_path(path), ec));
}

// The totals row of a run whose jobs took `total`.
std::string totals_row(const std::string& total) {
    return statistics_row({{"Time spent", total}});
}

// ---------------------------------------------------------------------------------------------
// Files that change between the listing and the read. The run is driven in process, and the
// change is made right after the run has listed the folder that names the file, or right before
// it opens the file: either way the run has the name in hand from the listing.

enum class Target { job_log, time_estimation_log, job_archive };
enum class Change { removed, emptied, replaced_by_folder };

struct ChangeCase {
    const char* name;
    Target target;
    Change change;
    // The run ends with this message. Empty: the run completes.
    std::string error = {};
    // A completed run: the panel operations Bravo's job brings, in order, and Bravo's "Recipe"
    // in the statistics file, or no value when the job is dropped.
    std::vector<std::string> bravo_operations = {};
    std::optional<std::string> bravo_recipe = std::nullopt;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

// Alpha: job log, job folder with a "Recipe" sub-folder, time-estimation log.
// Bravo: job log, job folder with a job archive naming "Fine pitch", time-estimation log.
void lay_out_two_jobs(const TempFolder& root) {
    write_job(root, Job{.name = "Alpha", .recipe = "Standard"});
    write_job(root, Job{.name = "Bravo", .recipe = ""});
    testing::write_zip(root / "PrintLogs/Bravo/Bravo.pcbjc",
                       {{"pcbj.info", R"({"Recipe": "Fine pitch"})"}});
    for (const char* job : {"Alpha", "Bravo"})
        root.write(std::string("TimeEstimationLogs/") + job + " PrintSeq.log",
                   "2023-05-04 10:00:00 start\r\n2023-05-04 10:45:00 done\r\n");
    root.write("output/statistics.csv", previous_statistics);
}

std::string kept_row(const std::string& job, const std::string& recipe) {
    return statistics_row({{"File Name", job},
                           {"Recipe", recipe},
                           {"VandrelPC", "PC-1"},
                           {"Initial Time Estimation", "0:45:00"},
                           {"StartTime", "2023-05-04__10-00-00"},
                           {"End Time", "2023-05-04__11-00-00"},
                           {"Conductor Slices", "150"},
                           {"Total Slices", "200"},
                           {"Percentage", "75.0"},
                           {"Time spent", "1:00:00"}});
}

void make_change(Change change, const std::string& path) {
    switch (change) {
    case Change::removed:
        fs::remove(path);
        break;
    case Change::emptied:
        fs::resize_file(path, 0);
        break;
    case Change::replaced_by_folder:
        fs::remove(path);
        fs::create_directory(path);
        break;
    }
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

class FileChangedUnderTheRun : public ::testing::TestWithParam<ChangeCase> {
  protected:
    void TearDown() override { testing::clear_listing_hook(); }
};

TEST_P(FileChangedUnderTheRun, GoesOnOrEndsClearlyAndNeverLeavesAHalfFile) {
    const ChangeCase& c = GetParam();
    TempFolder root;
    lay_out_two_jobs(root);

    // The jobs in the order the run takes them.
    const std::vector<std::string> job_logs = testing::listed_job_logs(root / "PrintLogs");
    ASSERT_NE(std::find(job_logs.begin(), job_logs.end(), "Bravo.log"), job_logs.end());

    switch (c.target) {
    case Target::job_log:
        // The print-log folder is listed once, at the start of the run.
        testing::after_listing(root / "PrintLogs", 1,
                               [&] { make_change(c.change, root / "PrintLogs/Bravo.log"); });
        break;
    case Target::time_estimation_log: {
        // Every job lists the folder, on whichever reading thread reads it: the moment is named
        // by Bravo's log, which the run opens right after a listing that found it.
        const std::string log = root / "TimeEstimationLogs/Bravo PrintSeq.log";
        testing::before_opening(log, [&c, log] { make_change(c.change, log); });
        break;
    }
    case Target::job_archive:
        // Listed once, by the recipe lookup, right before the archive is opened.
        testing::after_listing(root / "PrintLogs/Bravo", 1, [&] {
            make_change(c.change, root / "PrintLogs/Bravo/Bravo.pcbjc");
        });
        break;
    }

    RecordingPanel panel;
    RecordList log;
    const RunFolders folders{root / "PrintLogs", root / "TimeEstimationLogs", root / "output"};
    std::optional<std::string> failure;
    try {
        logic(folders, log, panel);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    ASSERT_EQ(testing::listing_hook_state(), "ran");
    EXPECT_FALSE(exists(root / "output/statistics.csv.tmp"));

    if (!c.error.empty()) {
        ASSERT_TRUE(failure) << "the run completed";
        EXPECT_EQ(*failure, at_root(c.error, root));
        // Nothing of the output stage ran: the previous run's output stands as it was.
        EXPECT_EQ(read_file(root / "output/statistics.csv"), previous_statistics);
        EXPECT_EQ(list_folder(root / "output").value(), std::vector<std::string>{"statistics.csv"});
        EXPECT_TRUE(
            std::none_of(panel.operations.begin(), panel.operations.end(),
                         [](const std::string& op) { return op.starts_with("append: you run"); }));
        return;
    }

    ASSERT_FALSE(failure) << *failure;
    EXPECT_TRUE(in_order(panel.operations, c.bravo_operations))
        << ::testing::PrintToString(panel.operations);
    std::string expected = statistics_header() + "\r\n";
    int kept = 0;
    for (const std::string& job_log : job_logs) {
        if (job_log == "Alpha.log") {
            expected += kept_row("Alpha", "Standard") + "\r\n";
            ++kept;
        } else if (c.bravo_recipe) {
            expected += kept_row("Bravo", *c.bravo_recipe) + "\r\n";
            ++kept;
        }
    }
    const std::string total = kept == 2 ? "2:00:00" : "1:00:00";
    expected += totals_row(total) + "\r\n";
    EXPECT_EQ(read_file(root / "output/statistics.csv"), expected);
    EXPECT_EQ(panel.text(), total + "\nyou run " + std::to_string(kept) +
                                " print jobs\nthe logs are collected correctly\nyou can find them "
                                "in:\nc://output");
    EXPECT_EQ(read_file(root / "output/recipes/Standard/Standard/layers.ini"), "[layers]\n");
}

INSTANTIATE_TEST_SUITE_P(
    ListingThenRead, FileChangedUnderTheRun,
    ::testing::Values(
        // A job log gone: its message, then the job has no lines and is dropped for them.
        ChangeCase{.name = "JobLogRemoved",
                   .target = Target::job_log,
                   .change = Change::removed,
                   .bravo_operations = {"append: no such folderBravo.log",
                                        "append: Start time or end time does not exist for "
                                        "project: Bravo"}},
        ChangeCase{.name = "JobLogEmptied",
                   .target = Target::job_log,
                   .change = Change::emptied,
                   .bravo_operations = {"append: Start time or end time does not exist for "
                                        "project: Bravo"}},
        ChangeCase{.name = "JobLogReplacedByAFolder",
                   .target = Target::job_log,
                   .change = Change::replaced_by_folder,
                   .error = "cannot read '{root}/PrintLogs/Bravo.log': Is a directory"},
        // The time-estimation log was listed, so the run relies on reading it.
        ChangeCase{.name = "TimeEstimationLogRemoved",
                   .target = Target::time_estimation_log,
                   .change = Change::removed,
                   .error = "job log '{root}/PrintLogs/Bravo.log': The "
                            "'{root}/TimeEstimationLogs/Bravo PrintSeq.log' (No such file or "
                            "directory) file or folder does not exist"},
        ChangeCase{.name = "TimeEstimationLogEmptied",
                   .target = Target::time_estimation_log,
                   .change = Change::emptied,
                   .error = "job log '{root}/PrintLogs/Bravo.log': File is empty or has "
                            "fewer than 2 lines"},
        ChangeCase{.name = "TimeEstimationLogReplacedByAFolder",
                   .target = Target::time_estimation_log,
                   .change = Change::replaced_by_folder,
                   .error = "job log '{root}/PrintLogs/Bravo.log': cannot read "
                            "'{root}/TimeEstimationLogs/Bravo PrintSeq.log': Is a directory"},
        // A job archive gone is no recipe; a folder in its place is one that cannot be read.
        ChangeCase{.name = "JobArchiveRemoved",
                   .target = Target::job_archive,
                   .change = Change::removed,
                   .bravo_operations = {"set: no pcbjc file"},
                   .bravo_recipe = "no pcbjc file"},
        ChangeCase{.name = "JobArchiveEmptied",
                   .target = Target::job_archive,
                   .change = Change::emptied,
                   .error = "job log '{root}/PrintLogs/Bravo.log': cannot read "
                            "'{root}/PrintLogs/Bravo/Bravo.pcbjc': not a zip archive"},
        ChangeCase{
            .name = "JobArchiveReplacedByAFolder",
            .target = Target::job_archive,
            .change = Change::replaced_by_folder,
            .bravo_operations = {"set: No permision to open the log files", "set: no pcbjc file"},
            .bravo_recipe = "no pcbjc file"}),
    testing::CaseName());

// ---------------------------------------------------------------------------------------------
// collect_logs on a disk that refuses: output folders that cannot be emptied or created, a file
// size limit that makes writes fail as on a full disk, and links in the recipe folders. Every
// run is bounded in time, so a copy that ran away would fail the test instead of hanging it.

enum class How { plainly, unprivileged, on_a_full_disk };
enum class Statistics { complete, previous, absent, previous_or_absent };

// The user the unprivileged runs take.
constexpr int nobody = 65534;

struct DiskCase {
    const char* name;
    How how;
    // Lays out the fault; the job Alpha is there already.
    std::function<void(const TempFolder&)> arrange;
    // Empty: the run completes. Otherwise its one line on standard error is "error: " + this.
    std::string error = {};
    Statistics statistics;
    // --output, under the root.
    const char* output = "output";
    // What else must hold afterwards.
    std::function<void(const TempFolder&)> check = nullptr;
    // On a full disk: the blocks of 512 bytes that a file may have (the statistics workbook of
    // the job Alpha takes about 20).
    int file_blocks = 64;
    friend void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.name; }
};

void give_to_nobody(const std::string& path) {
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0) << path;
}

// The job log of Alpha with one more line, whose value is `size` bytes long.
void add_long_line(const TempFolder& root, std::size_t size) {
    const std::string log = read_file(root / "PrintLogs/Alpha.log");
    root.write("PrintLogs/Alpha.log", log + "Finish Status:\t" + std::string(size, 'x') + "\r\n");
}

void symlink(const std::string& target, const std::string& link) {
    fs::create_symlink(target, to_path(link));
}

// The recipe's copy holds a link with the same target, not what it points at.
void expect_copied_as_link(const TempFolder& root, const std::string& relative,
                           const std::string& target) {
    const fs::path copy = to_path(root / ("output/recipes/Fine pitch/" + relative));
    ASSERT_TRUE(fs::is_symlink(copy)) << copy;
    EXPECT_EQ(fs::read_symlink(copy).string(), at_root(target, root));
}

const std::string recipe = "PrintLogs/Alpha/Recipe/Fine pitch/";

bool have_setpriv() {
    return ::access("/usr/bin/setpriv", X_OK) == 0 || ::access("/bin/setpriv", X_OK) == 0;
}

testing::ProgramResult run(const DiskCase& c, const TempFolder& root) {
    std::vector<std::string> command = {"-k", "10", "300"};
    if (c.how == How::unprivileged)
        command.insert(command.end(),
                       {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"});
    if (c.how == How::on_a_full_disk)
        // Writes beyond the blocks fail with EFBIG instead of killing the program, as on a disk
        // that has filled up.
        command.insert(command.end(), {"/bin/sh", "-c",
                                       "ulimit -f " + std::to_string(c.file_blocks) +
                                           " && trap '' XFSZ && exec \"$@\"",
                                       "sh"});
    command.insert(command.end(), {COLLECT_LOGS_BINARY, "--print-logs", root / "PrintLogs",
                                   "--time-estimation-logs", root / "TimeEstimationLogs",
                                   "--output", root / c.output});
    return testing::run_program("timeout", command);
}

class CollectLogsOnAFaultyDisk : public ::testing::TestWithParam<DiskCase> {};

TEST_P(CollectLogsOnAFaultyDisk, CompletesOrEndsClearlyAndNeverClaimsAMissingFile) {
    const DiskCase& c = GetParam();
    if (c.how == How::unprivileged && (::geteuid() != 0 || !have_setpriv()))
        GTEST_SKIP() << "needs root and setpriv to run collect_logs as another user";

    TempFolder root;
    write_job(root, Job{.name = "Alpha"});
    root.mkdir("TimeEstimationLogs");
    c.arrange(root);

    const testing::ProgramResult result = run(c, root);
    const std::string statistics = root / c.output + "/statistics.csv";
    const std::vector<std::string> out = text_lines(result.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), "collecting logs . . . ");
    const bool claims_success =
        std::find(out.begin(), out.end(), "the logs are collected correctly") != out.end();

    if (c.error.empty()) {
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(claims_success);
    } else {
        ASSERT_EQ(result.status, 1) << result.out << result.err;
        EXPECT_EQ(result.err, at_root("error: " + c.error + "\n", root));
        EXPECT_FALSE(claims_success) << result.out;
    }

    EXPECT_FALSE(exists(statistics + ".tmp"));
    const std::string complete = statistics_header() + "\r\n" +
                                 testing::job_row(Job{.name = "Alpha"}, "Alpha", "1:00:00") +
                                 "\r\n" + totals_row("1:00:00") + "\r\n";
    switch (c.statistics) {
    case Statistics::complete:
        EXPECT_EQ(read_file(statistics), complete);
        break;
    case Statistics::previous:
        EXPECT_EQ(read_file(statistics), previous_statistics);
        break;
    case Statistics::absent:
        EXPECT_FALSE(exists(statistics));
        break;
    case Statistics::previous_or_absent:
        if (exists(statistics)) {
            EXPECT_EQ(read_file(statistics), previous_statistics);
        }
        break;
    }
    if (c.check)
        c.check(root);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CollectLogsOnAFaultyDisk,
    ::testing::Values(
        // Output folders that cannot be emptied or created.
        DiskCase{
            .name = "OutputIsAFile",
            .how = How::plainly,
            .arrange = [](const TempFolder& root) { root.write("output", "a file\n"); },
            .error = "cannot empty the output folder '{root}/output': Not a directory",
            .statistics = Statistics::absent,
            .check =
                [](const TempFolder& root) { EXPECT_EQ(read_file(root / "output"), "a file\n"); }},
        DiskCase{.name = "OutputIsALinkToAFolder",
                 .how = How::plainly,
                 .arrange =
                     [](const TempFolder& root) {
                         root.write("elsewhere/statistics.csv", previous_statistics);
                         symlink(root / "elsewhere", root / "output");
                     },
                 .error = "cannot empty the output folder '{root}/output': Not a directory",
                 .statistics = Statistics::previous,
                 .check =
                     [](const TempFolder& root) {
                         EXPECT_TRUE(fs::is_symlink(to_path(root / "output")));
                     }},
        DiskCase{.name = "OutputIsALinkToAFolderNamedWithAClosingSlash",
                 .how = How::plainly,
                 .arrange =
                     [](const TempFolder& root) {
                         root.write("elsewhere/statistics.csv", previous_statistics);
                         root.write("elsewhere/recipes/Mine/notes.txt", "mine\n");
                         symlink(root / "elsewhere", root / "output");
                     },
                 .error = "cannot empty the output folder '{root}/output/': Not a directory",
                 .statistics = Statistics::previous,
                 .output = "output/",
                 .check =
                     [](const TempFolder& root) {
                         EXPECT_TRUE(fs::is_symlink(to_path(root / "output")));
                         EXPECT_EQ(read_file(root / "elsewhere/recipes/Mine/notes.txt"), "mine\n");
                     }},
        DiskCase{.name = "OutputHoldsLinksToAFolderAndAFile",
                 .how = How::plainly,
                 .arrange =
                     [](const TempFolder& root) {
                         root.write("private/secret.txt", "private\n");
                         root.write("output/statistics.csv", previous_statistics);
                         root.mkdir("output/recipes/Fine pitch");
                         symlink(root / "private", root / "output/recipes/Fine pitch/Fine pitch");
                         symlink(root / "private", root / "output/recipes/private");
                         symlink(root / "private/secret.txt", root / "output/statistics.xlsx");
                     },
                 .statistics = Statistics::complete,
                 .output = "output/",
                 .check =
                     [](const TempFolder& root) {
                         EXPECT_EQ(list_folder(root / "private"),
                                   std::vector<std::string>{"secret.txt"});
                         EXPECT_EQ(read_file(root / "private/secret.txt"), "private\n");
                         EXPECT_FALSE(exists(root / "output/recipes/private"));
                         EXPECT_FALSE(fs::is_symlink(to_path(root / "output/statistics.xlsx")));
                         EXPECT_FALSE(fs::is_symlink(
                             to_path(root / "output/recipes/Fine pitch/Fine pitch")));
                     }},
        DiskCase{.name = "OutputParentMissing",
                 .how = How::plainly,
                 .arrange = [](const TempFolder&) {},
                 .error = "cannot create the output folder '{root}/missing/output': No such "
                          "file or directory",
                 .statistics = Statistics::absent,
                 .output = "missing/output",
                 .check = [](const TempFolder& root) { EXPECT_FALSE(exists(root / "missing")); }},
        DiskCase{.name = "OutputParentNotWritable",
                 .how = How::unprivileged,
                 .arrange = [](const TempFolder& root) { root.mkdir("locked"); },
                 .error = "cannot create the output folder '{root}/locked/output': Permission "
                          "denied",
                 .statistics = Statistics::absent,
                 .output = "locked/output"},
        DiskCase{.name = "OutputEntryCannotBeRemoved",
                 .how = How::unprivileged,
                 .arrange =
                     [](const TempFolder& root) {
                         root.write("output/statistics.csv", previous_statistics);
                         root.write("output/recipes/held/kept.txt", "not ours\n");
                         give_to_nobody(root / "output");
                         give_to_nobody(root / "output/statistics.csv");
                     },
                 .error = "cannot remove '{root}/output/recipes/held/kept.txt': Permission denied",
                 .statistics = Statistics::previous_or_absent,
                 .check =
                     [](const TempFolder& root) {
                         EXPECT_EQ(read_file(root / "output/recipes/held/kept.txt"), "not ours\n");
                     }},
        // Copies of read-only recipe folders that earlier versions left: their owner empties them.
        DiskCase{.name = "ReadOnlyRecipeCopiesOfEarlierVersionsAreEmptiedByTheirOwner",
                 .how = How::unprivileged,
                 .arrange =
                     [](const TempFolder& root) {
                         root.write("output/statistics.csv", previous_statistics);
                         root.write("output/recipes/Old/Old/layers.ini", "[old]\n");
                         for (const char* path :
                              {"output", "output/statistics.csv", "output/recipes",
                               "output/recipes/Old", "output/recipes/Old/Old",
                               "output/recipes/Old/Old/layers.ini"})
                             give_to_nobody(root / path);
                         for (const char* folder :
                              {"output/recipes/Old/Old", "output/recipes/Old", "output/recipes"})
                             ASSERT_EQ(::chmod((root / folder).c_str(), 0555), 0) << folder;
                     },
                 .statistics = Statistics::complete,
                 .check =
                     [](const TempFolder& root) {
                         EXPECT_FALSE(exists(root / "output/recipes/Old"));
                         EXPECT_TRUE(exists(root / "output/recipes/Fine pitch"));
                     }},
        // The output folder is emptied and kept: the folder that holds it need not be the
        // user's to change.
        DiskCase{.name = "OutputFolderInAFolderOfAnotherUserIsEmptiedInPlace",
                 .how = How::unprivileged,
                 .arrange =
                     [](const TempFolder& root) {
                         root.write("locked/output/statistics.csv", previous_statistics);
                         root.write("locked/output/recipes/Old/layers.ini", "[old]\n");
                         give_to_nobody(root / "locked/output");
                         give_to_nobody(root / "locked/output/recipes");
                         give_to_nobody(root / "locked/output/recipes/Old");
                     },
                 .statistics = Statistics::complete,
                 .output = "locked/output",
                 .check =
                     [](const TempFolder& root) {
                         EXPECT_FALSE(exists(root / "locked/output/recipes/Old"));
                     }},
        // A full disk.
        DiskCase{.name = "DiskFullWhileWritingTheStatistics",
                 .how = How::on_a_full_disk,
                 .arrange =
                     [](const TempFolder& root) {
                         add_long_line(root, 64 * 1024);
                         root.write("output/statistics.csv", previous_statistics);
                     },
                 .error = "cannot write '{root}/output/statistics.csv': File too large",
                 .statistics = Statistics::previous,
                 .check =
                     [](const TempFolder& root) {
                         // The new output, the workbook written meanwhile with it, goes whole.
                         EXPECT_EQ(list_folder(root / "output"),
                                   std::vector<std::string>{"statistics.csv"});
                     }},
        DiskCase{.name = "DiskFullWhileCopyingARecipe",
                 .how = How::on_a_full_disk,
                 .arrange =
                     [](const TempFolder& root) {
                         root.write(recipe + "drive.bin", std::string(64 * 1024, 'd'));
                         root.write("output/statistics.csv", previous_statistics);
                     },
                 // The standard library reports the failed write of a copy as an I/O error.
                 .error = "cannot copy the recipe folder '{root}/PrintLogs/Alpha/Recipe' to "
                          "'{root}/output/recipes/Fine pitch': Input/output error",
                 .statistics = Statistics::previous,
                 .check =
                     [](const TempFolder& root) {
                         // No cut-short copy is left to pass for the recipe: the previous
                         // output stands, and nothing of the new one.
                         EXPECT_EQ(list_folder(root / "output"),
                                   std::vector<std::string>{"statistics.csv"});
                     }},
        // Links in the recipe folders are copied as links, never followed.
        DiskCase{.name = "RecipeHoldsLinkLoops",
                 .how = How::plainly,
                 .arrange =
                     [](const TempFolder& root) {
                         symlink(".", root / (recipe + "itself"));
                         symlink("ping", root / (recipe + "pong"));
                         symlink("pong", root / (recipe + "ping"));
                         symlink("../../../..", root / (recipe + "print logs"));
                     },
                 .statistics = Statistics::complete,
                 .check =
                     [](const TempFolder& root) {
                         expect_copied_as_link(root, "Fine pitch/itself", ".");
                         expect_copied_as_link(root, "Fine pitch/pong", "ping");
                         expect_copied_as_link(root, "Fine pitch/ping", "pong");
                         expect_copied_as_link(root, "Fine pitch/print logs", "../../../..");
                         EXPECT_EQ(read_file(root / "output/recipes/Fine pitch/Fine "
                                                    "pitch/layers.ini"),
                                   "[layers]\n");
                     }},
        DiskCase{.name = "RecipeHoldsALinkOutside",
                 .how = How::plainly,
                 .arrange =
                     [](const TempFolder& root) {
                         root.write("private/secret.txt", "private\n");
                         symlink(root / "private", root / (recipe + "outside"));
                         symlink("/etc/passwd", root / (recipe + "passwd"));
                     },
                 .statistics = Statistics::complete,
                 .check =
                     [](const TempFolder& root) {
                         expect_copied_as_link(root, "Fine pitch/outside", "{root}/private");
                         expect_copied_as_link(root, "Fine pitch/passwd", "/etc/passwd");
                     }},
        DiskCase{.name = "RecipeFolderIsALinkOutside",
                 .how = How::plainly,
                 .arrange =
                     [](const TempFolder& root) {
                         fs::remove_all(to_path(root / recipe));
                         root.write("store/Fine pitch/layers.ini", "[stored]\n");
                         symlink(root / "store/Fine pitch",
                                 root / "PrintLogs/Alpha/Recipe/Fine pitch");
                     },
                 .statistics = Statistics::complete,
                 .check =
                     [](const TempFolder& root) {
                         expect_copied_as_link(root, "Fine pitch", "{root}/store/Fine pitch");
                     }},
        DiskCase{.name = "RecipeSubFolderIsALinkLoop",
                 .how = How::plainly,
                 .arrange =
                     [](const TempFolder& root) {
                         fs::remove_all(to_path(root / "PrintLogs/Alpha/Recipe"));
                         symlink("Recipe", root / "PrintLogs/Alpha/Recipe");
                         root.write("output/statistics.csv", previous_statistics);
                     },
                 .error = "job log '{root}/PrintLogs/Alpha.log': cannot list folder "
                          "'{root}/PrintLogs/Alpha/Recipe': Too many levels of symbolic links",
                 .statistics = Statistics::previous},
        DiskCase{.name = "JobArchiveIsALinkLoop",
                 .how = How::plainly,
                 .arrange =
                     [](const TempFolder& root) {
                         fs::remove_all(to_path(root / "PrintLogs/Alpha/Recipe"));
                         symlink("Alpha.pcbjc", root / "PrintLogs/Alpha/Alpha.pcbjc");
                         root.write("output/statistics.csv", previous_statistics);
                     },
                 .error = "job log '{root}/PrintLogs/Alpha.log': cannot read "
                          "'{root}/PrintLogs/Alpha/Alpha.pcbjc': Too many levels of symbolic "
                          "links",
                 .statistics = Statistics::previous}),
    testing::CaseName());

// A disk that fills up while the workbook is written ends the run with the system's reason (the
// workbook library may say more before it) and leaves the previous output as it was: no new
// statistics file, and no workbook, whole or partial.
TEST(CollectLogsOnAFullDisk, WhileWritingTheWorkbookEndsTheRunAndLeavesThePreviousOutput) {
    TempFolder root;
    write_job(root, Job{.name = "Alpha"});
    root.mkdir("TimeEstimationLogs");
    root.write("output/statistics.csv", previous_statistics);
    const testing::ProgramResult result = run(DiskCase{.name = "",
                                                       .how = How::on_a_full_disk,
                                                       .arrange = nullptr,
                                                       .statistics = Statistics::previous,
                                                       .file_blocks = 8},
                                              root);
    ASSERT_EQ(result.status, 1) << result.out << result.err;
    const std::vector<std::string> err = text_lines(result.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(),
              at_root("error: cannot write '{root}/output/statistics.xlsx': File too large", root));
    EXPECT_EQ(read_file(root / "output/statistics.csv"), previous_statistics);
    EXPECT_EQ(list_folder(root / "output"), std::vector<std::string>{"statistics.csv"});
}

} // namespace
} // namespace logger

#endif // _WIN32
