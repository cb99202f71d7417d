#pragma once

#include <string>

#include "window/report_content.h"

class QPagedPaintDevice;

namespace logger {

// A report laid out on pages of a printer or a PDF, A4 portrait whichever the device's pages:
// the title block, the headline figures with their meanings and comparisons, the hours chart of
// the period and the recipe chart (drawn as the window draws them, in grey for black-and-white
// paper), the tables per recipe and per finish status, which continue on the next page with
// their header again, and the jobs that the run left out; "page N of M" at each page's foot.
// Throws std::runtime_error when the device cannot be painted on.
void draw_report(const ReportContent& content, QPagedPaintDevice& device);

// The report as a PDF file, written whole or not at all (WholeFile). A failure throws, as
// `cannot write 'C:/x/report.pdf': reason`.
void write_report_pdf(const ReportContent& content, const std::string& path);

} // namespace logger
