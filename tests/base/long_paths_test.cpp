/*
 * Checks that long_path_form either hands a path back unchanged or turns it into the prefixed form
 * with single backslashes. One parameterised test compares the result with the exact text each
 * case expects. The table covers both sides of the length limit, drive and share paths, dot
 * folders, relative paths and names that end in a dot or a space.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/long_paths.h"
#include "support/case_name.h"

namespace logger {
namespace {

// Two folder names that together take a path past the length Windows' folder functions take.
const std::string a = std::string(120, 'a');
const std::string b = std::string(120, 'b');

// Appends the whole text each time, so a character of several bytes stays intact, which the fill
// constructor of std::string cannot do as it repeats a single byte.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

struct FormCase {
    const char* name;
    std::string path;
    std::string form;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of dumping
    // the struct's bytes.
    friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
};

class LongPathForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(LongPathForm, IsWhatTheWindowsApiIsHanded) {
    EXPECT_EQ(long_path_form(GetParam().path), GetParam().form);
}

// The limit applies to the path as given, drive and separators included: "C:/" and 244 x make 247
// units and stay, 245 make 248 and take the prefix. DotDotNeverAboveTheDrive is given 250 units
// and is converted although its resolved path has just 244. RelativeStays has 251 units and still
// stays, being relative. The 123 four-byte characters make 3 + 246 = 249 units; counted once each
// they would fall below the limit.
INSTANTIATE_TEST_SUITE_P(
    Paths, LongPathForm,
    ::testing::Values(
        FormCase{"ShortStaysAsItIs", "C:/output/statistics.csv", "C:/output/statistics.csv"},
        FormCase{"JustBelowTheLimitStays", "C:/" + std::string(244, 'x'),
                 "C:/" + std::string(244, 'x')},
        FormCase{"AtTheLimitTakesTheForm", "C:/" + std::string(245, 'x'),
                 "\\\\?\\C:\\" + std::string(245, 'x')},
        FormCase{"LongAbsolute", "C:/Vandrel/PrintLogs/" + a + "/" + b + "/x.log",
                 "\\\\?\\C:\\Vandrel\\PrintLogs\\" + a + "\\" + b + "\\x.log"},
        FormCase{"BackslashesAndDoubledSeparators", "D:\\Vandrel//" + a + "\\\\" + b + "/",
                 "\\\\?\\D:\\Vandrel\\" + a + "\\" + b + "\\"},
        FormCase{"DotsResolvedFirst", "C:/output/./" + a + "/../" + a + "/" + b + "/./x",
                 "\\\\?\\C:\\output\\" + a + "\\" + b + "\\x"},
        FormCase{"DotDotNeverAboveTheDrive", "C:/../../" + a + "/" + b,
                 "\\\\?\\C:\\" + a + "\\" + b},
        FormCase{"Unc", "//printer-pc/logs/" + a + "/" + b,
                 "\\\\?\\UNC\\printer-pc\\logs\\" + a + "\\" + b},
        FormCase{"DotDotNeverAboveTheShare", "\\\\printer-pc\\logs\\..\\..\\" + a + "\\" + b,
                 "\\\\?\\UNC\\printer-pc\\logs\\" + a + "\\" + b},
        FormCase{"AlreadyPrefixed", "\\\\?\\C:\\" + a + "\\" + b, "\\\\?\\C:\\" + a + "\\" + b},
        FormCase{"RelativeStays", "PrintLogs/" + a + "/" + b, "PrintLogs/" + a + "/" + b},
        FormCase{"DriveRelativeStays", "C:" + a + "/" + b, "C:" + a + "/" + b},
        // Windows drops a closing dot or space from a name unless the path has the long form.
        FormCase{"NameEndingInADotTakesTheForm", "C:/output/recipes/Std/notes.",
                 "\\\\?\\C:\\output\\recipes\\Std\\notes."},
        FormCase{"FolderEndingInASpaceTakesTheForm", "C:/Vandrel/Job /Recipe",
                 "\\\\?\\C:\\Vandrel\\Job \\Recipe"},
        FormCase{"DotsOfTheFolderThemselvesDoNot", "C:/output/./recipes/../x.csv",
                 "C:/output/./recipes/../x.csv"},
        FormCase{"DotInsideANameDoesNot", "C:/output/statistics.csv.tmp",
                 "C:/output/statistics.csv.tmp"},
        // Counted in UTF-16 units: a character of three UTF-8 bytes is one unit, one of four
        // bytes (outside the BMP) two.
        FormCase{"ThreeByteCharactersCountOnce", "C:/" + repeated("\xE8\xA9\xA6", 200),
                 "C:/" + repeated("\xE8\xA9\xA6", 200)},
        FormCase{"FourByteCharactersCountTwice", "C:/" + repeated("\xF0\x9F\x98\x80", 123),
                 "\\\\?\\C:\\" + repeated("\xF0\x9F\x98\x80", 123)}),
    testing::CaseName());

} // namespace
} // namespace logger
