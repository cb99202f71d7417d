// A failure while the new output is written names its file in the output folder, whatever the
// path's length or the failure's type.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/file_error.h"
#include "collect/output_naming.h"
#include "support/case_name.h"
#include "support/expect_throw.h"

namespace logger {
namespace {

// Past the 247 characters from which Windows takes paths in their long form.
const std::string long_output = "C:/output/" + std::string(240, 'o');

struct NamingCase {
    const char* name;
    std::string output;
    std::function<void(const std::string& new_output)> fail;
    std::string message; // "{output}" stands for the output folder
    friend void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }
};

// The search goes on from the place of the last replacement, so `output` must not contain the mark
// itself, or the loop would not end.
std::string with_output(std::string text, const std::string& output) {
    const std::string mark = "{output}";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.replace(at, mark.size(), output);
    return text;
}

// Its message() differs between systems, so the expected texts are built from it and not written
// out.
const std::error_code no_space = std::make_error_code(std::errc::no_space_on_device);

class RethrowNamingOutput : public ::testing::TestWithParam<NamingCase> {};

// A case throws, and rethrow_naming_output must throw again with the folder being written replaced
// by the output folder: 'C:/output/.output-being-written/statistics.csv' becomes
// 'C:/output/statistics.csv'. The output folder is passed with a closing slash here and without
// one in the next test, and neither may show in the path.
TEST_P(RethrowNamingOutput, NamesTheFileInTheOutputFolder) {
    const std::string& output = GetParam().output;
    const std::string new_output = output + "/.output-being-written";
    const std::string expected = with_output(GetParam().message, output);
    try {
        GetParam().fail(new_output);
        FAIL() << "nothing thrown";
    } catch (...) {
        // std::current_exception() holds the failure only inside this handler. The check here is
        // for the text; whether a FileError stays one is left to the next test.
        EXPECT_THROW_MSG(rethrow_naming_output(std::current_exception(), new_output, output + "/"),
                         std::runtime_error, expected);
    }
}

TEST(RethrowNamingOutput, KeepsAFileErrorAndItsCode) {
    const std::string new_output = long_output + "/.output-being-written";
    try {
        rethrow_naming_output(std::make_exception_ptr(FileError(
                                  "cannot write", new_output + "/statistics.csv", no_space)),
                              new_output, long_output);
    } catch (const FileError& e) {
        EXPECT_EQ(e.code(), no_space);
        return;
    }
    // Reached if the call returns without throwing; an exception of another type leaves the test
    // and fails it as well.
    FAIL() << "not a FileError";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RethrowNamingOutput,
    ::testing::Values(
        NamingCase{"FileError", "C:/output",
                   [](const std::string& new_output) {
                       throw FileError("cannot write", new_output + "/statistics.csv", no_space);
                   },
                   "cannot write '{output}/statistics.csv': " + no_space.message()},
        NamingCase{"FileErrorOnALongPath", long_output,
                   [](const std::string& new_output) {
                       // The output folder alone has 250 characters, 10 before the 240 letters,
                       // and the message must still give its path in the usual form.
                       throw FileError("cannot write", new_output + "/recipes/Fine pitch/a.ini",
                                       no_space);
                   },
                   "cannot write '{output}/recipes/Fine pitch/a.ini': " + no_space.message()},
        NamingCase{"FileErrorWithAReasonOfItsOwn", long_output,
                   [](const std::string& new_output) {
                       // A reason given with the error stands in the message in place of the
                       // code's own text.
                       throw FileError("cannot write", new_output + "/statistics.xlsx",
                                       "String exceeds the limit", no_space);
                   },
                   "cannot write '{output}/statistics.xlsx': String exceeds the limit"},
        NamingCase{"FileErrorOutsideTheOutput", long_output,
                   [](const std::string&) {
                       // A path that is not under the output folder must stay as it is.
                       throw FileError("cannot read", "C:/Vandrel/PrintLogs/Alpha/Recipe",
                                       no_space);
                   },
                   "cannot read 'C:/Vandrel/PrintLogs/Alpha/Recipe': " + no_space.message()},
        NamingCase{"OtherFailureNamingTwoPaths", long_output,
                   [](const std::string& new_output) {
                       // This is no FileError, so the path is found only inside the message text:
                       // the new output's path is replaced there, and the source path beside it is
                       // kept.
                       throw std::runtime_error(
                           "cannot copy the recipe folder 'C:/Vandrel/PrintLogs/A/Recipe' to '" +
                           new_output + "/recipes/Fine pitch': Input/output error");
                   },
                   "cannot copy the recipe folder 'C:/Vandrel/PrintLogs/A/Recipe' to "
                   "'{output}/recipes/Fine pitch': Input/output error"},
        NamingCase{"OtherFailureNamingNoPath", "C:/output",
                   [](const std::string&) { throw std::runtime_error("out of memory"); },
                   "out of memory"}),
    testing::CaseName());

} // namespace
} // namespace logger
