#pragma once

#include <functional>
#include <memory>
#include <string>

#include "collect/collection_run.h"

class QMainWindow;
class QString;
class QWidget;

namespace logger {

class StopSignals;

// The main window: the form of output.ui set up on a plain QMainWindow ("MainWindow"), and what
// its widgets do. Widgets keep the form's object names (textBrowser, progressBar, resultsView,
// pushButton, pushButton_2, pushButton_3, saveViewButton, openWorkbookButton), by which tests
// and the operators' scripts find them. The keyboard's focus starts on pushButton.
//
// - The title names the tool and its version ("Print-log collector 2.0.0"); the icon, in the
//   title bar and the task bar, is the tool's.
// - pushButton runs a collection over the folders into the record list, on a thread of its own,
//   with its progress in progressBar and, once it ends, its jobs in the views of viewTabs: their
//   figures and charts in resultsView, the jobs in jobsView, the left-out ones in leftOutView,
//   narrowed by jobFilterBar's period, status, recipe and search (see JobHistory); pushButton_3
//   opens the output folder once a run has written it, openWorkbookButton the statistics
//   workbook that the last run wrote; saveViewButton saves the jobs shown to a CSV file or a
//   workbook that the operator chooses, once a run has collected some; printReportButton and
//   saveReportButton print the report of the jobs shown or save it as a PDF (see ReportOutput).
//   Until the first run the panel's placeholder says what a click does (the panel itself stays
//   empty). A failed run appends "Error: " and its message to the text panel; the window stays
//   usable.
// - pushButton_2, and closing the main window, end the program with status 0; during a run, once
//   the run has stopped.
// - A request of the system to end the program (SIGTERM, Ctrl-C, the console window closed)
//   does what pushButton_2 does: a run under way stops before its next job, or finishes writing,
//   and then the program ends. The event loop looks for one a few times a second.
class CollectorWindow {
  public:
    // The record list and the requests to end outlive the window.
    CollectorWindow(RecordList& log, const StopSignals& requests,
                    const RunFolders& folders = RunFolders());
    ~CollectorWindow();
    CollectorWindow(const CollectorWindow&) = delete;
    CollectorWindow& operator=(const CollectorWindow&) = delete;

    // The main window, shown by whoever built it.
    QMainWindow& window();
    // The kept jobs of the last completed run, typed, as the run handed them over with its
    // summary; none before the first.
    const RecordList& jobs() const;
    // What gives the local calendar time that places the periods and this week: the PC's
    // clock, unless set.
    void set_clock(std::function<Seconds()> now);
    // What asks where to save the report as a PDF: a file dialog, unless set; an empty path
    // cancels.
    void set_report_path_dialog(std::function<QString(QWidget*)> ask);
    // What asks where saveViewButton saves the jobs shown, given the name to propose: the save
    // dialog, unless set (tests set a function that answers at once, never a modal dialog).
    void set_export_path_chooser(std::function<std::string(const std::string&)> choose);

  private:
    struct Parts; // the main window and its form
    std::unique_ptr<Parts> parts_;
};

} // namespace logger
