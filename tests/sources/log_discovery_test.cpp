/*
 * Checks how job logs, time-estimation logs and job folders are picked out of the entries of a
 * folder. The first half runs clean_name, is_job_log and the two lookup rules over listings held
 * in memory, so order and spelling are fixed by the cases. The second half runs the three get_
 * operations over real temporary folders. There the order belongs to the file system, so where
 * several entries match, the expected answer is computed from a listing taken by the test itself.
 * What the operations report is checked through a recording panel and captured standard output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "sources/log_discovery.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/test_support.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

using testing::RecordingPanel;
using testing::TempFolder;
using Names = std::vector<std::string>;

// --- matching over a listing -------------------------------------------------------------------

struct CleanCase {
    const char* name;
    const char* entry;
    const char* cleaned;
    // googletest finds this through the argument's type and shows the case by its name in a
    // failure, instead of dumping the bytes of the struct.
    friend void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.name; }
};

// Inside namespace logger a plain testing:: reaches the project's own helpers, so googletest's
// names need the leading :: here and below.
class CleanName : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanName, KeepsAsciiLettersAndSpaces) {
    EXPECT_EQ(clean_name(GetParam().entry), GetParam().cleaned);
}

// Dropped characters leave no gap filler: "Coil_Board_v2" becomes "CoilBoardv", while the spaces
// around a removed date remain, giving two at the end of "Antenna Test  ". A tab is not kept as a
// space. The non-ASCII literal is split before "e" because a hex escape takes in as many hex
// digits as follow, and "e" is one.
INSTANTIATE_TEST_SUITE_P(Entries, CleanName,
                         ::testing::Values(CleanCase{"DateAndTime",
                                                     "Antenna Test 2023-05-04 10-20-30",
                                                     "Antenna Test  "},
                                           CleanCase{"Underscores", "Coil_Board_v2", "CoilBoardv"},
                                           CleanCase{"DigitsAndUnderscore", "PCB7_2023", "PCB"},
                                           CleanCase{"SpacesStay", "  a  b  ", "  a  b  "},
                                           CleanCase{"NonAsciiLettersTabsAndBrackets",
                                                     "Gr\xC3\xB6\xC3\x9F"
                                                     "e [1]\t.x",
                                                     "Gre x"},
                                           CleanCase{"NothingKept", "2023-05-04", ""}),
                         testing::CaseName());

// ".log" may stand anywhere in the name, so "c.log.old" and "old.logfiles" stay. The dot and the
// lower case are both needed: "log" and "A.LOG" go. The order of the remaining names is compared
// too.
TEST(IsJobLog, KeepsEveryNameHoldingDotLog) {
    Names names{"b.log", "a.txt", "c.log.old", "d.logs", "A.LOG", "old.logfiles", "log", "a.log"};
    std::erase_if(names, [](const std::string& name) { return !is_job_log(name); });
    EXPECT_EQ(names, (Names{"b.log", "c.log.old", "d.logs", "old.logfiles", "a.log"}));
}

struct MatchCase {
    const char* name;
    Names listing;
    const char* job_name;
    // The whole entry name as listed, not its cleaned form; nullopt when no entry may match.
    std::optional<std::string> found;
    friend void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }
};

// The first lookup on a listing scans it, the next ones use its index: both give the answer.
void expect_found(const LookupRule& rule, const MatchCase& c) {
    // Both lookups must go to this one object. A new Listing for the second would scan again and
    // leave the index untested.
    const Listing listing(c.listing);
    EXPECT_EQ(listing.first(rule, c.job_name), c.found) << "scanned";
    EXPECT_EQ(listing.first(rule, c.job_name), c.found) << "indexed";
}

class MatchTeFile : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTeFile, TakesTheFirstEntryWithTheJobNameAndPrintSeq) {
    expect_found(te_file_rule, GetParam());
}

// Both texts are looked for anywhere in the raw name and with exact case. "Coil_Board" is found in
// "Coil_Board_v2_PrintSeq.txt" with its underscore, and no ".log" ending is asked for. The job
// name "log" matches inside "Catalog", while "a.log" holds the job name but lacks "PrintSeq". Of
// two matches the earlier in the listing wins, here "2" before "1", which shows that nothing is
// sorted.
INSTANTIATE_TEST_SUITE_P(
    Listings, MatchTeFile,
    ::testing::Values(
        MatchCase{"AntennaTest",
                  {"Other PrintSeq.log", "Antenna Test 2023-05-04 PrintSeq.log"},
                  "Antenna Test",
                  "Antenna Test 2023-05-04 PrintSeq.log"},
        // The time-estimation log is matched on the uncleaned name, underscores and all.
        MatchCase{"CoilBoard",
                  {"Coil_Board_v2_PrintSeq.txt"},
                  "Coil_Board",
                  "Coil_Board_v2_PrintSeq.txt"},
        MatchCase{"Pcb", {"PCB7 PrintSeq"}, "PCB", "PCB7 PrintSeq"},
        MatchCase{"FirstListedWins",
                  {"Antenna Test PrintSeq 2.log", "Antenna Test PrintSeq 1.log"},
                  "Antenna Test",
                  "Antenna Test PrintSeq 2.log"},
        MatchCase{
            "PrintSeqIsCaseSensitive", {"Antenna Test printseq.log"}, "Antenna Test", std::nullopt},
        MatchCase{
            "JobNameIsCaseSensitive", {"antenna test PrintSeq.log"}, "Antenna Test", std::nullopt},
        MatchCase{"BothAreNeeded",
                  {"Antenna Test.log", "Other PrintSeq.log"},
                  "Antenna Test",
                  std::nullopt},
        MatchCase{"EmptyJobNameTakesTheFirstPrintSeq",
                  {"a.txt", "x PrintSeq", "y PrintSeq"},
                  "",
                  "x PrintSeq"},
        MatchCase{"JobNameLog", {"Catalog 7 PrintSeq", "a.log"}, "log", "Catalog 7 PrintSeq"},
        MatchCase{"EmptyListing", {}, "Antenna Test", std::nullopt}),
    testing::CaseName());

class MatchJobFolder : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchJobFolder, TakesTheFirstEntryWithoutDotLogWhoseCleanedNameHoldsTheJobName) {
    expect_found(job_folder_rule, GetParam());
}

// Entry and job name are both cleaned before the comparison: "A__ B" becomes "A B" and is found in
// "A__ B 7", which becomes "A B ". The letters must still follow each other in order, so
// "BoardCoil" does not answer to "CoilBoard". The ".log" test works on the raw name, as cleaning
// removes the dot: "Antenna Test.log" would otherwise match as "Antenna Testlog". An entry's
// extension does not rule it out, as "Antenna Test.pcbjc" shows.
INSTANTIATE_TEST_SUITE_P(
    Listings, MatchJobFolder,
    ::testing::Values(
        MatchCase{"AntennaTest",
                  {"Antenna Test 2023-05-04 10-20-30.log", "Antenna Test 2023-05-04 10-20-30"},
                  "Antenna Test",
                  "Antenna Test 2023-05-04 10-20-30"},
        MatchCase{"Pcb", {"PCB7.log", "PCB7_2023"}, "PCB", "PCB7_2023"},
        // A job name with an underscore is cleaned like the entry names, so it finds its folder.
        MatchCase{"UnderscoreJobName",
                  {"Coil_Board_v2.log", "Coil_Board_v2"},
                  "Coil_Board",
                  "Coil_Board_v2"},
        MatchCase{"UnderscoreJobNameExactFolder", {"Coil_Board"}, "Coil_Board", "Coil_Board"},
        MatchCase{"UnderscoreJobNameWithDate",
                  {"Board_test_2023-05-01__10-20-30.log", "Board_test_2023-05-01__10-20-30"},
                  "Board_test",
                  "Board_test_2023-05-01__10-20-30"},
        MatchCase{"UnderscoresAndSpaceJobName", {"A__ B 7"}, "A__ B", "A__ B 7"},
        MatchCase{"UnderscoreJobNameStillNeedsItsLetters",
                  {"Coil_Bard_v2", "Board_Coil"},
                  "Coil_Board",
                  std::nullopt},
        MatchCase{"DotLogEntriesAreSkipped",
                  {"Antenna Test.log", "Antenna Test run 4"},
                  "Antenna Test",
                  "Antenna Test run 4"},
        MatchCase{"AFileMatchesLikeAFolder",
                  {"Antenna Test.pcbjc", "Antenna Test"},
                  "Antenna Test",
                  "Antenna Test.pcbjc"},
        MatchCase{"FirstListedWins", {"PCB 2", "PCB 1"}, "PCB", "PCB 2"},
        MatchCase{"EmptyJobNameTakesTheFirstNonLogEntry", {"a.log", "b.txt", "c"}, "", "b.txt"},
        MatchCase{"JobNameLog", {"x.log", "Catalog 7"}, "log", "Catalog 7"},
        MatchCase{"CaseSensitive", {"antenna test 1"}, "Antenna Test", std::nullopt},
        MatchCase{"OnlyLogEntries", {"Antenna Test.log"}, "Antenna Test", std::nullopt},
        MatchCase{"EmptyListing", {}, "Antenna Test", std::nullopt}),
    testing::CaseName());

// --- the operations over a real folder ---------------------------------------------------------

// Single calls, each with listings of its own, as outside a collection run.
std::optional<Names> logs_list(const std::string& folder, TextPanel& panel) {
    FolderListings once;
    return get_logs_list(folder, panel, once);
}

std::optional<std::string> te_file(const std::string& path, const std::string& job_name) {
    FolderListings once;
    // This panel is dropped on return, so tests going through this helper see the result and the
    // standard output, but no panel messages.
    RecordingPanel panel;
    return get_te_file(path, job_name, panel, once);
}

std::optional<std::string> folder_log_path(const std::string& folder, const std::string& job_name,
                                           TextPanel& panel) {
    FolderListings once;
    return get_folder_log_path(folder, job_name, panel, once);
}

// The listing order is the file system's: expected results are derived from it.
Names listing_of(const std::string& folder) {
    const auto names = list_folder(folder);
    // A failed expectation here does not stop the caller, so the empty list below keeps the helper
    // usable after the failure is recorded.
    EXPECT_TRUE(names);
    return names.value_or(Names{});
}

// Works out the expected entry apart from the lookup rules: the caller passes the condition in
// plain terms, and the first name in file system order that meets it is the answer, or nullopt if
// none does.
std::optional<std::string> first_listed(const std::string& folder, auto matches) {
    const Names names = listing_of(folder);
    const auto it = std::find_if(names.begin(), names.end(), matches);
    return it == names.end() ? std::nullopt : std::optional<std::string>(*it);
}

bool has(const std::string& name, const std::string& text) {
    return name.find(text) != std::string::npos;
}

TEST(GetLogsList, ListsTheJobLogsInListingOrder) {
    TempFolder logs;
    logs.write("b.log", "");
    logs.write("a.txt", "");
    logs.write("c.log.old", "");
    logs.mkdir("d.logs");
    logs.write("A.LOG", "");
    Names expected = listing_of(logs.path());
    std::erase_if(expected, [](const std::string& name) { return !has(name, ".log"); });
    // b.log, c.log.old and the folder d.logs; being a folder does not exclude an entry. The fixed
    // count keeps a wrong filter in the test itself from passing unnoticed.
    ASSERT_EQ(expected.size(), 3U);

    RecordingPanel panel;
    EXPECT_EQ(logs_list(logs.path(), panel), expected);
    EXPECT_TRUE(panel.operations.empty());
}

// A missing folder gives nullopt, unlike an empty one, which gives an empty list. The message
// carries the full path.
TEST(GetLogsList, AMissingFolderIsReportedInThePanel) {
    TempFolder parent;
    const std::string folder = parent / "PrintLogs";
    RecordingPanel panel;
    EXPECT_EQ(logs_list(folder, panel), std::nullopt);
    EXPECT_EQ(panel.operations, Names{"append: No such folder: " + folder});
}

// Two entries qualify and either may be listed first, hence the computed expectation. The
// lower-case "printseq" entry and the PCB entry must not be taken even when they come earlier.
TEST(GetTeFile, TakesTheFirstListedMatch) {
    TempFolder te;
    te.write("Antenna Test PrintSeq 2.log", "");
    te.write("Antenna Test PrintSeq 1.log", "");
    te.write("Antenna Test printseq.log", "");
    te.write("PCB PrintSeq.log", "");
    const auto expected = first_listed(te.path(), [](const std::string& name) {
        return has(name, "Antenna Test") && has(name, "PrintSeq");
    });
    ASSERT_TRUE(expected);
    EXPECT_EQ(te_file(te.path(), "Antenna Test"), expected);
    EXPECT_EQ(te_file(te.path(), "Coil"), std::nullopt);
}

// The report goes to standard output here, not to the panel as for the other two operations. Each
// call has its own FolderListings, and the line must appear twice: an earlier report does not
// silence the next.
TEST(GetTeFile, AMissingFolderPrintsALineEveryTime) {
    TempFolder parent;
    const std::string folder = parent / "TimeEstimationLogs";
    ::testing::internal::CaptureStdout();
    const auto first = te_file(folder, "Antenna Test");
    const auto second = te_file(folder, "Antenna Test");
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    const std::string line = "Directory " + folder + " not found.\n";
    EXPECT_EQ(printed, line + line);
}

// Three entries qualify, one of them a file, since only the ".log" one is ruled out. The result is
// the folder joined with the entry name, not the bare name that get_te_file gives.
TEST(GetFolderLogPath, GivesThePathOfTheFirstListedMatch) {
    TempFolder logs;
    logs.write("Antenna Test.log", "");
    logs.write("Antenna Test.pcbjc", "");
    logs.mkdir("Antenna Test run 4");
    logs.mkdir("Antenna Test 2023-05-04 10-20-30");
    const auto expected = first_listed(logs.path(), [](const std::string& name) {
        return !has(name, ".log") && has(clean_name(name), "Antenna Test");
    });
    ASSERT_TRUE(expected);
    RecordingPanel panel;
    EXPECT_EQ(folder_log_path(logs.path(), "Antenna Test", panel), logs / *expected);
    EXPECT_TRUE(panel.operations.empty());
}

// The cleaned folder name "Boardtest" no longer holds "Board_test", so this passes only if the job
// name is cleaned as well. With the ".log" entry excluded one candidate is left, and the path can
// be written out.
TEST(GetFolderLogPath, FindsTheFolderOfAJobNameWithAnUnderscore) {
    TempFolder logs;
    logs.write("Board_test_2023-05-01__10-20-30.log", "");
    logs.mkdir("Board_test_2023-05-01__10-20-30");
    RecordingPanel panel;
    EXPECT_EQ(folder_log_path(logs.path(), "Board_test", panel),
              logs / "Board_test_2023-05-01__10-20-30");
}

// The folder exists but holds nothing suitable: the ".log" entry is excluded and "PCB7_2023"
// cleans to "PCB". That yields nullopt and leaves the panel untouched, unlike a missing folder.
TEST(GetFolderLogPath, NoMatchGivesTheFailureTextWithoutAMessage) {
    TempFolder logs;
    logs.write("Antenna Test.log", "");
    logs.mkdir("PCB7_2023");
    RecordingPanel panel;
    EXPECT_EQ(folder_log_path(logs.path(), "Antenna Test", panel), std::nullopt);
    EXPECT_TRUE(panel.operations.empty());
}

TEST(GetFolderLogPath, AMissingFolderIsReportedAndReturned) {
    TempFolder parent;
    RecordingPanel panel;
    EXPECT_EQ(folder_log_path(parent / "PrintLogs", "Antenna Test", panel), std::nullopt);
    // Shorter than the text of get_logs_list: lower case and without the path.
    EXPECT_EQ(panel.operations, Names{"append: no such folder"});
}

// The folder starts empty and is filled between two rounds of the same calls, so an answer
// remembered from the first round would fail the second.
TEST(Discovery, EveryCallListsTheFolderAfresh) {
    TempFolder logs;
    RecordingPanel panel;
    EXPECT_EQ(folder_log_path(logs.path(), "PCB", panel), std::nullopt);
    EXPECT_FALSE(te_file(logs.path(), "PCB"));
    EXPECT_EQ(logs_list(logs.path(), panel), Names{});
    logs.mkdir("PCB7_2023");
    logs.write("PCB7 PrintSeq", "");
    logs.write("PCB7.log", "");
    // "PCB7_2023" and "PCB7 PrintSeq" both clean to a name holding "PCB", so the listing order
    // decides between them. The other two lookups have a single candidate each.
    const auto job_folder = first_listed(logs.path(), [](const std::string& name) {
        return !has(name, ".log") && has(clean_name(name), "PCB");
    });
    EXPECT_EQ(folder_log_path(logs.path(), "PCB", panel), logs / *job_folder);
    EXPECT_EQ(te_file(logs.path(), "PCB"), "PCB7 PrintSeq");
    EXPECT_EQ(logs_list(logs.path(), panel), Names{"PCB7.log"});
}

// A plain file stands where a folder is expected. That must not be taken for a missing folder: the
// error leaves as an exception naming the path, with neither a printed line nor a panel message.
TEST(Discovery, AFolderThatCannotBeListedFailsNamingIt) {
    TempFolder parent;
    const std::string file = parent.write("PrintLogs", "not a folder");
    RecordingPanel panel;
    // Takes the operation as a callable so that it runs inside the expectation, where its
    // exception can be caught and examined.
    const auto names_the_path = [&](auto operation) {
        EXPECT_THROW_THAT(operation(), std::filesystem::filesystem_error, [&](const auto& e) {
            EXPECT_EQ(to_utf8(e.path1()), file);
            EXPECT_NE(e.code(), std::errc::no_such_file_or_directory);
        });
    };
    ::testing::internal::CaptureStdout();
    names_the_path([&] { logs_list(file, panel); });
    names_the_path([&] { te_file(file, "Antenna Test"); });
    names_the_path([&] { folder_log_path(file, "Antenna Test", panel); });
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(panel.operations.empty());
}

} // namespace
} // namespace logger
