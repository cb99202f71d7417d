#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "domain/job_record.h"

namespace logger::testing {

// A kept job as the collection run leaves it: the sixteen fields, empty but for its name and
// the values given, typed as the run types them.
//   job_record("Alpha", {{"Time spent", duration_value(7507)}, {"Percentage", 75.0}})
inline JobRecord job_record(const std::string& name,
                            std::vector<std::pair<std::string, FieldValue>> values = {}) {
    JobRecord record = create_job_record();
    record.set("File Name", name);
    for (auto& [field, value] : values)
        record.set(field, std::move(value));
    return record;
}

// A job log's date-time on 2023-05-04, its text as the log writes it.
inline DateTime may_4th(int hour, int minute) {
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return {1683158400 + hour * 3600 + minute * 60,
            "2023-05-04__" + two(hour) + "-" + two(minute) + "-00"};
}

// "Job 0" to "Job 5", whose times in record order are 600, 300, 500, 200, 400 and 100 seconds.
inline RecordList six_jobs() {
    RecordList jobs;
    for (const Seconds spent : {600, 300, 500, 200, 400, 100})
        jobs.push_back(job_record("Job " + std::to_string(jobs.size()),
                                  {{"Time spent", duration_value(spent)}}));
    return jobs;
}

inline std::shared_ptr<const RecordList> shared(RecordList jobs) {
    return std::make_shared<const RecordList>(std::move(jobs));
}

} // namespace logger::testing
