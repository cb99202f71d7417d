#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/date_time.h"

namespace logger {

// The texts that the collection run has read or computed a value for keep that value beside
// them: the statistics file shows the text, the workbook takes the value, and nothing reads a
// text back that this program wrote.

// A duration with its text as duration_text writes it ('2:05:07', '-1 day, 23:59:50').
struct Duration {
    Seconds seconds = 0;
    std::string text;

    friend bool operator==(const Duration&, const Duration&) = default;
};

// A date-time of a job log: the log's own text ('2023-05-04__10-20-30') and what it reads as.
struct DateTime {
    Seconds seconds = 0; // since 1970-01-01 00:00:00
    std::string text;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// A whole number of a job log, as the log writes it ('480', '+480') and what it reads as.
struct Count {
    std::int64_t count = 0;
    std::string text;

    friend bool operator==(const Count&, const Count&) = default;
};

// The "Recipe" of a job whose folder names none. The statistics file and the workbook write it
// as "no pcbjc file"; the run tells it from a recipe by its type, never by that text.
struct NoRecipe {
    friend bool operator==(const NoRecipe&, const NoRecipe&) = default;
};

// A field holds text until the collection run reads a value from it or computes one for it:
// "Percentage" a number, the times a Duration or a DateTime, the slice counts a Count, a missing
// recipe NoRecipe.
using FieldValue = std::variant<std::string, double, Duration, DateTime, Count, NoRecipe>;

// The job record: an insertion-ordered mapping from field name to value.
class JobRecord {
  public:
    using Field = std::pair<std::string, FieldValue>;

    // The value of a field, or nullptr when the record has no such field.
    const FieldValue* find(std::string_view name) const;
    FieldValue* find(std::string_view name);
    // Sets a field, keeping its place; a new field goes to the end.
    void set(std::string_view name, FieldValue value);
    // The text of a field: its text, the text form of a number, or "" when absent.
    std::string text(std::string_view name) const;
    // The field's value when it holds one of type Typed, else nullptr.
    template <typename Typed> const Typed* find_as(std::string_view name) const {
        const FieldValue* value = find(name);
        return value == nullptr ? nullptr : std::get_if<Typed>(value);
    }
    // Keeps beside a field's text the value it was read as, Typed{value, text}, the text moved
    // into it. Without a value, or when the field holds no text, the field stays as it is.
    template <typename Typed>
    void keep_value(std::string_view name, std::optional<std::int64_t> value) {
        FieldValue* field = find(name);
        auto* text = field == nullptr ? nullptr : std::get_if<std::string>(field);
        if (value && text != nullptr)
            *field = Typed{*value, std::move(*text)};
    }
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

// A duration with its text: {7507, "2:05:07"}.
Duration duration_value(Seconds seconds);

// A new record with the sixteen fields in order, each the empty text.
JobRecord create_job_record();

} // namespace logger
