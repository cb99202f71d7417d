/*
 * Lists the left-out job logs with their reasons, one row each under a filtered header row; an
 * empty list leaves the headers alone.
 */
#include "results/workbook/sheets.h"

namespace logger::workbook {

void write_left_out(Sheet& sheet, const std::vector<LeftOutJob>& left_out) {
    sheet.table(static_cast<lxw_row_t>(left_out.size()), 2);
    sheet.header(0, 0, "Job log", Sheet::Over::text);
    sheet.header(0, 1, "Reason", Sheet::Over::text);
    lxw_row_t row = 1;
    for (const LeftOutJob& job : left_out) {
        sheet.text(row, 0, job.job_log);
        // The row moves on only after its second cell.
        sheet.text(row++, 1, std::string(reason_text(job.reason)));
    }
    sheet.fit_columns();
}

} // namespace logger::workbook
