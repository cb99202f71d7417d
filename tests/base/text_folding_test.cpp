/*
 * Checks folded_text, which brings text into a form for searching: capitals become small, accented
 * Latin letters such as U+00C9 become plain, some letters become two, combining marks vanish, and
 * malformed UTF-8 keeps its bytes. One table of texts and expected foldings serves two tests, the
 * second of which feeds the expected column back in. Another table pairs a text and a needle with
 * whether a search finds the needle once both are folded.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/text_folding.h"

namespace logger {
namespace {

struct FoldCase {
    const char* what;
    std::string_view text;
    std::string_view folded;
};

// Texts in \u escapes and byte escapes, so that what is tested does not rest on how this file's
// characters reach the compiler.
const FoldCase fold_cases[] = {
    {"empty text", "", ""},
    {"ASCII case", "Job_01 ABC xyz-Z@[`{", "job_01 abc xyz-z@[`{"},
    {"acute, grave, circumflex, tilde, diaeresis, ring", "\u00C9\u00E8\u00CE\u00F1\u00D6\u00E5",
     "eeinoa"},
    {"cedilla, stroke, caron, ogonek, double acute", "\u00C7\u00D8\u0141\u010C\u0105\u0150",
     "colcao"},
    {"the examples", "Caf\u00E9 Gr\u00F6\u00DFe \u00C5NGSTR\u00D6M", "cafe grosse angstrom"},
    {"letters that become two", "\u00DF\u00C6\u00E6\u0152\u0153\u00DE\u00FE\u0132",
     "ssaeaeoeoeththij"},
    {"eth, D with stroke, dotless i, long s, y with diaeresis",
     "\u00D0\u00F0\u0110\u0111\u0131\u0130\u017F\u00FF\u0178", "ddddiisyy"},
    {"first and last of the Latin blocks", "\u00C0\u017E\u017D", "azz"},
    {"signs among the Latin letters stay", "2\u00D73\u00F7x", "2\u00D73\u00F7x"},
    {"Latin-1 signs below the letters stay", "\u00A9\u00B5\u00BF", "\u00A9\u00B5\u00BF"},
    {"combining marks dropped", "Cafe\u0301 e\u0300\u0302\u036F \u0300", "cafe e "},
    {"Greek capitals", "\u0391\u0392\u03A3\u03A9", "\u03B1\u03B2\u03C3\u03C9"},
    {"Greek small letters and final sigma stay", "\u03B1\u03C2\u03C9", "\u03B1\u03C2\u03C9"},
    {"Greek vowels with tonos", "\u0386\u03AD\u038F\u03CC\u0390\u03CB",
     "\u03B1\u03B5\u03C9\u03BF\u03B9\u03C5"},
    {"Cyrillic capitals", "\u041F\u0420\u0418\u041D\u0422\u0415\u0420 \u042F",
     "\u043F\u0440\u0438\u043D\u0442\u0435\u0440 \u044F"},
    {"Cyrillic capitals with marks", "\u0400\u0401\u0406\u040F", "\u0450\u0451\u0456\u045F"},
    {"other scripts and symbols pass through", "\u20AC \u4E2D\u6587 \U0001F600 \u1E9E",
     "\u20AC \u4E2D\u6587 \U0001F600 \u1E9E"},
    {"lone continuation and bad lead bytes kept", "A\x80\xBF\xC0\xC1\xF5\xFFZ",
     "a\x80\xBF\xC0\xC1\xF5\xFFz"},
    {"overlong form of a capital kept", "\xC1\x81\xE0\x81\x81", "\xC1\x81\xE0\x81\x81"},
    {"surrogate and code point above U+10FFFF kept", "\xED\xA0\x80\xF4\x90\x80\x80",
     "\xED\xA0\x80\xF4\x90\x80\x80"},
    {"lead byte without its continuation, then letters",
     "\xC3"
     "E\xC3",
     "\xC3"
     "e\xC3"},
    {"cut sequence before a letter that folds", "\xE2\x82\xC3\x89",
     "\xE2\x82"
     "e"},
};

TEST(FoldedText, FoldsEachKindOfCharacter) {
    // All rows run in one test, and EXPECT_EQ lets the loop go on after a failure, so `what` is
    // needed to tell which row failed.
    for (const FoldCase& c : fold_cases)
        EXPECT_EQ(folded_text(c.text), c.folded) << c.what;
}

TEST(FoldedText, KeepsNulBytesAndFoldsPastThem) {
    // The length 4 counts A, the NUL and the two UTF-8 bytes of U+00C9; without it the string
    // would end at the NUL.
    const std::string text("A\0\u00C9", 4);
    EXPECT_EQ(folded_text(text), std::string("a\0e", 3));
}

// A folded text must hold nothing that folds further: the "ss" made from U+00DF has to stay "ss".
// The input is the expected column, not a result computed by the first test.
TEST(FoldedText, FoldingTwiceChangesNothing) {
    for (const FoldCase& c : fold_cases)
        EXPECT_EQ(folded_text(c.folded), c.folded) << c.what;
}

struct ContainsCase {
    std::string_view text;
    std::string_view needle;
    bool contained;
};

// Accents may stand on either side, since both are folded. The multiplication sign is kept as a
// sign, so "2x3" does not match it, and a malformed byte such as FF matches only itself.
const ContainsCase contains_cases[] = {
    {"Filter Bank Caf\u00E9", "cafe", true},
    {"Filter Bank Cafe", "CAF\u00C9", true},
    {"STRA\u00DFE 12", "strasse", true},
    {"Cafe\u0301", "caf\u00E9", true},
    {"\u041F\u0420\u0418\u041D\u0422", "\u043F\u0440\u0438", true},
    {"job\xFF"
     "01",
     "JOB\xFF", true},
    {"anything", "", true},
    {"", "", true},
    {"Filter Bank", "cafe", false},
    {"Caf", "caf\u00E9", false},
    {"", "a", false},
    {"2\u00D73", "2x3", false},
};

// A search as the window's makes it: both sides folded, the needle found in the text.
bool contains_folded(std::string_view text, std::string_view needle) {
    // An empty needle is found at position 0, even in an empty text, so the comparison must be
    // with npos. A position found here counts bytes of the folded text, not the original: U+00E9
    // takes two bytes before folding and one after.
    return folded_text(text).find(folded_text(needle)) != std::string::npos;
}

TEST(ContainsFolded, MatchesWhatFoldingBothSidesMatches) {
    for (const ContainsCase& c : contains_cases)
        EXPECT_EQ(contains_folded(c.text, c.needle), c.contained)
            << "'" << c.text << "' holding '" << c.needle << "'";
}

} // namespace
} // namespace logger
