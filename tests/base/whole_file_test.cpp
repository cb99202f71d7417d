/*
 * Checks that a file is replaced as a whole or not at all. WholeFile gathers the content in a
 * temporary file beside the target, put_in_place renames that over the target, and without this
 * call the temporary is gone once the object is destroyed. The tests compare the target's content
 * and the exact folder listing, so a temporary left behind fails them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/whole_file.h"
#include "support/expect_throw.h"
#include "support/test_support.h"

namespace logger {
namespace {

using testing::read_file;
using testing::TempFolder;

TEST(WholeFile, WrittenAndPutInPlaceReplacesThePreviousFileAndLeavesNoTemporary) {
    TempFolder folder;
    // The old text is longer than the new, so writing over it without shortening the file would
    // leave a tail that the comparison shows.
    folder.write("statistics.csv", "the previous run's file, longer than the new one");
    WholeFile file(folder / "statistics.csv");
    file.write("new");
    // Until it is put in place, the previous file is what others read.
    EXPECT_EQ(read_file(folder / "statistics.csv"),
              "the previous run's file, longer than the new one");
    file.put_in_place();
    EXPECT_EQ(read_file(folder / "statistics.csv"), "new");
    EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{"statistics.csv"});
}

// A writer that opens the file by its name itself, as the workbook library does.
TEST(WholeFile, ClosedForAWriterOfItsOwnTakesWhatThatWriterWrote) {
    TempFolder folder;
    WholeFile file(folder / "statistics.xlsx");
    // After close the temporary still exists, empty, so another writer can open it by name and
    // put_in_place can still rename it.
    file.close();
    EXPECT_EQ(file.temporary(), folder / "statistics.xlsx.tmp");
    EXPECT_EQ(read_file(file.temporary()), "");
    {
        // The block ends the life of `own` before the rename, because stdio may hold the text in a
        // buffer until the stream is closed.
        const File own = open_file(file.temporary(), OpenFor::writing);
        std::fputs("the writer's", own.get());
    }
    file.put_in_place();
    EXPECT_EQ(read_file(folder / "statistics.xlsx"), "the writer's");
}

TEST(WholeFile, NotPutInPlaceLeavesThePreviousFileAndRemovesTheTemporary) {
    TempFolder folder;
    folder.write("statistics.csv", "the previous run's");
    for (const bool written : {false, true}) {
        {
            // The inner block destroys the object before the checks. The second pass relies on the
            // first having left the folder as it was.
            WholeFile file(folder / "statistics.csv");
            if (written)
                file.write("new");
        }
        EXPECT_EQ(read_file(folder / "statistics.csv"), "the previous run's");
        EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{"statistics.csv"});
    }
}

TEST(WholeFile, AMissingFolderFailsNamingTheTargetAndMakesNothing) {
    TempFolder folder;
    EXPECT_THROW_THAT(WholeFile(folder / "missing/statistics.csv"),
                      std::filesystem::filesystem_error, [&](const auto& e) {
                          // Comparing with std::errc goes by the meaning of the error, so a
                          // platform's own error number can match too.
                          EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
                          EXPECT_EQ(std::string(e.what()), "cannot write '" +
                                                               folder / "missing/statistics.csv" +
                                                               "': " + error_reason(e.code()));
                      });
    EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{});
}

// A folder in the target's place takes no file: the rename fails, naming the target, and the
// folder and what it holds stay.
TEST(WholeFile, ATargetThatCannotBeReplacedFailsNamingItAndTheTemporaryGoes) {
    TempFolder folder;
    folder.write("statistics.csv/kept.txt", "not the statistics file");
    {
        // The constructor succeeds here, since the name statistics.csv.tmp is free; the folder in
        // the way matters only at the rename.
        WholeFile file(folder / "statistics.csv");
        file.write("new");
        EXPECT_THROW_THAT(
            file.put_in_place(), std::filesystem::filesystem_error, [&](const auto& e) {
                EXPECT_EQ(std::string(e.what()), "cannot replace '" + folder / "statistics.csv" +
                                                     "': " + error_reason(e.code()));
            });
    }
    // Checked after the block, once the destructor has run: the temporary must be gone even though
    // put_in_place threw.
    EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{"statistics.csv"});
    EXPECT_EQ(read_file(folder / "statistics.csv/kept.txt"), "not the statistics file");
}

} // namespace
} // namespace logger
