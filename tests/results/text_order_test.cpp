// The order in which recipes and statuses are listed, pair by pair: each case names two texts,
// the first of which sorts before the second, and never the other way round.

#include <gtest/gtest.h>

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

} // namespace
} // namespace logger
