#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "collect/job_log.h"

namespace logger {

// A field holds text, except "Percentage" once the collection run has set it.
using FieldValue = std::variant<std::string, double>;

// The job record: an insertion-ordered mapping from field name to value.
class JobRecord {
  public:
    using Field = std::pair<std::string, FieldValue>;

    // The value of a field, or nullptr when the record has no such field.
    const FieldValue* find(std::string_view name) const;
    // Sets a field, keeping its place; a new field goes to the end.
    void set(std::string_view name, FieldValue value);
    // The text of a field: its text, the text form of a number, or "" when absent.
    std::string text(std::string_view name) const;
    const std::vector<Field>& fields() const { return fields_; }

    friend bool operator==(const JobRecord&, const JobRecord&) = default;

  private:
    std::vector<Field> fields_;
};

// The record list: the records of a collection run, in the order they were kept.
using RecordList = std::vector<JobRecord>;

// The sixteen fields of every job record, in their order.
inline constexpr std::array<std::string_view, 16> interested = {
    "File Name",
    "Recipe",
    "VandrelPC",
    "Initial Time Estimation",
    "StartTime",
    "End Time",
    "Conductor Slice Thickness",
    "Insulator Slice Thickness",
    "Tray Temp",
    "Resolution",
    "Insulator Slices",
    "Conductor Slices",
    "Total Slices",
    "Percentage",
    "Finish Status",
    "Time spent",
};

// Shortest decimal text that reads back as the same double, with ".0" added to whole numbers
// (75.0, 41.67, 16.669999999999998).
std::string number_text(double value);

// The text of a value as the statistics file shows it.
std::string value_text(const FieldValue& value);

// A new record with the sixteen fields in order, each the empty text.
JobRecord create_job_record();

// The lines of the job log folder + "/" + filename, each keeping its line feed (CR LF and a
// lone CR read as LF; the last line may lack one), decoded to UTF-8, read in one pass. A file
// that does not exist throws std::filesystem::filesystem_error with
// std::errc::no_such_file_or_directory; every other failure to open or read throws
// std::filesystem::filesystem_error with another code.
JobLog read_job_log(const std::string& folder, const std::string& filename);

// The job name: the first match of "[a-zA-Z]+_* *[a-zA-Z]+|[a-zA-Z]+" in the file name.
// Throws std::invalid_argument when the name holds no ASCII letter.
std::string get_job_name(const std::string& filename);

// Fills the record from the job log's lines. The first malformed line throws
// std::invalid_argument naming its line number and quoting its text (an excerpt); fields set
// before it stay set.
void fill_job_record(JobRecord& log_dict, const JobLog& lines);

} // namespace logger
