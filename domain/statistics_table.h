#pragma once

#include <span>

#include "domain/job_record.h"

namespace logger {

// The statistics table: a row for each kept job, in the run's order, and the totals row after
// them, which holds the total time spent ("Time spent") and leaves every other field empty. The
// statistics file and the workbook's Jobs sheet list the jobs, then the totals; the figures are
// made of the jobs alone.
struct StatisticsTable {
    std::span<const JobRecord> jobs;
    JobRecord totals;

    // Calls visit(row) for each job, then for the totals row.
    template <typename Visit> void for_each_row(Visit visit) const {
        for (const JobRecord& job : jobs)
            visit(job);
        visit(totals);
    }
};

} // namespace logger
