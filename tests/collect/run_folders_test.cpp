#include <gtest/gtest.h>

#include <map>
#include <string>

#include "collect/collection_run.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/job_fixture.h"
#include "support/links.h"
#include "support/test_support.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

using testing::at_root;
using testing::TempFolder;

struct FoldersCase {
    const char* name;
    std::string output;        // under the root
    std::string error = {};    // empty: the folders are fine; "{root}" stands for the root
    bool through_link = false; // "alias" is a link to the print-log folder
    friend void PrintTo(const FoldersCase& c, std::ostream* os) { *os << c.name; }
};

class RunFoldersCheck : public ::testing::TestWithParam<FoldersCase> {};

// Every run empties its output folder: one that is, holds or lies inside an input would take
// the logs with it.
TEST_P(RunFoldersCheck, RefusesAnOutputFolderThatIsHoldsOrLiesInAnInput) {
    const FoldersCase& c = GetParam();
    TempFolder root;
    root.mkdir("PrintLogs/Alpha");
    root.mkdir("TimeEstimationLogs");
    if (c.through_link) {
        try {
            testing::make_link(testing::LinkKind::folder_link, root / "PrintLogs", root / "alias");
        } catch (const testing::LinkNotMade& e) {
            GTEST_SKIP() << e.what();
        }
    }
    const RunFolders folders{root / "PrintLogs", root / "TimeEstimationLogs", root / c.output};
    if (c.error.empty())
        EXPECT_NO_THROW(check_run_folders(folders));
    else
        EXPECT_THROW_MSG(check_run_folders(folders), std::invalid_argument, at_root(c.error, root));
}

const std::string print_logs_folder = " the print-log folder '{root}/PrintLogs', and every run "
                                      "empties its output folder";

INSTANTIATE_TEST_SUITE_P(
    Folders, RunFoldersCheck,
    ::testing::Values(
        FoldersCase{"ThePrintLogFolder", "PrintLogs",
                    "cannot use '{root}/PrintLogs' as the output folder: it is" +
                        print_logs_folder},
        FoldersCase{"ThePrintLogFolderWithASlash", "PrintLogs/",
                    "cannot use '{root}/PrintLogs/' as the output folder: it is" +
                        print_logs_folder},
        FoldersCase{"AFolderHoldingBothInputs", "",
                    "cannot use '{root}/' as the output folder: it holds" + print_logs_folder},
        FoldersCase{"AFolderInsideThePrintLogFolder", "PrintLogs/output",
                    "cannot use '{root}/PrintLogs/output' as the output folder: it lies inside" +
                        print_logs_folder},
        FoldersCase{"AJobFolder", "PrintLogs/Alpha",
                    "cannot use '{root}/PrintLogs/Alpha' as the output folder: it lies inside" +
                        print_logs_folder},
        FoldersCase{"TheTimeEstimationFolderBelowAFolderThatIsNot",
                    "TimeEstimationLogs/not yet/output",
                    "cannot use '{root}/TimeEstimationLogs/not yet/output' as the output folder: "
                    "it lies inside the time-estimation folder '{root}/TimeEstimationLogs', and "
                    "every run empties its output folder"},
        FoldersCase{"ThePrintLogFolderByWayOfDotDot", "TimeEstimationLogs/../PrintLogs",
                    "cannot use '{root}/TimeEstimationLogs/../PrintLogs' as the output folder: "
                    "it is" +
                        print_logs_folder},
        FoldersCase{"ThePrintLogFolderThroughALink", "alias/output",
                    "cannot use '{root}/alias/output' as the output folder: it lies inside" +
                        print_logs_folder,
                    true},
        FoldersCase{"AFolderBesideThem", "output"},
        FoldersCase{"AFolderWhoseNameStartsLikeAnInput", "PrintLogs2"},
        FoldersCase{"AFolderBesideThemByWayOfDotDot", "PrintLogs/../output"}),
    testing::CaseName());

// Refused before anything is read or written: the previous output and the logs stay.
TEST(RunFoldersCheck, EndsTheRunBeforeItReadsOrWritesAnything) {
    TempFolder root;
    testing::write_job(root, testing::Job{.name = "Alpha"});
    root.write("PrintLogs/statistics.csv", "the previous run's statistics\r\n");
    RecordList records;
    testing::RecordingPanel panel;
    EXPECT_THROW(logic({root / "PrintLogs", root / "TimeEstimationLogs", root / "PrintLogs"},
                       records, panel),
                 std::invalid_argument);
    EXPECT_EQ(panel.operations, std::vector<std::string>{"set: collecting logs . . . "});
    EXPECT_EQ(testing::read_file(root / "PrintLogs/statistics.csv"),
              "the previous run's statistics\r\n");
    EXPECT_EQ(testing::listed_job_logs(root / "PrintLogs"), std::vector<std::string>{"Alpha.log"});
    EXPECT_TRUE(records.empty());
}

} // namespace
} // namespace logger
