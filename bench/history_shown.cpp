// history_shown: how long the window's job history takes to show a choice over many jobs.
// Makes JOBS job records in memory as the collection run types them (two years of starts, ~40
// recipes, a few statuses), builds the history's widgets as the form lays them out (the filter bar
// above the tabs: the results scrolled, the jobs table, the left-out jobs) in a window of the
// form's first size drawn offscreen, and times, RUNS times each, a run's jobs shown, a period, a
// status and a recipe chosen, a search's next letter and Show all, with the summary's tab shown
// and then the jobs' ("_summary", "_jobs"), and a sort by four columns; each time includes the
// events that follow and a repaint of the window;
// last, the PDF report of every job written to a temporary file, and every job exported to a CSV
// file and to a workbook.
// Prints a line per measure, the median in milliseconds, then the resident memory of the records
// and what showing them added. Run it with QT_QPA_PLATFORM=offscreen where there is no display.
//
//   history_shown JOBS RUNS
//   -> time show_run 412.3
//      ...
//      time report_pdf 95.1
//      time export_csv 40.2
//      time export_xlsx 610.5
//      memory records_mib 61.2 shown_mib 20.4 ratio 0.33

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/archive_dates.h"
#include "collect/collection_run.h"
#include "measuring.h"
#include "random_source.h"
#include "results/job_table.h"
#include "results/workbook_summary.h"
#include "window/job_filter_bar.h"
#include "window/job_history.h"
#include "window/jobs_view.h"
#include "window/left_out_view.h"
#include "window/report_content.h"
#include "window/report_document.h"
#include "window/results_view.h"

namespace {

using logger::Seconds;
using logger::bench::median;
using logger::bench::RandomSource;

constexpr Seconds day = 86400;

// The resident memory of this process, in bytes.
double resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// As the job logs write a time: "2025-03-04__10-20-30".
logger::DateTime log_time(Seconds seconds) {
    return {seconds, logger::bench::job_time_text(seconds)};
}

logger::Count count(std::int64_t value) {
    return {value, std::to_string(value)};
}

const std::vector<std::string>& recipe_names() {
    static const std::vector<std::string> names = [] {
        const char* const kinds[] = {"Fine pitch", "Standard", "Rezept Ü", "HDI",
                                     "Flex",       "Antenna",  "Sensor",   "Power"};
        std::vector<std::string> list;
        for (int i = 0; i < 40; ++i)
            list.push_back(std::string(kinds[i % 8]) + " " + std::to_string(i / 8 + 1) +
                           (i % 3 == 0 ? " v2" : ""));
        return list;
    }();
    return names;
}

// The jobs of two years up to `last`, in start order, as the collection run keeps them.
logger::RecordList make_jobs(std::size_t jobs, Seconds last) {
    RandomSource random(1);
    const char* const statuses[] = {"Finished", "Finished", "Finished", "Finished",
                                    "Aborted",  "Failed",   "Stopped"};
    const Seconds first = last - 730 * day;
    logger::RecordList records;
    records.reserve(jobs);
    for (std::size_t i = 0; i < jobs; ++i) {
        logger::JobRecord job = logger::create_job_record();
        char name[64];
        std::snprintf(name, sizeof name, "Board %06lld rev %c",
                      static_cast<long long>(random.between(0, 999999)),
                      static_cast<char>('A' + random.between(0, 5)));
        job.set("File Name", std::string(name));
        if (random.between(0, 19) == 0)
            job.set("Recipe", logger::NoRecipe{});
        else
            job.set("Recipe", recipe_names()[static_cast<std::size_t>(random.between(0, 39))]);
        job.set("VandrelPC", std::string("VANDREL-0") + std::to_string(random.between(1, 3)));
        const Seconds spent =
            random.between(0, 99) == 0 ? -random.between(1, 3600) : random.between(600, 6 * 3600);
        if (random.between(0, 3) != 0)
            job.set("Initial Time Estimation",
                    logger::duration_value(spent > 0 ? spent + random.between(-900, 900) : 3600));
        const Seconds start =
            first + static_cast<Seconds>(i) * (last - first) / static_cast<Seconds>(jobs);
        job.set("StartTime", log_time(start));
        job.set("End Time", log_time(start + spent));
        job.set("Conductor Slice Thickness", 12.5);
        job.set("Insulator Slice Thickness", 25.0);
        job.set("Tray Temp", static_cast<double>(random.between(40, 60)));
        job.set("Resolution", std::string("1200 dpi"));
        const std::int64_t conductor = random.between(100, 900);
        const std::int64_t insulator = random.between(100, 900);
        job.set("Insulator Slices", count(insulator));
        job.set("Conductor Slices", count(conductor));
        job.set("Total Slices", count(conductor + insulator));
        job.set("Percentage", static_cast<double>(random.between(0, 10000)) / 100.0);
        job.set("Finish Status", std::string(statuses[random.between(0, 6)]));
        job.set("Time spent", logger::duration_value(spent));
        records.push_back(std::move(job));
    }
    return records;
}

struct Window {
    QWidget root;
    logger::JobFilterBar* bar;
    logger::ResultsView* results;
    logger::JobsView* jobs;
    logger::LeftOutView* left_out;
    QTabWidget* tabs;
    logger::JobHistory* history;

    Window() {
        // As the form lays them out: the filter bar above the tabs, the results scrolled in the
        // first tab, the window at its first size.
        auto* layout = new QVBoxLayout(&root);
        bar = new logger::JobFilterBar(&root);
        layout->addWidget(bar);
        tabs = new QTabWidget(&root);
        layout->addWidget(tabs, 1);
        auto* summary_page = new QWidget;
        auto* scroll = new QScrollArea(summary_page);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setWidget(results = new logger::ResultsView);
        (new QVBoxLayout(summary_page))->addWidget(scroll);
        tabs->addTab(summary_page, "Summary");
        // Each view on a page of its own, as in the form: the tabs are named by their pages.
        auto* jobs_page = new QWidget;
        (new QVBoxLayout(jobs_page))->addWidget(jobs = new logger::JobsView(jobs_page));
        tabs->addTab(jobs_page, "Jobs");
        auto* left_out_page = new QWidget;
        (new QVBoxLayout(left_out_page))
            ->addWidget(left_out = new logger::LeftOutView(left_out_page));
        tabs->addTab(left_out_page, "Left out");
        history = new logger::JobHistory({.jobFilterBar = bar,
                                          .resultsView = results,
                                          .jobsView = jobs,
                                          .leftOutView = left_out,
                                          .viewTabs = tabs},
                                         &root);
        root.resize(1060, 530);
        root.show();
    }

    // A step, the events it leaves and the window drawn again, in milliseconds.
    template <typename Step> double time(Step step) {
        const auto started = std::chrono::steady_clock::now();
        step();
        QApplication::processEvents();
        root.repaint();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    }

    void settle() {
        QApplication::processEvents();
        root.repaint();
    }

    QComboBox& combo(const char* name) { return *bar->findChild<QComboBox*>(name); }
    QLineEdit& search() { return *bar->findChild<QLineEdit*>("searchField"); }

    void choose_preset(logger::PeriodPreset preset) {
        QComboBox& period = combo("periodChoice");
        period.setCurrentIndex(period.findData(static_cast<int>(preset)));
    }

    int column(const std::string& name) {
        const auto& columns = jobs->model().columns();
        return static_cast<int>(std::find(columns.begin(), columns.end(), name) - columns.begin());
    }
};

void print(const char* what, std::vector<double> times) {
    std::printf("time %s %.2f\n", what, median(std::move(times)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::stoi(argv[1]) < 1 || std::stoi(argv[2]) < 1) {
        std::fprintf(stderr, "usage: history_shown JOBS RUNS\n");
        return 2;
    }
    const auto job_count = static_cast<std::size_t>(std::stoul(argv[1]));
    const int runs = std::stoi(argv[2]);
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    Window window;
    const Seconds now = *logger::calendar_seconds(2026, 6, 15, 12, 0, 0);
    window.history->set_clock([now] { return now; });
    window.settle();

    const double before_records = resident_bytes();
    auto jobs = std::make_shared<const logger::RecordList>(make_jobs(job_count, now - day));
    const double after_records = resident_bytes();
    logger::RunResults results;
    results.jobs_listed = job_count + job_count / 100;
    results.jobs_kept = job_count;
    for (std::size_t i = 0; i < job_count / 100; ++i)
        results.left_out.push_back({"Board " + std::to_string(i) + ".log",
                                    "Board " + std::to_string(i),
                                    logger::LeftOutReason::no_job_folder});
    results.figures = logger::summarise_jobs(*jobs, results.jobs_listed, results.left_out.size());
    results.job_folders.assign(job_count, "jobs/Board");
    // What the first run's jobs add, before anything else is made.
    const double before_shown = resident_bytes();
    std::vector<double> show_run{window.time([&] { window.history->show_run(results, jobs); })};
    const double after_shown = resident_bytes();
    for (int i = 1; i < runs; ++i)
        show_run.push_back(window.time([&] { window.history->show_run(results, jobs); }));
    print("show_run", show_run);

    using logger::PeriodPreset;
    // Each choice with the figures and charts in view, then with the jobs' rows.
    for (const int tab : {0, 1}) {
        window.tabs->setCurrentIndex(tab);
        const std::string in = tab == 0 ? "_summary" : "_jobs";
        std::vector<double> last_month, last_year, status, recipe, search, show_all;
        for (int i = 0; i < runs; ++i) {
            window.choose_preset(PeriodPreset::all);
            window.settle();
            last_month.push_back(
                window.time([&] { window.choose_preset(PeriodPreset::last_month); }));
            last_year.push_back(
                window.time([&] { window.choose_preset(PeriodPreset::last_year); }));
            window.choose_preset(PeriodPreset::all);
            window.settle();
            status.push_back(window.time([&] { window.combo("statusChoice").setCurrentIndex(2); }));
            recipe.push_back(window.time([&] { window.combo("recipeChoice").setCurrentIndex(3); }));
            window.combo("statusChoice").setCurrentIndex(0);
            window.combo("recipeChoice").setCurrentIndex(0);
            // One more letter each time; each keeps most of the jobs, as a search's first letters
            // do.
            const std::string typed =
                std::string("board 0").substr(0, static_cast<std::size_t>(i % 7));
            window.search().setText(QString::fromStdString(typed));
            window.settle();
            search.push_back(window.time([&] {
                window.search().setText(QString::fromStdString(
                    std::string("board 0").substr(0, static_cast<std::size_t>(i % 7 + 1))));
            }));
            window.choose_preset(PeriodPreset::last_year);
            window.combo("statusChoice").setCurrentIndex(1);
            window.settle();
            show_all.push_back(window.time(
                [&] { window.bar->findChild<QPushButton*>("showAllButton")->click(); }));
        }
        print(("period_last_month" + in).c_str(), last_month);
        print(("period_last_year" + in).c_str(), last_year);
        print(("status" + in).c_str(), status);
        print(("recipe" + in).c_str(), recipe);
        print(("search_letter" + in).c_str(), search);
        print(("show_all" + in).c_str(), show_all);
    }
    window.tabs->setCurrentIndex(1);

    QTableView& table = window.jobs->table();
    for (const char* column : {"File Name", "StartTime", "Time spent", "Recipe"}) {
        std::vector<double> sorted;
        for (int i = 0; i < runs; ++i) {
            // Back to record order, so that each sort starts from the same rows.
            table.horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
            window.settle();
            sorted.push_back(window.time(
                [&] { table.sortByColumn(window.column(column), Qt::AscendingOrder); }));
        }
        std::string name = std::string("sort_") + column;
        std::replace(name.begin(), name.end(), ' ', '_');
        print(name.c_str(), sorted);
    }

    // The report of every job, as saveReportButton writes it.
    window.combo("statusChoice").setCurrentIndex(0);
    window.choose_preset(PeriodPreset::all);
    window.settle();
    const std::string pdf =
        (std::filesystem::temp_directory_path() / "history_shown_report.pdf").string();
    std::vector<double> report;
    for (int i = 0; i < runs; ++i)
        report.push_back(window.time([&] {
            const logger::JobHistory& history = *window.history;
            logger::write_report_pdf(logger::report_content(history.records(), history.shown(),
                                                            history.filter(), history.left_out(),
                                                            history.now()),
                                     pdf);
        }));
    std::filesystem::remove(pdf);
    print("report_pdf", report);

    // The jobs shown saved as saveViewButton saves them, to a CSV file and to a workbook.
    const auto temp = std::filesystem::temp_directory_path();
    for (const char* form : {"csv", "xlsx"}) {
        const std::string file = (temp / ("history_shown_export." + std::string(form))).string();
        std::vector<double> exported;
        for (int i = 0; i < runs; ++i)
            exported.push_back(window.time([&] {
                window.history->export_shown(file, (temp / "history_shown_output").string());
            }));
        std::filesystem::remove(file);
        print(("export_" + std::string(form)).c_str(), exported);
    }

    const double records_mib = (after_records - before_records) / (1024.0 * 1024.0);
    const double shown_mib = (after_shown - before_shown) / (1024.0 * 1024.0);
    std::printf("memory records_mib %.1f shown_mib %.1f ratio %.2f\n", records_mib, shown_mib,
                shown_mib / records_mib);
}
