#pragma once

#include <QMainWindow>

#include "collect/collection_run.h"
#include "startup/stop_signals.h"
#include "ui_output.h"
#include "window/run_controller.h"

namespace logger {

// The main window's title, the tool's name and version ("Print-log collector 2.0.0"), and its
// icon in the title bar and the task bar.
void name_main_window(QMainWindow& window);

// pushButton runs a collection over the folders into the record list, on a thread of its own,
// with its progress in progressBar and its figures, once it ends, in resultsView;
// pushButton_3 opens the output folder once a run has written it, openWorkbookButton the
// statistics workbook that the last run wrote. Until the first run the panel's placeholder says
// what a click does (the panel itself stays empty). A failed run appends "Error: " and its message
// to the text panel; the window stays usable. The runs belong to the returned controller, a child
// of the main window.
RunController& connect_collect_button(Ui_MainWindow& ui, RecordList& log,
                                      const RunFolders& folders = RunFolders());

// pushButton_2, and closing the main window, end the program with status 0; during a run,
// once the run has stopped.
void connect_exit_button(Ui_MainWindow& ui, RunController& run);

// A request of the system to end the program (SIGTERM, Ctrl-C, the console window closed) does
// what pushButton_2 does: a run under way stops before its next job, or finishes writing, and
// then the program ends. The event loop looks for one a few times a second.
void connect_stop_signals(Ui_MainWindow& ui, const StopSignals& requests);

} // namespace logger
