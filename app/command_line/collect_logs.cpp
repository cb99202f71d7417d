// collect_logs: one collection run without a window, for scheduled and headless use.

#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/output_folder.h"
#include "base/version.h"
#include "collect/collection_run.h"
#include "command_line/command_line.h"
#include "command_line/terminal.h"
#include "command_line/terminal_progress.h"
#include "results/summary_figures.h"
#include "startup/standard_streams.h"
#include "startup/stop_signals.h"
#include "startup/time_zone.h"

namespace {

constexpr std::string_view usage =
    "usage: collect_logs [--print-logs DIR] [--time-estimation-logs DIR] [--output DIR]\n"
    "                    [--summary]\n"
    "\n"
    "Runs one collection of the print logs, as the window's first button does.\n"
    "\n"
    "  --print-logs DIR            job logs and job folders (default C:/Vandrel/PrintLogs)\n"
    "  --time-estimation-logs DIR  time-estimation logs\n"
    "                              (default C:/Vandrel/Logs/TimeEstimationLogs)\n"
    "  --output DIR                where statistics.csv, statistics.xlsx and recipes/ go;\n"
    "                              every run empties it first, so a DIR that holds\n"
    "                              anything else is refused (default C:/output/)\n"
    "  --summary                   after the run, how many job logs were collected, why\n"
    "                              each of the others was left out, where the statistics\n"
    "                              workbook is, and its figures: total and average print\n"
    "                              time, estimate accuracy, the longest job, this week's\n"
    "                              and last week's hours, and the hours per recipe\n"
    "  --help                      this text\n"
    "  --version                   the name and version of the tool\n";

// The text panel of a console: every text, replaced or appended, is printed as it comes, as the
// transcript's own lines are, in place of the progress indicator when there is one.
class ConsolePanel final : public logger::TextPanel {
  public:
    explicit ConsolePanel(logger::TerminalProgress* progress) : progress_(progress) {}
    void setPlainText(const std::string& text) override { print(text); }
    void append(const std::string& text) override { print(text); }
    void print(const std::string& line) override {
        if (progress_ != nullptr)
            progress_->clear();
        std::cout << line << '\n' << std::flush;
    }

  private:
    logger::TerminalProgress* progress_;
};

int usage_error(const std::string& problem) {
    std::cerr << "collect_logs: " << problem << "\n" << usage;
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Started by a scheduler, the program may have no standard streams at all.
    logger::ensure_standard_streams();
    logger::name_local_time_zone();
    // The messages are UTF-8 text; the console shows them as such until the program ends.
    const logger::Utf8ConsoleOutput console;
    std::vector<std::string> arguments;
    try {
        arguments = logger::command_line_arguments(argc, argv);
    } catch (const std::invalid_argument& e) {
        return usage_error(e.what());
    }
    logger::RunFolders folders;
    bool summary = false;
    bool output_given = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help") {
            std::cout << usage;
            return 0;
        }
        if (argument == "--version") {
            std::cout << logger::product_name << ' ' << logger::product_version << '\n';
            return 0;
        }
        if (argument == "--summary") {
            summary = true;
            continue;
        }
        std::string* target = argument == "--print-logs"             ? &folders.print_logs
                              : argument == "--time-estimation-logs" ? &folders.time_estimation
                              : argument == "--output"               ? &folders.output
                                                                     : nullptr;
        if (target == nullptr)
            return usage_error("unknown argument '" + std::string(argument) + "'");
        if (i + 1 == arguments.size())
            return usage_error("option '" + std::string(argument) + "' needs a folder");
        *target = arguments[++i];
        output_given = output_given || target == &folders.output;
    }

    // Folders that a run would empty wrongly are refused before anything is read. The fixed
    // output folder is the tool's own; one named on the command line is emptied only when it
    // holds nothing but an earlier output.
    try {
        logger::check_run_folders(folders);
        if (output_given)
            logger::check_output_folder_contents(folders.output);
    } catch (const std::exception& e) {
        std::cerr << "collect_logs: " << e.what() << '\n';
        return 2;
    }

    // Progress only for a person watching: scripts and log files get the plain transcript.
    logger::TerminalProgress progress;
    logger::RunObserver quiet;
    const bool on_terminal = logger::standard_error_is_terminal();
    ConsolePanel panel(on_terminal ? &progress : nullptr);
    logger::RecordList log;
    logger::StopSignals stop_signals;
    logger::StoppingObserver observer(on_terminal ? progress : quiet, stop_signals);
    try {
        const logger::RunResults result = logger::logic(
            folders, log, panel, observer, {.started_at = logger::local_calendar_now()});
        progress.clear();
        if (result.stopped) {
            std::cerr << "collect_logs: stopped before writing; the output folder is as it was\n";
            return stop_signals.exit_status();
        }
        if (summary) {
            for (const std::string& line : logger::summary_lines(result))
                std::cout << line << '\n';
            const auto figures =
                logger::summary_figures(result.figures, logger::local_calendar_now());
            for (const std::string& line : logger::summary_figure_lines(figures))
                std::cout << line << '\n';
        }
    } catch (const std::exception& e) {
        progress.clear();
        std::cout.flush();
        std::cerr << "error: " << e.what() << std::endl;
        return 1;
    }
    // Asked to end while writing: the output was finished first.
    if (stop_signals.received())
        return stop_signals.exit_status();
    // The output is whole, but whoever read the transcript has not had it all.
    if (!std::cout.flush()) {
        std::cerr << "collect_logs: standard output was closed before the transcript's end; the "
                     "output is whole\n";
        return 1;
    }
    return 0;
}
