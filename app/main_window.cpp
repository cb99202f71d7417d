/*
 * Connects the form's buttons to one RunController, which connect_collect_button() creates and
 * returns so that connect_exit_button() can use the same one.
 */
#include "main_window.h"

namespace logger {

RunController& connect_collect_button(Ui_MainWindow& ui, RecordList& log,
                                      const RunFolders& folders) {
    auto* run = new RunController(ui, log, folders, ui.pushButton->window());
    QObject::connect(ui.pushButton, &QPushButton::clicked, run, &RunController::logic);
    QObject::connect(ui.pushButton_3, &QPushButton::clicked, run,
                     &RunController::open_output_folder);
    return *run;
}

void connect_exit_button(Ui_MainWindow& ui, RunController& run) {
    QObject::connect(ui.pushButton_2, &QPushButton::clicked, &run, &RunController::finish);
    // As an event filter, run sees the window's events before the window does.
    ui.pushButton_2->window()->installEventFilter(&run);
}

} // namespace logger
