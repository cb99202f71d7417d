#pragma once

#include <string>

class QWidget;

namespace logger {

// Asks where to save the jobs shown, in the Documents folder at first, under the proposed name
// ("print jobs 2026-12.csv"), as a CSV file or a workbook. A name typed without an ending gets
// the ending of the form chosen in the dialog: "May" with "Workbook (*.xlsx)" is "May.xlsx".
// Empty when the operator cancels.
std::string ask_export_path(QWidget* parent, const std::string& proposed);

} // namespace logger
