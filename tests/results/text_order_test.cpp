// The order in which recipes and statuses are listed, pair by pair: each case names two texts,
// the first of which sorts before the second, and never the other way round.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/text_order.h"
#include "support/case_name.h"

namespace logger {
namespace {

struct OrderCase {
    const char* name;
    const char* before;
    const char* after;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class SortsBefore : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortsBefore, OrdersThePairOneWayOnly) {
    const OrderCase& c = GetParam();
    EXPECT_TRUE(sorts_before(c.before, c.after)) << c.before << " | " << c.after;
    EXPECT_FALSE(sorts_before(c.after, c.before)) << c.after << " | " << c.before;
    EXPECT_FALSE(sorts_before(c.before, c.before)) << c.before;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SortsBefore,
    ::testing::Values(
        // Letters without regard to case; texts that differ in case alone still come in one
        // order, upper case first, so that a list reads the same on every run.
        OrderCase{"CaseFoldedFirst", "apple", "Zebra"},
        OrderCase{"CaseOnlyUpperFirst", "ABC", "abc"},
        OrderCase{"CaseOnlyInTheMiddle", "aBc", "abc"},
        OrderCase{"AccentedCaseOnlyUpperFirst", "\xC3\x84tzen", "\xC3\xA4tzen"},
        // Accented letters by their base letters: Å and å as a, between "Al" and "Am"; the
        // plain letter first where they tie.
        OrderCase{"RingAAfterAl", "Alaska", "\xC3\x85lesund"},
        OrderCase{"RingABeforeAm", "\xC3\x85lesund", "Amsterdam"},
        OrderCase{"SmallRingAAfterAl", "alaska", "\xC3\xA5lesund"},
        OrderCase{"RingATiesWithA", "Ase", "\xC3\x85se"},
        // Latin-1 punctuation and signs as punctuation: before digits and letters, as a space.
        OrderCase{"NoBreakSpaceBeforeDigits", "Step\xC2\xA0one", "Step1"},
        OrderCase{"NoBreakSpaceBeforeLetters", "Fine\xC2\xA0pitch", "Fineline"},
        OrderCase{"DegreeSignBeforeLetters", "Reflow 245\xC2\xB0", "Reflow 245C"},
        OrderCase{"PlusMinusBeforeDigits", "\xC2\xB1 0.1 mm", "0.1 mm"},
        OrderCase{"MultiplicationSignBeforeDigits", "Panel 4\xC3\x97", "Panel 40"},
        // Other scripts after the Latin letters.
        OrderCase{"GreekAfterLatin", "zz", "\xCE\xB1"}),
    testing::CaseName());

// A text's sort bytes order it as sorts_before does, for every pair of a set of texts that
// tie on their letters, differ in case or accents alone, begin one another, hold digits,
// punctuation, other scripts or bytes that are no UTF-8.
TEST(SortBytes, OrderEveryPairAsSortsBefore) {
    using namespace std::string_literals;
    const std::vector<std::string> texts = {
        "",
        " ",
        "a",
        "A",
        "ab",
        "aB",
        "Ab",
        "abc",
        "ABC",
        "apple",
        "Zebra",
        "\xC3\x84tzen", // Ätzen
        "\xC3\xA4tzen", // ätzen
        "atzen",
        "Atzen",
        "Ase",
        "\xC3\x85se", // Åse
        "\xC3\xA6",   // æ, as "ae"
        "ae",
        "af",
        "Stra\xC3\x9F"
        "e", // Straße, as "strasse"
        "strasse",
        "Step\xC2\xA0one", // a no-break space
        "Step one",
        "Step1",
        "Board 004711 rev B",
        "Board 004711 rev b",
        "Board 04711 rev B",
        "Board 4711",
        "0",
        "9",
        "10",
        "-1",
        "back\\slash",
        "Quote \"Q\" 1",
        "Rezept \xC3\x9C",
        "Std",
        "zz",
        "\xCE\xB1",         // Greek alpha
        "\xF0\x9F\x98\x80", // a four-byte character
        "\xFF",             // no UTF-8
        "\xC3",             // a sequence cut short
        "a\xC3(",           // a lead byte without its continuation
        "a\0b"s,            // a zero byte
        "a\0"s,
        "a\x01",
    };
    for (const std::string& a : texts)
        for (const std::string& b : texts)
            EXPECT_EQ(sort_bytes(a) < sort_bytes(b), sorts_before(a, b))
                << ::testing::PrintToString(a) << " | " << ::testing::PrintToString(b);
}

} // namespace
} // namespace logger
