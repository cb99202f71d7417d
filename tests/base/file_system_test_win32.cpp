// The Windows file-system edge where Wine cannot show it: folder listings whose names have no
// UTF-8 form (NTFS allows a lone surrogate in a name, which Wine cannot make, so the listing's
// names are handed in as the system gives them), and the codes of failed opens (Wine takes paths
// of any length, so the system's "too long" is handed in too).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/file_system_win32.h"
#include "support/case_name.h"

namespace logger {
namespace {

const std::wstring lone = std::wstring(1, wchar_t(0xD800));

struct NamesCase {
    const char* name;
    std::vector<std::wstring> names;
    std::vector<std::string> listed;
    std::string printed;
    friend void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }
};

class ListedNames : public ::testing::TestWithParam<NamesCase> {};

// The lines a listing gives the run's transcript.
class Transcript final : public TextPanel {
  public:
    void setPlainText(const std::string&) override {}
    void append(const std::string&) override {}
    void print(const std::string& line) override { lines += line + "\n"; }
    std::string lines;
};

TEST_P(ListedNames, LeaveOutNamesWithoutAUtf8FormAndSaySoOnce) {
    Transcript said;
    ::testing::internal::CaptureStdout();
    const std::vector<std::string> listed =
        listed_names("C:/Vandrel/PrintLogs", GetParam().names, &said);
    EXPECT_EQ(said.lines, GetParam().printed);
    EXPECT_EQ(listed, GetParam().listed);
    // Without a transcript (the tool's own folders) the same names, and nothing said anywhere.
    EXPECT_EQ(listed_names("C:/Vandrel/PrintLogs", GetParam().names, nullptr), GetParam().listed);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Names, ListedNames,
    ::testing::Values(
        NamesCase{"AllReadable",
                  {L"Alpha.log", L"Gr\u00F6\u00DFe.log", L"\u8A66\u9A13"},
                  {"Alpha.log",
                   "Gr\xC3\xB6\xC3\x9F"
                   "e.log",
                   "\xE8\xA9\xA6\xE9\xA8\x93"},
                  ""},
        NamesCase{"OneLoneSurrogate",
                  {L"Alpha.log", L"bad " + lone + L".log", L"Beta.log"},
                  {"Alpha.log", "Beta.log"},
                  "cannot read 'C:/Vandrel/PrintLogs': 1 entry name is not valid UTF-16; that "
                  "entry is left out\n"},
        NamesCase{"TwoLoneSurrogates",
                  {lone + L".log", L"Alpha.log", L"folder " + lone},
                  {"Alpha.log"},
                  "cannot read 'C:/Vandrel/PrintLogs': 2 entry names are not valid UTF-16; those "
                  "entries are left out\n"}),
    testing::CaseName());

struct OpenErrorCase {
    const char* name;
    DWORD error;
    std::error_code code;
    bool not_found;
    friend void PrintTo(const OpenErrorCase& c, std::ostream* os) { *os << c.name; }
};

class OpenError : public ::testing::TestWithParam<OpenErrorCase> {};

TEST_P(OpenError, TellsAMissingFileFromOneThatCannotBeReached) {
    const std::error_code code = open_error(GetParam().error, L"C:\\Vandrel\\PrintLogs\\x.log");
    EXPECT_EQ(code, GetParam().code) << code.message();
    EXPECT_EQ(is_not_found(code), GetParam().not_found);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, OpenError,
    ::testing::Values(
        OpenErrorCase{"FileNotFound", ERROR_FILE_NOT_FOUND,
                      std::make_error_code(std::errc::no_such_file_or_directory), true},
        OpenErrorCase{"PathNotFound", ERROR_PATH_NOT_FOUND,
                      std::make_error_code(std::errc::no_such_file_or_directory), true},
        OpenErrorCase{"TooLong", ERROR_FILENAME_EXCED_RANGE,
                      std::make_error_code(std::errc::filename_too_long), false},
        OpenErrorCase{"HeldElsewhere", ERROR_SHARING_VIOLATION,
                      std::error_code(ERROR_SHARING_VIOLATION, std::system_category()), false}),
    testing::CaseName());

} // namespace
} // namespace logger
