/*
 * Creates the workbook's cell formats once, in a single constructor, for the sheet writers to
 * share. The library allocates each one and the workbook owns it, so nothing here frees them: the
 * pointers last until the workbook is closed and can't be used in another workbook.
 */
#include "results/workbook/formats.h"

namespace logger::workbook {

Formats::Formats(lxw_workbook* workbook) {
    header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_bottom(header, LXW_BORDER_THIN);
    number_header = workbook_add_format(workbook);
    format_set_bold(number_header);
    format_set_bottom(number_header, LXW_BORDER_THIN);
    format_set_align(number_header, LXW_ALIGN_RIGHT);
    indented_header = workbook_add_format(workbook);
    format_set_bold(indented_header);
    format_set_bottom(indented_header, LXW_BORDER_THIN);
    format_set_indent(indented_header, 1);
    indented_text = workbook_add_format(workbook);
    format_set_indent(indented_text, 1);
    date_time = workbook_add_format(workbook);
    format_set_num_format(date_time, "yyyy-mm-dd hh:mm:ss");
    duration = workbook_add_format(workbook);
    // The brackets keep the hours from wrapping at 24: 93907 seconds show as 26:05:07, where a
    // plain h would give 2:05:07.
    format_set_num_format(duration, "[h]:mm:ss");
    total_duration = workbook_add_format(workbook);
    format_set_num_format(total_duration, "[h]:mm:ss");
    format_set_bold(total_duration);
    format_set_top(total_duration, LXW_BORDER_THIN);
    total_label = workbook_add_format(workbook);
    format_set_bold(total_label);
    format_set_top(total_label, LXW_BORDER_THIN);
    format_set_indent(total_label, 1); // under the job names
    total_rule = workbook_add_format(workbook);
    format_set_top(total_rule, LXW_BORDER_THIN);
    // One format object for each look: the library looks a duplicate up anew for every cell.
    two_places = workbook_add_format(workbook);
    format_set_num_format(two_places, "0.00");
    percent = workbook_add_format(workbook);
    // The format multiplies by 100 itself, so the cells hold the ratio: 0.97 shows as 97%.
    format_set_num_format(percent, "0%");
    note = workbook_add_format(workbook);
    format_set_italic(note);
    title = workbook_add_format(workbook);
    format_set_bold(title);
    signed_time = workbook_add_format(workbook);
    format_set_align(signed_time, LXW_ALIGN_RIGHT);
}

} // namespace logger::workbook
