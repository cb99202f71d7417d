/*
 * Checks the two ways text becomes UTF-8 here: from bytes of uncertain encoding and from UTF-16
 * names. In bytes, valid UTF-8 sequences stay and each other byte is read alone as Windows-1252.
 * One table of cases goes through decode_text in one call and through TextDecoder in pieces, and
 * both must give the same text. For names, the strict conversion gives no value where a surrogate
 * has no partner, while the lossy one puts a replacement character there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/text_encoding.h"
#include "support/case_name.h"

namespace logger {
namespace {

// Both strings are built from literals, which end at the first NUL; a case with a NUL inside needs
// a string made with its length.
struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string text;
    friend void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }
};

class DecodeText : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(DecodeText, GivesUtf8) {
    EXPECT_EQ(decode_text(GetParam().bytes), GetParam().text);
}

// Read in pieces, the text decodes the same wherever a piece ends, also inside a sequence.
TEST_P(DecodeText, GivesTheSameInPieces) {
    const std::string& bytes = GetParam().bytes;
    // The bounds take in 0 and the full size, so an empty first or last piece is tried too: three
    // bytes give four cuts.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        // A decoder carries an unfinished sequence from one piece to the next, so each cut needs a
        // new one.
        TextDecoder decoder;
        std::string text;
        decoder.decode(std::string_view(bytes).substr(0, cut), text);
        decoder.decode(std::string_view(bytes).substr(cut), text);
        // Only the end of the input shows that a sequence is cut short: after E2 82 another piece
        // could still bring AC.
        decoder.finish(text);
        EXPECT_EQ(text, GetParam().text) << "cut after " << cut << " bytes";
    }
    TextDecoder decoder;
    std::string text;
    for (const char byte : bytes)
        decoder.decode(std::string_view(&byte, 1), text);
    decoder.finish(text);
    EXPECT_EQ(text, GetParam().text) << "one byte at a time";
}

// Literals are split where a letter such as e or A follows a byte escape, since a hex escape takes
// in every hex digit after it. In "a\xE2\x82" the last two bytes lack a third, so each is read
// alone, giving C3 A2 and E2 80 9A.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodeText,
    ::testing::Values(
        EncodingCase{"Ascii", "Tray Temp:\t45\n", "Tray Temp:\t45\n"},
        EncodingCase{"Utf8StaysAsItIs",
                     "Gr\xC3\xB6\xC3\x9F"
                     "e \xE2\x82\xAC \xF0\x9F\x98\x80",
                     "Gr\xC3\xB6\xC3\x9F"
                     "e \xE2\x82\xAC \xF0\x9F\x98\x80"},
        EncodingCase{"Windows1252Degree", "45\xB0", "45\xC2\xB0"},
        EncodingCase{"Windows1252Euro", "\x80", "\xE2\x82\xAC"},
        EncodingCase{"UndefinedBytesKeepTheirNumber", "\x81\x8D\x8F\x90\x9D",
                     "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        EncodingCase{"MixedLineKeepsTheValidSequences", "\xC2\xB0 \xB0", "\xC2\xB0 \xC2\xB0"},
        EncodingCase{"OverlongFormIsNotUtf8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        EncodingCase{"ThreeByteOverlongFormIsNotUtf8", "\xE0\x80\xAF",
                     "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
        EncodingCase{"SurrogateIsNotUtf8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        EncodingCase{"TruncatedSequenceAtTheEnd", "a\xE2\x82", "a\xC3\xA2\xE2\x80\x9A"},
        EncodingCase{"TruncatedSequenceBeforeAnother", "\xF0\x9F\x98\xE2\x82\xAC",
                     "\xC3\xB0\xC5\xB8\xCB\x9C\xE2\x82\xAC"},
        EncodingCase{"LeadByteBeforeAscii",
                     "\xC3"
                     "A\xC3",
                     "\xC3\x83"
                     "A\xC3\x83"}),
    testing::CaseName());

struct NameCase {
    const char* name;
    std::u16string utf16;
    std::optional<std::string> strict; // no value: the name has no UTF-8 form
    // Each unpaired surrogate gives one replacement character, so two in the wrong order give two.
    std::string lossy;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class Utf8FromUtf16 : public ::testing::TestWithParam<NameCase> {};

TEST_P(Utf8FromUtf16, GivesTheNameOrNoneAndAShownForm) {
    EXPECT_EQ(utf8_from_utf16(GetParam().utf16), GetParam().strict);
    EXPECT_EQ(utf8_from_utf16_lossy(GetParam().utf16), GetParam().lossy);
}

const std::string replacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Names, Utf8FromUtf16,
    ::testing::Values(NameCase{"Ascii", u"Alpha 01.log", "Alpha 01.log", "Alpha 01.log"},
                      NameCase{"Latin", u"Gr\u00F6\u00DFe",
                               "Gr\xC3\xB6\xC3\x9F"
                               "e",
                               "Gr\xC3\xB6\xC3\x9F"
                               "e"},
                      NameCase{"Japanese", u"\u8A66\u9A13", "\xE8\xA9\xA6\xE9\xA8\x93",
                               "\xE8\xA9\xA6\xE9\xA8\x93"},
                      NameCase{"SurrogatePair", u"a\U0001F600b",
                               "a\xF0\x9F\x98\x80"
                               "b",
                               "a\xF0\x9F\x98\x80"
                               "b"},
                      NameCase{"LoneHighSurrogateAtTheEnd",
                               std::u16string(u"bad") + char16_t(0xD800), std::nullopt,
                               "bad" + replacement},
                      NameCase{"LoneLowSurrogate", std::u16string(1, char16_t(0xDC00)) + u".log",
                               std::nullopt, replacement + ".log"},
                      NameCase{"PairInTheWrongOrder",
                               std::u16string{char16_t(0xDC00), char16_t(0xD800)}, std::nullopt,
                               replacement + replacement},
                      NameCase{"HighSurrogateBeforeALetter", std::u16string{char16_t(0xD83D), u'x'},
                               std::nullopt, replacement + "x"}),
    testing::CaseName());

} // namespace
} // namespace logger
