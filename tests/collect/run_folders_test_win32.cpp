// The output folder against the inputs as Windows spells paths: any letter case, the "\\?\"
// form, backslashes and 8.3 names all name the same folder.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/file_system.h"
#include "collect/collection_run.h"
#include "support/case_name.h"
#include "support/test_support.h"

namespace logger {
namespace {

using testing::TempFolder;

// The folder's 8.3 form, or no text where the file system keeps no short names.
std::string short_form(const std::string& folder) {
    const std::wstring wide = to_path(folder).wstring();
    // MAX_PATH counts the ending null, so the longest path that fits here has 259 characters.
    std::wstring short_path(MAX_PATH, L'\0');
    const DWORD length =
        GetShortPathNameW(wide.c_str(), short_path.data(), static_cast<DWORD>(short_path.size()));
    // The call returns 0 on failure. When the buffer is too small it returns the size needed, null
    // included, which is at least the buffer's size. On success the length leaves the null out and
    // so stays below it.
    if (length == 0 || length >= short_path.size())
        return {};
    // The rest of the buffer is null characters, which would otherwise become part of the path and
    // spoil the comparison below.
    short_path.resize(length);
    const std::string form = to_utf8(std::filesystem::path(short_path));
    // A folder without a short name comes back under its long one. Both sides pass through
    // to_utf8, so they differ only where a short name really exists.
    return form == to_utf8(std::filesystem::path(wide)) ? std::string() : form;
}

std::string with_backslashes(std::string path) {
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

struct SpellingCase {
    const char* name;
    std::string (*spell)(const TempFolder& root); // the print-log folder, spelled otherwise
    friend void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.name; }
};

class RunFoldersSpelling : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(RunFoldersSpelling, NamesThePrintLogFolderAllTheSame) {
    TempFolder root;
    root.mkdir("PrintLogs Folder");
    root.mkdir("TimeEstimationLogs");
    const std::string output = GetParam().spell(root);
    // Only short_form can give an empty text.
    if (output.empty())
        GTEST_SKIP() << "no 8.3 names here";
    const RunFolders folders{root / "PrintLogs Folder", root / "TimeEstimationLogs", output};
    // The message has to be compared, so the exception is caught by hand; ADD_FAILURE is reached
    // only when nothing was thrown.
    try {
        check_run_folders(folders);
        ADD_FAILURE() << output << " was taken as another folder";
    } catch (const std::invalid_argument& e) {
        // The output folder is quoted exactly as the caller spelled it, the print-log folder as
        // root spells it.
        EXPECT_EQ(std::string(e.what()),
                  "cannot use '" + output + "' as the output folder: it is the print-log folder '" +
                      root.path() + "/PrintLogs Folder', and every run empties its output folder");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, RunFoldersSpelling,
    ::testing::Values(
        SpellingCase{"LowerCase", [](const TempFolder& root) { return root / "printlogs folder"; }},
        SpellingCase{"UpperCase", [](const TempFolder& root) { return root / "PRINTLOGS FOLDER"; }},
        SpellingCase{
            "Backslashes",
            [](const TempFolder& root) { return with_backslashes(root / "PrintLogs Folder"); }},
        SpellingCase{"VerbatimForm",
                     [](const TempFolder& root) {
                         // Windows does not turn slashes into backslashes behind this prefix, so
                         // the path must have backslashes already.
                         return "\\\\?\\" + with_backslashes(root / "PrintLogs Folder");
                     }},
        SpellingCase{"ShortNames",
                     [](const TempFolder& root) { return short_form(root / "PrintLogs Folder"); }}),
    testing::CaseName());

} // namespace
} // namespace logger
