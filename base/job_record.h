#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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

} // namespace logger
