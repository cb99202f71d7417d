#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "window/report_content.h"

class QPrintDialog;
class QPrinter;
class QPushButton;
class QWidget;

namespace logger {

class JobHistory;
class ResultsView;

// The main window's widgets that the report goes out from, named as in the form.
struct ReportWidgets {
    QPushButton* printReportButton;
    QPushButton* saveReportButton;
    ResultsView* resultsView; // its note line says how the report went
    JobHistory* history;      // the jobs shown
};

// The report of the jobs shown, printed or saved as a PDF from the window's buttons, which are
// enabled once a run has completed with jobs. The results view's note line says where the
// report went, or what failed on which file:
//   "Saved the report to /home/op/Documents/report.pdf."
//   "Could not save the report: cannot write '/x/report.pdf': No such file or directory"
class ReportOutput final : public QObject {
    Q_OBJECT

  public:
    // Asks where to save the PDF; an empty path when the operator cancels.
    using PathDialog = std::function<QString(QWidget* parent)>;

    // Lives as long as `parent`, the main window.
    ReportOutput(const ReportWidgets& widgets, QObject* parent);

    // Replaces the file dialog that asks for the PDF's path (tests open no modal dialogs).
    void set_path_dialog(PathDialog dialog);

    // The report of what the window shows now.
    ReportContent content() const;
    // printReportButton: the printer dialog, then the report on the printer chosen.
    void print();
    // saveReportButton: asks for a path, then writes the PDF there (".pdf" added where the name
    // has no such ending).
    void save_pdf();

    // The printer dialog over `printer`, A4 portrait set on it.
    static std::unique_ptr<QPrintDialog> print_dialog(QPrinter& printer, QWidget* parent);
    // Documents/report.pdf, in the file dialog for PDF reports.
    static QString ask_pdf_path(QWidget* parent);

  private:
    void enable();

    const ReportWidgets widgets_;
    PathDialog path_dialog_ = ask_pdf_path;
};

} // namespace logger
