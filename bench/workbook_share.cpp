// workbook_share: the statistics workbook's share of a collection run. Runs the collection
// over the folders (statistics file, workbook and recipes), then writes the workbook alone for
// the same jobs, each RUNS times, and prints the medians in processor seconds (which other load
// on the machine disturbs less than the wall time): the whole run, the workbook, the run
// without the workbook, and the workbook's share of the run in percent.
//
//   workbook_share PRINT_LOGS TIME_ESTIMATION_LOGS OUTPUT RUNS
//   -> run 1.262 workbook 0.204 without 1.058 share 16.2

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "collect/collection_run.h"
#include "measuring.h"
#include "results/statistics_workbook.h"
#include "results/workbook_cells.h"

namespace {

using logger::bench::median;
using logger::bench::SilentPanel;

template <typename Step> double seconds_of(Step step) {
    const std::clock_t started = std::clock();
    step();
    return static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::stoi(argv[4]) < 1) {
        std::fprintf(stderr, "usage: workbook_share PRINT_LOGS TIME_ESTIMATION_LOGS OUTPUT RUNS\n");
        return 2;
    }
    const logger::RunFolders folders{argv[1], argv[2], argv[3]};
    const int runs = std::stoi(argv[4]);
    try {
        SilentPanel panel;
        logger::RecordList records;
        logger::RunSummary summary;
        std::vector<double> run_times;
        std::vector<double> workbook_times;
        for (int i = 0; i < runs; ++i) {
            run_times.push_back(
                seconds_of([&] { summary = logger::logic(folders, records, panel); }));
            // The statistics table as the run hands it over: the jobs and the totals.
            logger::Seconds total = 0;
            for (const logger::JobRecord& job : records)
                if (const auto* spent = job.find_as<logger::Duration>("Time spent"))
                    total += spent->seconds;
            logger::StatisticsTable table{records, logger::create_job_record()};
            table.totals.set("Time spent", logger::duration_value(total));
            workbook_times.push_back(
                seconds_of([&] { logger::save_workbook(table, summary, folders.output); }));
        }
        const double run = median(run_times);
        const double workbook = median(workbook_times);
        std::printf("run %.3f workbook %.3f without %.3f share %.1f\n", run, workbook,
                    run - workbook, 100 * workbook / run);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "workbook_share: %s\n", e.what());
        return 1;
    }
}
