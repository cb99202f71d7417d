#include "window/main_window.h"

#include <QIcon>
#include <QString>
#include <QTimer>

#include "base/version.h"

namespace logger {

void name_main_window(QMainWindow& window) {
    window.setWindowTitle(
        QString("%1 %2").arg(QString::fromUtf8(product_name), QString::fromUtf8(product_version)));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256})
        icon.addFile(QString(":/icon/%1.png").arg(size), QSize(size, size));
    window.setWindowIcon(icon);
}

namespace {

// What the empty text panel shows before the first run: the folders that a collection reads,
// the one it writes, and the button that starts it.
QString panel_placeholder(const QString& button, const RunFolders& folders) {
    return QString("Press \"%1\" to collect the print jobs' logs:\n"
                   "it reads the print logs and job folders in %2\n"
                   "and the time-estimation logs in %3,\n"
                   "then empties %4 and writes statistics.csv, statistics.xlsx\n"
                   "and a copy of every recipe used there.")
        .arg(QString(button).remove('&'), QString::fromStdString(folders.print_logs),
             QString::fromStdString(folders.time_estimation),
             QString::fromStdString(folders.output));
}

} // namespace

RunController& connect_collect_button(Ui_MainWindow& ui, RecordList& log,
                                      const RunFolders& folders) {
    ui.textBrowser->setPlaceholderText(panel_placeholder(ui.pushButton->text(), folders));
    auto* run = new RunController(ui, log, folders, ui.pushButton->window());
    QObject::connect(ui.pushButton, &QPushButton::clicked, run, &RunController::logic);
    QObject::connect(ui.pushButton_3, &QPushButton::clicked, run,
                     &RunController::open_output_folder);
    QObject::connect(ui.openWorkbookButton, &QPushButton::clicked, run,
                     &RunController::open_workbook);
    return *run;
}

void connect_exit_button(Ui_MainWindow& ui, RunController& run) {
    QObject::connect(ui.pushButton_2, &QPushButton::clicked, &run, &RunController::finish);
    ui.pushButton_2->window()->installEventFilter(&run);
}

void connect_stop_signals(Ui_MainWindow& ui, const StopSignals& requests) {
    // A signal handler may do next to nothing: the event loop looks at what it noted.
    auto* timer = new QTimer(ui.pushButton_2->window());
    QObject::connect(timer, &QTimer::timeout, ui.pushButton_2, [&requests, timer, &ui] {
        if (!requests.received())
            return;
        timer->stop();
        ui.pushButton_2->click();
    });
    timer->start(100);
}

} // namespace logger
