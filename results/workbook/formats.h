#pragma once

#include <xlsxwriter.h>

namespace logger::workbook {

// The number formats and styles of the workbook.
struct Formats {
    lxw_format* header;
    lxw_format* number_header; // over a column of numbers, aligned with them
    lxw_format* indented_header;
    lxw_format* indented_text;
    lxw_format* date_time;
    lxw_format* duration;
    lxw_format* total_duration;
    lxw_format* total_label; // the totals row's first cell
    lxw_format* total_rule;  // its other cells: the rule that sets the row apart
    lxw_format* two_places;  // hours
    lxw_format* percent;
    lxw_format* note;
    lxw_format* title;
    lxw_format* signed_time; // a negative total's text, aligned as the figures beside it

    explicit Formats(lxw_workbook* workbook);
};

} // namespace logger::workbook
