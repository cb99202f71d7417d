#include "window/collector_window.h"

#include <QIcon>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include "base/version.h"
#include "startup/stop_signals.h"
#include "ui_output.h"
#include "window/job_history.h"
#include "window/report_output.h"
#include "window/run_controller.h"

namespace logger {

struct CollectorWindow::Parts {
    QMainWindow window;
    Ui_MainWindow form;
    RunController* run = nullptr;   // a child of the window
    JobHistory* history = nullptr;  // a child of the window
    ReportOutput* report = nullptr; // a child of the window
};

namespace {

void name_main_window(QMainWindow& window) {
    window.setWindowTitle(
        QString("%1 %2").arg(QString::fromUtf8(product_name), QString::fromUtf8(product_version)));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 256})
        icon.addFile(QString(":/icon/%1.png").arg(size), QSize(size, size));
    window.setWindowIcon(icon);
}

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

// The runs belong to the returned controller, a child of the main window.
RunController& connect_collect_button(Ui_MainWindow& ui, RecordList& log, const RunFolders& folders,
                                      JobHistory& history) {
    ui.textBrowser->setPlaceholderText(panel_placeholder(ui.pushButton->text(), folders));
    const RunWidgets widgets{.pushButton = ui.pushButton,
                             .pushButton_3 = ui.pushButton_3,
                             .openWorkbookButton = ui.openWorkbookButton,
                             .saveViewButton = ui.saveViewButton,
                             .progressBar = ui.progressBar,
                             .textBrowser = ui.textBrowser,
                             .resultsView = ui.resultsView,
                             .history = &history};
    auto* run = new RunController(widgets, log, folders, ui.pushButton->window());
    QObject::connect(ui.pushButton, &QPushButton::clicked, run, &RunController::logic);
    QObject::connect(ui.pushButton_3, &QPushButton::clicked, run,
                     &RunController::open_output_folder);
    QObject::connect(ui.openWorkbookButton, &QPushButton::clicked, run,
                     &RunController::open_workbook);
    QObject::connect(ui.saveViewButton, &QPushButton::clicked, run, &RunController::save_view);
    return *run;
}

// The keyboard's way through the window: collect first, then the choices of the jobs shown, the
// views of them (the charts and tables inside keep their own order), the other buttons, and the
// panel last.
void set_tab_order(QMainWindow& window) {
    const auto chain = [&](std::initializer_list<const char*> names) {
        QWidget* before = nullptr;
        for (const char* name : names) {
            auto* next = window.findChild<QWidget*>(name);
            if (before != nullptr && next != nullptr)
                QWidget::setTabOrder(before, next);
            before = next;
        }
    };
    chain({"pushButton", "periodChoice", "periodFrom", "periodTo", "statusChoice", "recipeChoice",
           "searchField", "showAllButton", "viewTabs"});
    chain({"leftOutTable", "openWorkbookButton", "pushButton_3", "saveViewButton",
           "printReportButton", "saveReportButton", "pushButton_2", "textBrowser"});
}

void connect_exit_button(Ui_MainWindow& ui, RunController& run) {
    QObject::connect(ui.pushButton_2, &QPushButton::clicked, &run, &RunController::finish);
    ui.pushButton_2->window()->installEventFilter(&run);
}

void connect_stop_signals(Ui_MainWindow& ui, const StopSignals& requests) {
    // A signal handler may do next to nothing: the event loop looks at what it noted.
    QPushButton* exit = ui.pushButton_2;
    auto* timer = new QTimer(exit->window());
    QObject::connect(timer, &QTimer::timeout, exit, [&requests, timer, exit] {
        if (!requests.received())
            return;
        timer->stop();
        exit->click();
    });
    timer->start(100);
}

} // namespace

CollectorWindow::CollectorWindow(RecordList& log, const StopSignals& requests,
                                 const RunFolders& folders)
    : parts_(std::make_unique<Parts>()) {
    Ui_MainWindow& form = parts_->form;
    form.setupUi(&parts_->window);
    name_main_window(parts_->window);
    parts_->history = new JobHistory({.jobFilterBar = form.jobFilterBar,
                                      .resultsView = form.resultsView,
                                      .jobsView = form.jobsView,
                                      .leftOutView = form.leftOutView,
                                      .viewTabs = form.viewTabs},
                                     &parts_->window);
    RunController& run = connect_collect_button(form, log, folders, *parts_->history);
    parts_->run = &run;
    parts_->report = new ReportOutput({.printReportButton = form.printReportButton,
                                       .saveReportButton = form.saveReportButton,
                                       .resultsView = form.resultsView,
                                       .history = parts_->history},
                                      &parts_->window);
    connect_exit_button(form, run);
    connect_stop_signals(form, requests);
    // The results' note line under the tabs, in view whichever of them is shown.
    form.historyLayout->addWidget(&form.resultsView->note_label());
    set_tab_order(parts_->window);
    // Space or Enter at start collects, as the button that has the focus says.
    form.pushButton->setFocus(Qt::OtherFocusReason);
}

void CollectorWindow::set_clock(std::function<Seconds()> now) {
    parts_->history->set_clock(std::move(now));
}

void CollectorWindow::set_report_path_dialog(std::function<QString(QWidget*)> ask) {
    parts_->report->set_path_dialog(std::move(ask));
}

void CollectorWindow::set_export_path_chooser(
    std::function<std::string(const std::string&)> choose) {
    parts_->run->set_export_path_chooser(std::move(choose));
}

CollectorWindow::~CollectorWindow() = default;

QMainWindow& CollectorWindow::window() {
    return parts_->window;
}

const RecordList& CollectorWindow::jobs() const {
    return parts_->run->jobs();
}

} // namespace logger
