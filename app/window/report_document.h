#pragma once

#include <string>

#include "window/report_content.h"

class QPagedPaintDevice;
class QPageLayout;

namespace logger {

// The report's page: A4 portrait with margins of 15 mm, for the printer and the PDF alike.
QPageLayout report_page_layout();

// A report laid out on the pages of a printer or a PDF, whatever size the device's pages are
// (its callers set report_page_layout; the print dialog may change it): the title block, the
// headline figures with their meanings and comparisons, the hours chart of the period and the
// recipe chart (drawn as the window draws them, in grey for black-and-white paper), the tables per
// recipe and per finish status, which continue on the next page with their header again, how each
// recipe's jobs ended, and the jobs that the run left out; "page N of M" at each page's foot.
// Throws std::runtime_error when the device cannot be painted on.
void draw_report(const ReportContent& content, QPagedPaintDevice& device);

// The report as a PDF file, written whole or not at all (WholeFile). A failure throws, as
// `cannot write 'C:/x/report.pdf': reason`.
void write_report_pdf(const ReportContent& content, const std::string& path);

} // namespace logger
