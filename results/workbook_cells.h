#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "domain/job_record.h"

namespace logger {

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
