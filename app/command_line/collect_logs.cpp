// collect_logs: one collection run without a window, for scheduled and headless use.

#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/output_folder.h"
#include "base/version.h"
#include "collect/collection_run.h"
#include "command_line/command_line.h"
#include "command_line/narrowing_options.h"
#include "command_line/terminal.h"
#include "command_line/terminal_progress.h"
#include "results/job_filter.h"
#include "results/summary_figures.h"
#include "results/view_export.h"
#include "startup/standard_streams.h"
#include "startup/stop_signals.h"
#include "startup/time_zone.h"

namespace {

// Printed to standard output for --help and to standard error after a usage error. The default
// folders and period names are spelled out here by hand, while the run takes them from RunFolders
// and from the preset names, so a change there has to be made here too.
constexpr std::string_view usage =
    "usage: collect_logs [--print-logs DIR] [--time-estimation-logs DIR] [--output DIR]\n"
    "                    [--summary [--period NAME | --from DAY --to DAY] [--status TEXT]\n"
    "                               [--recipe NAME | --without-recipe] [--search TEXT]]\n"
    "                    [--export FILE.csv | --export FILE.xlsx]\n"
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
    "  --export FILE               after the run, writes its jobs to FILE too: a CSV file\n"
    "                              as statistics.csv is for FILE.csv, a workbook as\n"
    "                              statistics.xlsx is for FILE.xlsx; a FILE in the output\n"
    "                              folder is refused, as every run empties it\n"
    "                              (--export \"C:/Users/ops/Documents/May.xlsx\")\n"
    "\n"
    "These narrow the figures of --summary and the jobs of --export to some of the run's\n"
    "jobs; statistics.csv, the workbook and the recipes stay the whole run's:\n"
    "\n"
    "  --period NAME               the jobs started in a period of the PC's calendar: all,\n"
    "                              this-week, last-week, this-month, last-month,\n"
    "                              last-30-days, last-90-days, this-year or last-year;\n"
    "                              each figure is compared with the period before\n"
    "                              (--summary --period last-month)\n"
    "  --from DAY, --to DAY        the jobs started from one day to the other, both\n"
    "                              included, DAY as YYYY-MM-DD; --from alone runs to today,\n"
    "                              --to alone from the first job's start; compared with as\n"
    "                              many days before (--summary --from 2023-05-01\n"
    "                              --to 2023-05-31)\n"
    "  --status TEXT               the jobs whose finish status is TEXT as the job logs\n"
    "                              write it, \"\" for those without one\n"
    "                              (--summary --status Aborted)\n"
    "  --recipe NAME               the jobs of the recipe NAME as statistics.csv writes it\n"
    "                              (--summary --recipe \"Fine pitch\")\n"
    "  --without-recipe            the jobs whose folders name no recipe, written\n"
    "                              \"no pcbjc file\" (--summary --without-recipe)\n"
    "  --search TEXT               the jobs whose name or recipe holds TEXT, whatever its\n"
    "                              case and accents (--summary --search bank)\n"
    "\n"
    "  --help                      this text\n"
    "  --version                   the name and version of the tool\n";

// The text panel of a console: every text, replaced or appended, is printed as it comes, as the
// transcript's own lines are, in place of the progress indicator when there is one.
class ConsolePanel final : public logger::TextPanel {
  public:
    // The indicator is borrowed and may be null, which means that nothing is drawn. It must
    // outlive the panel; main() declares it first for that reason.
    explicit ConsolePanel(logger::TerminalProgress* progress) : progress_(progress) {}
    void setPlainText(const std::string& text) override { print(text); }
    void append(const std::string& text) override { print(text); }
    void print(const std::string& line) override {
        // Indicator and transcript can share one terminal line. Blanking first keeps the tail of a
        // longer indicator from showing behind a shorter line.
        if (progress_ != nullptr)
            progress_->clear();
        // Flushed line by line, because the indicator goes out through standard error: a line left
        // in the buffer would appear after a later drawing, and a reader on a pipe would get it
        // late.
        std::cout << line << '\n' << std::flush;
    }

  private:
    logger::TerminalProgress* progress_;
};

// The returned 2 is meant to be returned by main() at once. The text goes to standard error, so
// that a script reading standard output never takes it for a transcript.
int usage_error(const std::string& problem) {
    std::cerr << "collect_logs: " << problem << "\n" << usage;
    return 2;
}

} // namespace

// Parses the whole command line, checks options and folders, runs the collection, then prints the
// figures and writes the export. Status 0 is a complete run, --help or --version; 2 is a command
// line or folder refused before the run; 1 is a failure during the run or its printing; a request
// to end gives the status of StopSignals.
int main(int argc, char* argv[]) {
    // Started by a scheduler, the program may have no standard streams at all.
    logger::ensure_standard_streams();
    // Done before anything below asks for the local calendar time.
    logger::name_local_time_zone();
    // The messages are UTF-8 text; the console shows them as such until the program ends.
    const logger::Utf8ConsoleOutput console;
    std::vector<std::string> arguments;
    try {
        arguments = logger::command_line_arguments(argc, argv);
    } catch (const std::invalid_argument& e) {
        return usage_error(e.what());
    }
    // Holds the default folders; an option replaces only its own, so the others stay in force.
    logger::RunFolders folders;
    bool summary = false;
    bool output_given = false;
    std::optional<std::string> export_file;
    logger::NarrowingOptions narrowing;
    // Starts at 1, past the program's name. An option with a value moves i on by one itself, so
    // the value is not read as an option in the next round.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // A view into the vector, which the loop does not change, so it stays valid when i moves
        // on to the value.
        const std::string_view argument = arguments[i];
        // Takes effect as soon as it is reached: "--help --bad" prints the text and ends with 0,
        // while "--bad --help" is a usage error.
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
        if (argument == "--export") {
            // A second file is refused, whereas a folder option given twice simply keeps its last
            // value.
            if (export_file)
                return usage_error("option '--export' is given twice");
            if (i + 1 == arguments.size())
                return usage_error("option '--export' needs a file");
            export_file = arguments[++i];
            continue;
        }
        if (logger::NarrowingOptions::is_flag(argument)) {
            // A flag has no value, so take() gets its default, an empty text.
            if (const auto problem = narrowing.take(argument))
                return usage_error(*problem);
            continue;
        }
        if (logger::NarrowingOptions::takes_value(argument)) {
            if (i + 1 == arguments.size())
                return usage_error("option '" + std::string(argument) + "' needs a value");
            // An empty value is passed on like any other, as --status "" needs it.
            if (const auto problem = narrowing.take(argument, arguments[++i]))
                return usage_error(*problem);
            continue;
        }
        // Picks the member of folders that the option sets, so the three folder options share the
        // code below. Null means that no branch of the loop knows the argument.
        std::string* target = argument == "--print-logs"             ? &folders.print_logs
                              : argument == "--time-estimation-logs" ? &folders.time_estimation
                              : argument == "--output"               ? &folders.output
                                                                     : nullptr;
        if (target == nullptr)
            return usage_error("unknown argument '" + std::string(argument) + "'");
        if (i + 1 == arguments.size())
            return usage_error("option '" + std::string(argument) + "' needs a folder");
        *target = arguments[++i];
        // Stays true once set, even when the folder named is the default one: naming it is what
        // asks for the check of its contents below.
        output_given = output_given || target == &folders.output;
    }
    // Only possible after the loop, since options come in any order: --period may stand before the
    // --summary that it needs.
    if (const auto problem =
            narrowing.check(summary || export_file.has_value(), logger::local_calendar_now()))
        return usage_error(*problem);

    // Folders that a run would empty wrongly are refused before anything is read. The fixed
    // output folder is the tool's own; one named on the command line is emptied only when it
    // holds nothing but an earlier output.
    try {
        // These checks report by throwing. The export path is checked here as well, so that a bad
        // one is refused before a long run and not after it.
        logger::check_run_folders(folders);
        if (output_given)
            logger::check_output_folder_contents(folders.output);
        if (export_file)
            logger::check_export_path(*export_file, folders.output);
    } catch (const std::exception& e) {
        // The options themselves were understood, so the usage text is left out; the status is
        // still 2, as nothing has been run.
        std::cerr << "collect_logs: " << e.what() << '\n';
        return 2;
    }

    // Progress only for a person watching: scripts and log files get the plain transcript.
    logger::TerminalProgress progress;
    // Stands in for the indicator when standard error is not a terminal.
    logger::RunObserver quiet;
    // Asked of standard error, where the indicator is drawn. With standard output sent to a file
    // and standard error on a console, progress is still shown.
    const bool on_terminal = logger::standard_error_is_terminal();
    ConsolePanel panel(on_terminal ? &progress : nullptr);
    logger::RecordList log;
    // Made before the run, so that a request to end during it is noticed, and before the observer,
    // which keeps a reference to it.
    logger::StopSignals stop_signals;
    // Both choices are lvalues and TerminalProgress derives from RunObserver, so the expression
    // refers to the chosen object itself and copies nothing.
    logger::StoppingObserver observer(on_terminal ? progress : quiet, stop_signals);
    try {
        // The job records go into log, which the index, the narrowed figures and the export read
        // afterwards; result carries the figures of the whole run.
        const logger::RunResults result = logger::logic(
            folders, log, panel, observer, {.started_at = logger::local_calendar_now()});
        // Blanks the last indicator before anything below is printed; without one it does nothing.
        progress.clear();
        // Returns before the figures and the export, so a stopped run writes no export file
        // either.
        if (result.stopped) {
            std::cerr << "collect_logs: stopped before writing; the output folder is as it was\n";
            return stop_signals.exit_status();
        }
        // One moment and one filter for the figures and the export alike.
        const logger::Seconds now = logger::local_calendar_now();
        // first_start serves only --to given alone, as the start of its period. Without narrowing
        // options the filter keeps every job.
        const logger::JobFilter filter = narrowing.filter(result.figures.first_start, now);
        // Built only when something reads it. The two places below that dereference it are reached
        // only with narrowing options or with an export file, the same condition as here.
        const std::optional<logger::JobIndex> index =
            narrowing.given() || export_file ? std::optional<logger::JobIndex>(log) : std::nullopt;
        if (summary) {
            for (const std::string& line : logger::summary_lines(result))
                std::cout << line << '\n';
            // Without narrowing options the run's own figures are used; otherwise they are worked
            // out anew from the records that the filter keeps.
            const std::vector<std::string> figure_lines =
                narrowing.given()
                    ? logger::narrowed_figure_lines(result, log, *index, filter, now)
                    : logger::summary_figure_lines(logger::summary_figures(result.figures, now));
            for (const std::string& line : figure_lines)
                std::cout << line << '\n';
        }
        if (export_file) {
            // The filter applies to the export even without --summary. With no narrowing options,
            // all the run's jobs are written.
            const std::size_t exported = logger::export_view(log, index->matching(filter), filter,
                                                             result, *export_file, folders.output);
            // Singular for exactly one job; none gives "0 jobs to".
            std::cout << "Exported " << logger::count_text(exported)
                      << (exported == 1 ? " job to " : " jobs to ") << *export_file << '\n';
        }
    } catch (const std::exception& e) {
        // Indicator first, then the buffered transcript, then the error: in this order the message
        // starts on a blank line and follows the output that led up to it.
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
        // Failed printing counts as a failure although the files are complete, so a script does
        // not rely on a cut-off transcript.
        return 1;
    }
    return 0;
}
