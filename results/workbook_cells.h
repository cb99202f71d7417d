#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "base/job_record.h"

namespace logger {

// A plain calendar date-time, as a spreadsheet takes it.
struct CivilTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// The calendar date-time that many seconds after 1970-01-01 00:00:00.
CivilTime civil_time(Seconds since_epoch);

// The ISO 8601 week that holds a date-time: weeks start on Monday, and week 1 of a year is the
// week with its first Thursday.
struct IsoWeek {
    int year = 0;
    int week = 0;
    friend auto operator<=>(const IsoWeek&, const IsoWeek&) = default;
    // "2023-W05"
    std::string label() const;
    // With its Monday, for a person to place it: "2023-W18 (1 May)"
    std::string placed_label() const;
    // 2020-W53 -> 2021-W01, 2021-W52 -> 2022-W01
    IsoWeek next() const;
    // The week's first day, its Monday, at midnight: 2023-W18 -> 2023-05-01 00:00:00;
    // 2021-W01 -> 2021-01-04; 2020-W53 -> 2020-12-28.
    Seconds monday() const;
};
IsoWeek iso_week(Seconds since_epoch);

// "Jan" to "Dec" for 1 to 12.
const char* month_name(int month);

// The day of the month and the month of a time: "1 May".
std::string day_and_month(Seconds time);

// A calendar month.
struct CalendarMonth {
    int year = 0;
    int month = 0; // 1 to 12
    friend auto operator<=>(const CalendarMonth&, const CalendarMonth&) = default;
    // "2023-05"
    std::string label() const;
    CalendarMonth next() const;
};
CalendarMonth calendar_month(Seconds since_epoch);

// A field's value as a typed spreadsheet cell.
struct Cell {
    enum class Kind { blank, text, number, date_time, duration };
    Kind kind = Kind::blank;
    std::string text;    // Kind::text
    double number = 0;   // Kind::number, and Kind::duration in seconds
    CivilTime date_time; // Kind::date_time

    friend bool operator==(const Cell&, const Cell&) = default;
};

// The cell for a field of a job record, from the value the collection run kept beside the text:
// a DateTime as a date-time (from year 1900 on, the spreadsheet's first), a Duration as a
// duration (not a negative one), a Count as a number when a double holds it exactly,
// "Percentage" as a number. Everything else is its text, never parsed; the empty text is a blank
// cell.
Cell job_cell(std::string_view field, const FieldValue& value);

// Whether job_cell gives the field's values a type of their own (date-time, duration, number).
bool typed_field(std::string_view field);

// The number that a text is when a spreadsheet shows that number as the same text: an optional
// minus, whole digits without leading zeros, and decimals without trailing zeros, in at most 11
// characters (a longer number would be shown in exponent form).
//   "45" -> 45, "-0.5" -> -0.5, "12.25" -> 12.25
//   "045", "45.0", "1e3", "+4", " 45", "12 um", "123456789012" -> none
std::optional<double> plain_number(std::string_view text);

// The text as it is handed to the workbook's writer so that every reader shows it as written:
// the workbook's format reads "_xHHHH_" (four hex digits; some readers take "_XHHHH_" too) as an
// escaped character, and holds control characters (but the tab and the line feed) only as such
// escapes. The writer escapes the control characters itself, all but NUL, which a C string
// cannot carry: NUL is escaped here, and so is an underscore that would start an escape in the
// stored text, as "_x005F_". The writer counts a cell's characters on what it is handed, so
// each escape made here counts seven. Decoding the stored text, once the writer has escaped the
// other control characters, by the format's rule gives the text back.
//   "PC_x0041_"      -> "PC_x005F_x0041_"     (read back as "PC_x0041_", not "PCA")
//   "PC_X0041_"      -> "PC_x005F_X0041_"
//   "SKU_x0041\x1C"  -> "SKU_x005F_x0041\x1C" (the writer's escape of \x1C would close "_x0041")
//   "Done\0\0"       -> "Done_x0000__x0000_"
//   "a\x01b"         -> as it is             (the writer makes it "a_x0001_b")
//   "PC_x41_"        -> as it is             (not an escape)
// The flag says whether anything was escaped; the text is left empty when not.
struct StoredText {
    bool escaped = false;
    std::string text;
};
StoredText stored_text(std::string_view text);

} // namespace logger
