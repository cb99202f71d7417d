/*
 * Joins the window's two report buttons to the report's layout and to the results view's note
 * line. Both print and save_pdf first ask the operator where the report goes, then build its
 * content from the job history, hand it on to draw_report or write_report_pdf, and end with a note
 * of success or failure. Exceptions on the way are caught here, so that none leaves a slot called
 * from Qt's event loop. A cancelled dialog returns early and leaves the note as it was.
 */
#include "window/report_output.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

#include <exception>

#include "window/job_history.h"
#include "window/report_document.h"
#include "window/results_view.h"

namespace logger {

ReportOutput::ReportOutput(const ReportWidgets& widgets, QObject* parent)
    : QObject(parent), widgets_(widgets) {
    setObjectName("reportOutput");
    connect(widgets_.printReportButton, &QPushButton::clicked, this, &ReportOutput::print);
    connect(widgets_.saveReportButton, &QPushButton::clicked, this, &ReportOutput::save_pdf);
    connect(widgets_.history, &JobHistory::run_shown, this, &ReportOutput::enable);
    // The signal covers only later changes; this call sets the buttons' state at the start.
    enable();
}

void ReportOutput::set_path_dialog(PathDialog dialog) {
    path_dialog_ = std::move(dialog);
}

void ReportOutput::enable() {
    // Goes by records() alone: how many jobs shown() holds has no effect on the buttons.
    const bool jobs = !widgets_.history->records().empty();
    widgets_.printReportButton->setEnabled(jobs);
    widgets_.saveReportButton->setEnabled(jobs);
}

ReportContent ReportOutput::content() const {
    const JobHistory& history = *widgets_.history;
    return report_content(history.records(), history.shown(), history.filter(), history.left_out(),
                          history.now());
}

std::unique_ptr<QPrintDialog> ReportOutput::print_dialog(QPrinter& printer, QWidget* parent) {
    // Set before the dialog is built over the printer, so that what the operator changes in the
    // dialog comes after this layout and is not overwritten by it.
    printer.setPageLayout(report_page_layout());
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    dialog->setObjectName("printReportDialog");
    dialog->setWindowTitle("Print report");
    return dialog;
}

QString ReportOutput::ask_pdf_path(QWidget* parent) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, "Save report as PDF", documents + "/report.pdf",
                                        "Report (*.pdf)");
}

void ReportOutput::print() {
    QPrinter printer(QPrinter::HighResolution);
    const auto dialog = print_dialog(printer, widgets_.printReportButton->window());
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Printing to a file sets an output file name, and the note then names that file instead of
    // the printer.
    const QString name =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    try {
        draw_report(content(), printer);
        widgets_.resultsView->show_note("Sent the report to " + name + ".");
    } catch (const std::exception& error) {
        widgets_.resultsView->show_note("Could not print the report on " + name + ": " +
                                        QString::fromStdString(error.what()));
    }
}

void ReportOutput::save_pdf() {
    QString path = path_dialog_(widgets_.saveReportButton->window());
    if (path.isEmpty())
        return;
    if (!path.endsWith(".pdf", Qt::CaseInsensitive))
        path += ".pdf";
    try {
        write_report_pdf(content(), path.toStdString());
        widgets_.resultsView->show_note("Saved the report to " + path + ".");
    } catch (const std::exception& error) {
        widgets_.resultsView->show_note("Could not save the report: " +
                                        QString::fromStdString(error.what()));
    }
}

} // namespace logger
