#include <gtest/gtest.h>

#include <string>

#include "base/excerpt.h"
#include "support/case_name.h"
#include "support/test_support.h"

namespace logger {
namespace {

const std::string ellipsis = "\xE2\x80\xA6";

std::string times(std::size_t count, const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < count; ++i)
        result += text;
    return result;
}

struct ExcerptCase {
    const char* name;
    std::string text;
    std::string quoted;
    friend void PrintTo(const ExcerptCase& c, std::ostream* os) { *os << c.name; }
};

class Excerpt : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(Excerpt, KeepsAtMostTwoHundredCharactersWithoutCuttingOne) {
    EXPECT_EQ(excerpt(GetParam().text), GetParam().quoted);
}

const std::string a199 = std::string(199, 'a');

INSTANTIATE_TEST_SUITE_P(
    Texts, Excerpt,
    ::testing::Values(
        ExcerptCase{"Empty", "", ""}, ExcerptCase{"Short", "Tray Temp:\t45", "Tray Temp:\t45"},
        ExcerptCase{"ExactlyTwoHundred", std::string(200, 'x'), std::string(200, 'x')},
        ExcerptCase{"TwoHundredAndOne", std::string(201, 'x'), std::string(200, 'x') + ellipsis},
        ExcerptCase{"Huge", std::string(1 << 20, 'x'), std::string(200, 'x') + ellipsis},
        // Characters, not bytes: 200 three-byte characters are 600 bytes and stay whole.
        ExcerptCase{"TwoHundredMultiByte", times(200, "\xE2\x82\xAC"), times(200, "\xE2\x82\xAC")},
        ExcerptCase{"TwoByteCharacterAtTheCut", a199 + "\xC3\xA9" + "b",
                    a199 + "\xC3\xA9" + ellipsis},
        ExcerptCase{"FourByteCharacterAtTheCut", a199 + "\xF0\x9F\x98\x80" + "b",
                    a199 + "\xF0\x9F\x98\x80" + ellipsis},
        ExcerptCase{"CutBeforeAMultiByteCharacter", std::string(200, 'a') + "\xC3\xA9",
                    std::string(200, 'a') + ellipsis},
        // A byte that starts no sequence is one character, so such bytes are cut too.
        ExcerptCase{"BytesOutsideUtf8", std::string(300, '\x80'),
                    std::string(200, '\x80') + ellipsis}),
    testing::CaseName());

} // namespace
} // namespace logger
