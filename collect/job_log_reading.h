#pragma once

#include <string>

#include "collect/job_log.h"
#include "domain/job_record.h"

namespace logger {

// The lines of the job log folder + "/" + file_name, each keeping its line feed (CR LF and a
// lone CR read as LF; the last line may lack one), decoded to UTF-8, read in one pass. A file
// that does not exist throws std::filesystem::filesystem_error with
// std::errc::no_such_file_or_directory; every other failure to open or read throws
// std::filesystem::filesystem_error with another code.
JobLog read_job_log(const std::string& folder, const std::string& file_name);

// The job name: the first match of "[a-zA-Z]+_* *[a-zA-Z]+|[a-zA-Z]+" in the file name.
// Throws std::invalid_argument when the name holds no ASCII letter.
std::string get_job_name(const std::string& file_name);

// Fills the record from the job log's lines. The first malformed line throws
// std::invalid_argument naming its line number and quoting its text (an excerpt); fields set
// before it stay set.
void fill_job_record(JobRecord& record, const JobLog& lines);

} // namespace logger
