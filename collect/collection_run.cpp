#include "collect/collection_run.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "base/file_system.h"
#include "base/kept_texts.h"
#include "base/output_folder.h"
#include "collect/durations.h"
#include "collect/job_log_reading.h"
#include "collect/job_readers.h"
#include "collect/output_naming.h"
#include "collect/statistics_output.h"
#include "domain/field_values.h"
#include "recipes/find_recipe.h"
#include "recipes/recipe_export.h"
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
        panel.append(kept_texts::no_such_folder + file_name);
        return {{}, true};
    }
}

// Where no time-estimation log was found, the job log may give the estimate itself; written as
// a duration text, it is read as the duration it stands for.
void keep_logged_estimate(JobRecord& record) {
    if (const auto* text = record.find_as<std::string>("Initial Time Estimation"))
        record.keep_value<Duration>("Initial Time Estimation", parse_duration_text(*text));
}

// Reads the files of one job: its log, its time-estimation log, its job folder and the recipe
// there. Touches nothing that depends on the jobs before it, so that jobs are read side by side.
void read_job(const RunFolders& folders, const std::string& file_name, FolderListings& listings,
              ReadJob& job) {
    TextPanel& panel = job.said;
    const std::string& folder = folders.print_logs;
    job.record = create_job_record();
    const ListedJobLog job_log = read_listed_job_log(folder, file_name, panel);
    job.gone = job_log.gone;

    job.job_name = get_job_name(file_name);
    job.record.set("File Name", job.job_name);

    if (const auto te_file = get_te_file(folders.time_estimation, job.job_name, panel, listings))
        job.record.set("Initial Time Estimation",
                       time_estimation_calc(folders.time_estimation, *te_file));

    job.job_folder = get_folder_log_path(folder, job.job_name, panel, listings);
    if (!job.job_folder)
        return;
    const std::string& job_folder = *job.job_folder;

    const auto recipe = find_recipe(job_folder, panel);
    if (recipe && !recipe->empty()) {
        job.record.set("Recipe", *recipe);
    } else {
        job.record.set("Recipe", NoRecipe{});
        panel.setPlainText(kept_texts::no_recipe);
    }

    fill_job_record(job.record, job_log.log);
    keep_logged_estimate(job.record);
}

// The job's turn: says what its reading said, then appends its record to the list when the job
// is kept, or says why it was left out. A failure of the reading is thrown on here, after what
// the reading said before it.
std::optional<LeftOutJob> add_job(ReadJob& job, const std::string& file_name, RecordList& records,
                                  std::vector<std::string>& job_folders, Seconds& total_time,
                                  TextPanel& panel) {
    job.said.give_to(panel);
    if (job.failure)
        std::rethrow_exception(job.failure);
    // A job whose log has gone misses everything its log would have given; that is the cause.
    const auto left_out = [&](LeftOutReason reason) {
        return LeftOutJob{file_name, job.job_name, job.gone ? LeftOutReason::job_log_gone : reason};
    };
    if (!job.job_folder)
        return left_out(LeftOutReason::no_job_folder);

    const TimeCalculation time = real_time_calculation(job.record, total_time, panel);
    total_time = time.total_time;
    if (!time.duration)
        return left_out(LeftOutReason::no_start_or_end_time);
    if (*time.duration == 0)
        return left_out(LeftOutReason::zero_duration);

    const SliceCounts slices = read_slice_counts(job.record);
    job.record.set("Percentage", stored_percentage(calculate_percentage(slices)));
    job.record.set("Time spent", duration_value(*time.duration));
    job.record.keep_value<DateTime>("StartTime", time.start);
    job.record.keep_value<DateTime>("End Time", time.end);
    job.record.keep_value<Count>("Insulator Slices", slices.insulator);
    job.record.keep_value<Count>("Conductor Slices", slices.conductor);
    job.record.keep_value<Count>("Total Slices", slices.total);
    records.push_back(std::move(job.record));
    job_folders.push_back(std::move(*job.job_folder));
    return std::nullopt;
}

// "C:/output/" + "recipes", or "DIR" + "/recipes".
std::string recipes_folder(const std::string& output) {
    return output + (output.ends_with('/') ? "" : "/") + "recipes";
}

// The number that LOGGER_READING_THREADS gives, or 0 where it gives none.
unsigned threads_from_environment() {
    const char* text = std::getenv(reading_threads_variable);
    unsigned threads = 0;
    if (text == nullptr)
        return 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, threads);
    return error == std::errc() && at == end ? threads : 0;
}

} // namespace

unsigned reading_threads(const RunOptions& options) {
    unsigned asked = options.reading_threads;
    if (asked == 0)
        asked = threads_from_environment();
    if (asked == 0)
        asked = std::thread::hardware_concurrency();
    return std::clamp(asked, 1u, max_reading_threads);
}

RunResults logic(const RunFolders& folders, RecordList& records, TextPanel& panel) {
    RunObserver nobody;
    return logic(folders, records, panel, nobody);
}

RunResults logic(const RunFolders& folders, RecordList& records, TextPanel& panel,
                 RunObserver& observer, const RunOptions& options) {
    panel.setPlainText(kept_texts::collecting_logs);
    check_run_folders(folders);
    // Each run covers its own jobs: the file, the count and the export agree with the total.
    records.clear();
    Seconds total_time = 0;
    // The two input folders are listed once and read again only when they change.
    FolderListings listings;
    RunResults summary;
    summary.started_at = options.started_at;

    const auto listed = get_logs_list(folders.print_logs, panel, listings);
    // Without the print-log folder there is nothing to collect, and the previous output stays.
    if (!listed)
        throw FileError("cannot read the print-log folder", folders.print_logs,
                        std::make_error_code(std::errc::no_such_file_or_directory));
    const std::vector<std::string>& job_logs = *listed;
    summary.jobs_listed = job_logs.size();
    {
        // The readers end with the job loop, on every way out of it.
        JobReaders readers(
            job_logs.size(), reading_threads(options),
            [&](std::size_t i, ReadJob& job) { read_job(folders, job_logs[i], listings, job); });
        for (std::size_t i = 0; i < job_logs.size(); ++i) {
            if (observer.stop_requested()) {
                summary.stopped = true;
                return summary;
            }
            observer.job_started(i + 1, job_logs.size());
            const std::string& file_name = job_logs[i];
            const std::string job_log = folders.print_logs + "/" + file_name;
            try {
                if (auto left_out = add_job(readers.take(i), file_name, records,
                                            summary.job_folders, total_time, panel))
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
    }
    summary.jobs_kept = records.size();
    // The last chance to stop: from here on the previous run's output is replaced.
    if (observer.stop_requested()) {
        summary.stopped = true;
        return summary;
    }

    const Duration total = duration_value(total_time);
    panel.setPlainText(total.text);
    StatisticsTable table{records, create_job_record()};
    table.totals.set("Time spent", total);

    observer.writing_started(WritingStep::statistics);
    // The new output is written beside the previous one and takes its place once whole.
    const std::string new_output = begin_output(folders.output);
    try {
        summary.figures = summarise_jobs(table.jobs, summary.jobs_listed, summary.left_out.size());
        save_statistics(table, summary, new_output);
        observer.writing_started(WritingStep::recipes);
        RecipeExport recipes =
            save_recipes(records, folders.print_logs, recipes_folder(new_output), panel, listings);
        summary.links_left_out = std::move(recipes.links_left_out);
        summary.recipes_not_copied = std::move(recipes.not_copied);
    } catch (...) {
        discard_output(folders.output);
        rethrow_naming_output(std::current_exception(), new_output, folders.output);
    }
    put_output_in_place(folders.output);
    summary.workbook = workbook_path(folders.output);

    panel.append(kept_texts::you_run + std::to_string(records.size()) + kept_texts::print_jobs);
    panel.append(kept_texts::collected_correctly);
    return summary;
}

} // namespace logger
