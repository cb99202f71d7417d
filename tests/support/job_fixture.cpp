/*
 * Lays out print jobs on disk and builds the statistics rows and typed values that tests compare
 * with. The header and the job rows both go through statistics_row, so they share one column order
 * and quoting. write_job and job_row each write out PC-1 and 150 conductor slices, so a change in
 * one must be made in the other.
 */
#include "support/job_fixture.h"

#include <stdexcept>

#include "domain/field_values.h"
#include "results/statistics_file.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger::testing {

void write_job(const TempFolder& root, const Job& job, const std::string& print_logs) {
    std::string log = "---------- " + job.name + " ----------\r\nVandrelPC:\tPC-1\r\n";
    if (!job.start.empty())
        log += "StartTime:\t" + job.start + "\r\n";
    if (!job.end.empty())
        log += "End Time:\t" + job.end + "\r\n";
    log += "Conductor Slices:\t150\r\nTotal Slices:\t" + job.total + "\r\n";
    if (!job.status.empty())
        log += "Finish Status:\t" + job.status + "\r\n";
    root.write(print_logs + "/" + job.name + ".log", log);
    // Without a recipe the job folder still exists, holding just a note and no "Recipe"
    // sub-folder.
    if (job.recipe.empty())
        root.write(print_logs + "/" + job.name + "/notes.txt", "no recipe\r\n");
    else
        root.write(print_logs + "/" + job.name + "/Recipe/" + job.recipe + "/layers.ini",
                   "[layers]\n");
}

std::string statistics_row(const std::map<std::string, std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < interested.size(); ++i) {
        if (i > 0)
            line += ',';
        // A field missing from cells leaves an empty cell, so the commas never shift; a name not
        // in `interested` is dropped silently.
        const auto it = cells.find(std::string(interested[i]));
        if (it != cells.end())
            line += csv_cell(it->second);
    }
    return line;
}

std::string statistics_header() {
    std::map<std::string, std::string> names;
    // Each field stands as its own value, which turns the row into the header.
    for (const std::string_view field : interested)
        names.emplace(field, field);
    return statistics_row(names);
}

// The percentage is not worked out from job.total: 75.0 is 150 of the default 200.
std::string job_row(const Job& job, const std::string& job_name, const std::string& time_spent) {
    return statistics_row({{"File Name", job_name},
                           {"Recipe", job.recipe.empty() ? "no pcbjc file" : job.recipe},
                           {"VandrelPC", "PC-1"},
                           {"StartTime", job.start},
                           {"End Time", job.end},
                           {"Conductor Slices", "150"},
                           {"Total Slices", job.total},
                           {"Percentage", "75.0"},
                           {"Time spent", time_spent}});
}

FieldValue as_collected(std::string_view field, const std::string& text) {
    // Empty text returns before any parsing, so a slice count left blank never reaches
    // parse_whole_number.
    if (text.empty())
        return text;
    if (field == "StartTime" || field == "End Time") {
        try {
            return DateTime{parse_job_datetime(text), text};
        } catch (const std::invalid_argument&) {
            return text;
        }
    }
    if (field == "Time spent" || field == "Initial Time Estimation") {
        if (const auto seconds = parse_duration_text(text))
            return Duration{*seconds, text};
        return text;
    }
    // Unlike the dates above, nothing is caught here: an exception from parse_whole_number goes on
    // to the caller.
    if (field == "Insulator Slices" || field == "Conductor Slices" || field == "Total Slices")
        return Count{parse_whole_number(field, text), text};
    if (field == "Recipe" && text == "no pcbjc file")
        return NoRecipe{};
    return text;
}

} // namespace logger::testing
