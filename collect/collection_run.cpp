#include "collect/collection_run.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "base/failure_texts.h"
#include "base/file_system.h"
#include "base/output_folder.h"
#include "collect/durations.h"
#include "recipes/find_recipe.h"
#include "recipes/recipe_export.h"
#include "results/statistics_file.h"
#include "results/statistics_workbook.h"
#include "sources/log_discovery.h"
#include "sources/time_estimation.h"

namespace logger {
namespace {

// A job log as the run reads it. A log gone since the listing is empty, after its message.
struct ListedJobLog {
    JobLog log;
    bool gone = false;
};

ListedJobLog read_listed_job_log(const std::string& folder, const std::string& file_name,
                                 TextPanel& panel) {
    try {
        return {read_job_log(folder, file_name), false};
    } catch (const std::filesystem::filesystem_error& e) {
        if (!is_not_found(e.code()))
            throw;
        panel.append(no_such_folder + file_name);
        return {{}, true};
    }
}

// Builds the record of one job log and appends it to the list when the job is kept; otherwise
// says why it was left out.
std::optional<LeftOutJob> collect_job(const RunFolders& folders, const std::string& file_name,
                                      RecordList& records, Seconds& total_time, TextPanel& panel,
                                      FolderListings& listings) {
    const std::string& folder = folders.print_logs;
    JobRecord record = create_job_record();
    const ListedJobLog job_log = read_listed_job_log(folder, file_name, panel);

    const std::string job_name = get_job_name(file_name);
    record.set("File Name", job_name);
    // A job whose log has gone misses everything its log would have given; that is the cause.
    const auto left_out = [&](LeftOutReason reason) {
        return LeftOutJob{file_name, job_name, job_log.gone ? LeftOutReason::job_log_gone : reason};
    };

    if (const auto te_file = get_te_file(folders.time_estimation, job_name, listings))
        record.set("Initial Time Estimation",
                   time_estimation_calc(folders.time_estimation, *te_file));

    const std::string job_folder = get_folder_log_path(folder, job_name, panel, listings);
    if (job_folder == log_file_not_found || job_folder == no_such_folder)
        return left_out(LeftOutReason::no_job_folder);

    const auto recipe = find_recipe(job_folder, panel);
    if (recipe && !recipe->empty()) {
        record.set("Recipe", *recipe);
    } else {
        record.set("Recipe", std::string(no_recipe));
        panel.setPlainText(no_recipe);
    }

    fill_job_record(record, job_log.log);

    const TimeCalculation time = real_time_calculation(record, total_time, panel);
    total_time = time.total_time;
    if (!time.duration)
        return left_out(LeftOutReason::no_start_or_end_time);
    if (*time.duration == 0)
        return left_out(LeftOutReason::zero_duration);

    record.set("Percentage", stored_percentage(calculate_percentage(record)));
    record.set("Time spent", duration_text(*time.duration));
    records.push_back(std::move(record));
    return std::nullopt;
}

// "C:/output/" + "recipes", or "DIR" + "/recipes".
std::string recipes_folder(const std::string& output) {
    return output + (output.ends_with('/') ? "" : "/") + "recipes";
}

} // namespace

RunResults logic(const RunFolders& folders, RecordList& records, TextPanel& panel) {
    RunObserver nobody;
    return logic(folders, records, panel, nobody);
}

RunResults logic(const RunFolders& folders, RecordList& records, TextPanel& panel,
                 RunObserver& observer, std::optional<Seconds> started_at) {
    panel.setPlainText("collecting logs . . . ");
    // Each run covers its own jobs: the file, the count and the export agree with the total.
    records.clear();
    Seconds total_time = 0;
    // The two input folders are listed once and read again only when they change.
    FolderListings listings;
    RunResults summary;
    summary.started_at = started_at;

    const std::vector<std::string> job_logs = get_logs_list(folders.print_logs, panel, listings);
    summary.jobs_listed = job_logs.size();
    for (std::size_t i = 0; i < job_logs.size(); ++i) {
        if (observer.stop_requested()) {
            summary.stopped = true;
            return summary;
        }
        observer.job_started(i + 1, job_logs.size());
        const std::string& file_name = job_logs[i];
        const std::string job_log = folders.print_logs + "/" + file_name;
        try {
            if (auto left_out =
                    collect_job(folders, file_name, records, total_time, panel, listings))
                summary.left_out.push_back(std::move(*left_out));
        } catch (const FileError& e) {
            // A failure on the job log itself names it already.
            if (e.path1() == to_path(job_log))
                throw;
            throw std::runtime_error("job log '" + job_log + "': " + e.what());
        } catch (const std::exception& e) {
            throw std::runtime_error("job log '" + job_log + "': " + e.what());
        }
    }
    summary.jobs_kept = records.size();
    // The last chance to stop: from here on the previous run's output is replaced.
    if (observer.stop_requested()) {
        summary.stopped = true;
        return summary;
    }

    panel.setPlainText(duration_text(total_time));
    JobRecord totals = create_job_record();
    totals.set("Time spent", duration_text(total_time));

    observer.writing_started(WritingStep::statistics);
    create_output_folder(folders.output);
    // The statistics table is the record list followed by the totals record.
    records.push_back(std::move(totals));
    try {
        save_file(records, folders.output);
        summary.figures =
            summarise_jobs(table_jobs(records), summary.jobs_listed, summary.left_out.size());
        save_workbook(records, summary, summary.figures, folders.output);
    } catch (...) {
        records.pop_back();
        throw;
    }
    records.pop_back();
    summary.workbook = workbook_path(folders.output);

    observer.writing_started(WritingStep::recipes);
    summary.links_left_out =
        save_recipes(records, folders.print_logs, recipes_folder(folders.output), listings);

    panel.append("you run " + std::to_string(records.size()) + " print jobs");
    panel.append("the logs are collected correctly\nyou can find them in:\nc://output");
    return summary;
}

} // namespace logger
