/*
 * Pins down how values and texts turn into workbook cells. One table pairs a job field and its
 * value with the typed cell expected of job_cell, and another lists which texts plain_number
 * accepts. The last table sends each text through stored_text, then through a model of the
 * writer's own escaping, then through a decoder that follows the format's rule, and expects the
 * original back. Both models are written out here, so the round trip does not lean on the code
 * under test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>

#include "domain/field_values.h"
#include "results/workbook_cells.h"
#include "support/case_name.h"

namespace logger {
namespace {

Cell text(const std::string& text) {
    Cell cell;
    cell.kind = Cell::Kind::text;
    cell.text = text;
    return cell;
}

// The kind is a parameter because durations and counts both travel in the number member. A
// duration is held in seconds: 93907 stands for 26:05:07.
Cell number(Cell::Kind kind, double value) {
    Cell cell;
    cell.kind = kind;
    cell.number = value;
    return cell;
}

Cell date_time(const CivilTime& time) {
    Cell cell;
    cell.kind = Cell::Kind::date_time;
    cell.date_time = time;
    return cell;
}

struct CellCase {
    const char* name;
    std::string field;
    FieldValue value;
    Cell cell;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a
    // dump of its bytes.
    friend void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }
};

class JobCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(JobCell, HasTheTypeOfItsValue) {
    EXPECT_EQ(job_cell(GetParam().field, GetParam().value), GetParam().cell);
}

// A job date-time as the collection run keeps it: the log's text and what it reads as.
DateTime stamp(const std::string& text) {
    // The log's text travels beside the parsed time because job_cell falls back to it when the
    // time cannot be a spreadsheet date, as for 1899-12-31.
    return {parse_job_datetime(text), text};
}

// Several cases sit on either side of a limit. One second before 1900-01-01 00:00:00 the cell
// turns from date-time to text. A duration of -10 seconds becomes "-1 day, 23:59:50", one day back
// and all but ten seconds forward. 9007199254740993 is 2^53 + 1, which a double rounds to
// 9007199254740992, so the count keeps its text. An empty string expects a default Cell, not a
// text cell holding nothing.
INSTANTIATE_TEST_SUITE_P(
    Fields, JobCell,
    ::testing::Values(
        CellCase{"StartTime", "StartTime", stamp("2023-5-4__9-5-7"),
                 date_time({2023, 5, 4, 9, 5, 7})},
        CellCase{"EndTime", "End Time", stamp("2024-02-29__23-59-59"),
                 date_time({2024, 2, 29, 23, 59, 59})},
        CellCase{"FirstDayOfTheSpreadsheet", "StartTime", stamp("1900-01-01__00-00-00"),
                 date_time({1900, 1, 1, 0, 0, 0})},
        CellCase{"BeforeTheSpreadsheetsFirstDay", "StartTime", stamp("1899-12-31__23-59-59"),
                 text("1899-12-31__23-59-59")},
        // Text is never parsed, whatever its field.
        CellCase{"TextOfATimeField", "End Time", std::string("2023-05-04__12-25-37"),
                 text("2023-05-04__12-25-37")},
        CellCase{"TimeSpent", "Time spent", duration_value(93907),
                 number(Cell::Kind::duration, 93907)},
        CellCase{"NegativeTimeSpentStaysText", "Time spent", duration_value(-10),
                 text("-1 day, 23:59:50")},
        CellCase{"Estimate", "Initial Time Estimation", duration_value(3390),
                 number(Cell::Kind::duration, 3390)},
        CellCase{"NoEstimate", "Initial Time Estimation", std::string(), Cell{}},
        CellCase{"EstimateOverwrittenByTheLog", "Initial Time Estimation",
                 std::string("about an hour"), text("about an hour")},
        CellCase{"SliceCount", "Total Slices", Count{480, "480"}, number(Cell::Kind::number, 480)},
        // A count whose log text says more than its number keeps that text: a spreadsheet would
        // show 480, 193 and 1633 for what the log wrote.
        CellCase{"SliceCountWithBlanks", "Total Slices", Count{480, " 480"}, text(" 480")},
        CellCase{"SliceCountWithALeadingZero", "Conductor Slices", Count{193, "0193"},
                 text("0193")},
        CellCase{"SliceCountWithAPlus", "Insulator Slices", Count{1633, "+1633"}, text("+1633")},
        CellCase{"SliceCountZero", "Insulator Slices", Count{0, "0"},
                 number(Cell::Kind::number, 0)},
        CellCase{"NegativeSliceCount", "Insulator Slices", Count{-3, "-3"},
                 number(Cell::Kind::number, -3)},
        CellCase{"SliceCountPastExactDoubles", "Total Slices",
                 Count{9007199254740993, "9007199254740993"}, text("9007199254740993")},
        CellCase{"SliceCountBelowExactDoubles", "Insulator Slices",
                 Count{-9007199254740993, "-9007199254740993"}, text("-9007199254740993")},
        CellCase{"EmptySliceCount", "Conductor Slices", std::string(), Cell{}},
        CellCase{"Percentage", "Percentage", 16.669999999999998,
                 number(Cell::Kind::number, 16.669999999999998)},
        CellCase{"PercentageOfTheTotalsRow", "Percentage", std::string(), Cell{}},
        CellCase{"NumberLikeTextOfAnotherField", "Tray Temp", std::string("45"), text("45")},
        CellCase{"DurationLikeTextOfAnotherField", "VandrelPC", std::string("2:05:07"),
                 text("2:05:07")},
        CellCase{"DurationLikeTextOfADurationField", "Time spent", std::string("2:05:07"),
                 text("2:05:07")}),
    testing::CaseName());

struct PlainNumberCase {
    const char* text;
    std::optional<double> number;
};

// A text is a plain number when a spreadsheet would show the number as that text.
TEST(PlainNumber, IsTheNumberASpreadsheetShowsAsTheSameText) {
    // std::nullopt means the text must stay text, since the number would be shown differently:
    // "045" as 45, "45.0" as 45, "1e3" as 1000. Length counts as well: the eleven digits of
    // 99999999999 pass, while the twelve of 123456789012 do not.
    const PlainNumberCase cases[] = {{"45", 45},
                                     {"-0.5", -0.5},
                                     {"12.25", 12.25},
                                     {"0", 0},
                                     {"99999999999", 99999999999.0},
                                     {"045", std::nullopt},
                                     {"45.0", std::nullopt},
                                     {"45.", std::nullopt},
                                     {".5", std::nullopt},
                                     {"1e3", std::nullopt},
                                     {"+4", std::nullopt},
                                     {" 45", std::nullopt},
                                     {"12 um", std::nullopt},
                                     {"-0", std::nullopt},
                                     {"-", std::nullopt},
                                     {"", std::nullopt},
                                     {"123456789012", std::nullopt},
                                     {"1,5", std::nullopt}};
    for (const PlainNumberCase& c : cases)
        EXPECT_EQ(plain_number(c.text), c.number) << c.text;
}

// The stored text as a reader that follows the format's rule reads it: from the left, every
// "_xHHHH_" (or "_XHHHH_") is the character HHHH.
std::string decoded(const std::string& stored) {
    // The cast matters because isxdigit is undefined for negative values, which the bytes of
    // non-ASCII UTF-8 are wherever char is signed.
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string text;
    for (std::size_t at = 0; at < stored.size(); ++at) {
        // The length test comes first so that the reads up to at + 6 stay inside the string; an
        // escape is seven characters long.
        if (stored[at] == '_' && stored.size() - at >= 7 &&
            (stored[at + 1] == 'x' || stored[at + 1] == 'X') && hex(stored[at + 2]) &&
            hex(stored[at + 3]) && hex(stored[at + 4]) && hex(stored[at + 5]) &&
            stored[at + 6] == '_') {
            // The four digits were checked above, so stoul cannot throw here.
            const auto code = std::stoul(stored.substr(at + 2, 4), nullptr, 16);
            // Four hex digits reach at most FFFF, so one to three UTF-8 bytes are enough. For
            // example, 00DC gives 0xC3 0x9C.
            if (code < 0x80) {
                text += static_cast<char>(code);
            } else if (code < 0x800) {
                text += static_cast<char>(0xC0 | (code >> 6));
                text += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                text += static_cast<char>(0xE0 | (code >> 12));
                text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (code & 0x3F));
            }
            // With the loop's own step this passes all seven characters. The closing underscore is
            // used up and cannot open the next escape: "_x0041_x0042_" decodes to "Ax0042_".
            at += 6;
        } else {
            text += stored[at];
        }
    }
    return text;
}

struct StoredCase {
    const char* name;
    // A std::string rather than a C string, so that a case can hold a NUL inside its text.
    std::string text;
    std::string stored; // empty: stored as it is
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class StoredTextOf : public ::testing::TestWithParam<StoredCase> {};

// What the workbook's writer makes of a text it is handed: every control character but the
// tab and the line feed as its escape.
std::string escaped_by_the_writer(const std::string& text) {
    std::string written;
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
            // Seven characters and the terminating NUL fill the buffer exactly; c is below 0x20
            // here, so four digits always hold it.
            char escape[8];
            std::snprintf(escape, sizeof escape, "_x%04X_", static_cast<unsigned>(c));
            written += escape;
        } else {
            written += c;
        }
    }
    return written;
}

// Stored, escaped further by the writer, then decoded by the format's rule, every text is what
// was written; and no NUL, which no C string carries, is left for the writer.
TEST_P(StoredTextOf, DecodesToTheTextWritten) {
    const StoredText stored = stored_text(GetParam().text);
    EXPECT_EQ(stored.escaped, !GetParam().stored.empty());
    EXPECT_EQ(stored.text, GetParam().stored);
    // When nothing needs escaping, stored_text reports escaped as false and leaves its text empty,
    // so a caller has to go on with the original, as here.
    const std::string& kept = stored.escaped ? stored.text : GetParam().text;
    // Take "SKU_x0041" followed by 0x1C. Stored unchanged, the writer would make it
    // "SKU_x0041_x001C_", which decodes to "SKUAx001C_". Stored as "SKU_x005F_x0041" and the
    // control character, it decodes to the original.
    EXPECT_EQ(decoded(escaped_by_the_writer(kept)), GetParam().text);
    EXPECT_EQ(kept.find('\0'), std::string::npos);
}

// In "_x0041_x0042_" both underscores need escaping: once the first is "_x005F_", the middle one
// is free to open "_x0042_", which would read as B. Texts with a NUL give their length, or the
// string would end there. The literal after \x01 is split because a hex escape would otherwise
// take the b that follows as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTextOf,
    ::testing::Values(
        StoredCase{"Plain", "Board_test 01", ""},
        StoredCase{"EscapeLike", "PC_x0041_", "PC_x005F_x0041_"},
        StoredCase{"LowerCaseHex", "_x00e4_", "_x005F_x00e4_"},
        StoredCase{"TwoInARow", "_x0041__x0042_", "_x005F_x0041__x005F_x0042_"},
        StoredCase{"SharingAnUnderscore", "_x0041_x0042_", "_x005F_x0041_x005F_x0042_"},
        StoredCase{"AnEscapedUnderscore", "_x005F_", "_x005F_x005F_"},
        StoredCase{"ThreeDigits", "_x041_", ""}, StoredCase{"NotHex", "_x00G1_", ""},
        // Some readers take a capital X for an escape too.
        StoredCase{"UpperCaseX", "20_X0041_um", "20_x005F_X0041_um"},
        StoredCase{"NoClosingUnderscore", "_x0041", ""},
        // A control character's escape would close an escape-like text before it.
        StoredCase{"ClosedByAControlCharacter", "SKU_x0041\x1C", "SKU_x005F_x0041\x1C"},
        // The writer escapes these itself.
        StoredCase{"ControlCharacters",
                   std::string("a\x01"
                               "b\rc\x1F",
                               6),
                   ""},
        StoredCase{"ANullCharacter", std::string("a\0b", 3), "a_x0000_b"},
        StoredCase{"TabAndLineFeedStay", "a\tb\nc", ""},
        StoredCase{"ClosedByANull", std::string("SKU_x0041\0", 10), "SKU_x005F_x0041_x0000_"},
        StoredCase{"ControlCharacterThenEscapeLike", "\x02_x0041_", "\x02_x005F_x0041_"},
        StoredCase{"NonAscii", "Rezept \xC3\x9C_x00DC_", "Rezept \xC3\x9C_x005F_x00DC_"}),
    testing::CaseName());

} // namespace
} // namespace logger
