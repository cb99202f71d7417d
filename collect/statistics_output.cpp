#include "collect/statistics_output.h"

#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#include "results/statistics_file.h"
#include "results/statistics_workbook.h"

namespace logger {

void save_statistics(const StatisticsTable& table, const RunResults& run,
                     const std::string& output) {
    // Declared before the thread, so that the thread is joined before a draft left over is
    // removed.
    std::optional<WorkbookDraft> workbook;
    std::exception_ptr workbook_failure;
    const auto write_workbook = [&] {
        try {
            workbook.emplace(table, run, run.figures, output);
        } catch (...) {
            workbook_failure = std::current_exception();
        }
    };
    {
        std::jthread writer;
        try {
            writer = std::jthread(write_workbook);
        } catch (const std::system_error&) {
            write_workbook(); // without a thread, one after the other
        }
        save_file(table, output);
    }
    if (workbook_failure)
        std::rethrow_exception(workbook_failure);
    workbook->put_in_place();
}

} // namespace logger
