// results_shown: how long the window takes from the end of a collection run to its results on
// screen. Runs the collection over the folders, then, RUNS times, formats the figures (as the
// worker does), hands them to the window's results view and paints the whole window (as the
// window does once the results arrive), and prints the medians in wall seconds: the run, and
// the time from its end to the results shown. Run it with QT_QPA_PLATFORM=offscreen where there
// is no display.
//
//   results_shown PRINT_LOGS TIME_ESTIMATION_LOGS OUTPUT RUNS
//   -> run 1.105 shown 0.0123

#include <QApplication>
#include <QMainWindow>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "collect/collection_run.h"
#include "measuring.h"
#include "results/summary_figures.h"
#include "startup/stop_signals.h"
#include "startup/time_zone.h"
#include "window/collector_window.h"
#include "window/results_view.h"

namespace {

using logger::bench::median;
using logger::bench::SilentPanel;

template <typename Step> double seconds_of(Step step) {
    const auto started = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::stoi(argv[4]) < 1) {
        std::fprintf(stderr, "usage: results_shown PRINT_LOGS TIME_ESTIMATION_LOGS OUTPUT RUNS\n");
        return 2;
    }
    const logger::RunFolders folders{argv[1], argv[2], argv[3]};
    const int runs = std::stoi(argv[4]);
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    logger::RecordList window_log;
    const logger::StopSignals requests;
    logger::CollectorWindow collector(window_log, requests, folders);
    QMainWindow& window = collector.window();
    window.show();
    auto& results_view = *window.findChild<logger::ResultsView*>("resultsView");
    QApplication::processEvents();
    try {
        SilentPanel panel;
        logger::RecordList records;
        logger::RunResults results;
        const double run = seconds_of([&] { results = logger::logic(folders, records, panel); });
        std::vector<double> shown;
        for (int i = 0; i < runs; ++i) {
            results_view.show_sentence("collecting");
            QApplication::processEvents();
            shown.push_back(seconds_of([&] {
                results_view.show_figures(
                    logger::summary_figures(results.figures, logger::local_calendar_now()));
                // The layouts take the new widgets in, then the window is drawn.
                QApplication::processEvents();
                window.repaint();
            }));
        }
        std::printf("run %.3f shown %.4f\n", run, median(shown));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "results_shown: %s\n", e.what());
        return 1;
    }
}
