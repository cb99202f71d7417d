#pragma once

// The system's own texts: what a run says on the panel and on standard output, and what it
// writes where a value is missing. Operators know them, and their scripts look for them in the
// transcript and in statistics.csv, so they stay exactly as they stand, spelling included
// ("permision", "c://output"); the tests that pin them say so. Each has this one home.

namespace logger::kept_texts {

// --- the panel, during and after a run ---------------------------------------------------------

// The panel's text when a run starts.
inline constexpr const char* collecting_logs = "collecting logs . . . ";
// "you run " + the number of kept jobs + " print jobs", once the output is written.
inline constexpr const char* you_run = "you run ";
inline constexpr const char* print_jobs = " print jobs";
// The last paragraph of a run that completed.
inline constexpr const char* collected_correctly =
    "the logs are collected correctly\nyou can find them in:\nc://output";
// + the print-log folder, when it is missing.
inline constexpr const char* no_such_folder_named = "No such folder: ";
// The job folder lookup's message when the print-log folder is missing, and (followed by the
// file name) when a job log has gone since the listing.
inline constexpr const char* no_such_folder = "no such folder";
// + the job name, for a job without a start or an end time.
inline constexpr const char* no_start_or_end_time =
    "Start time or end time does not exist for project: ";
// A job archive that may not be opened.
inline constexpr const char* no_permission = "No permision to open the log files";

// --- standard output --------------------------------------------------------------------------

// "Directory " + the time-estimation folder + " not found.", when it is missing.
inline constexpr const char* directory = "Directory ";
inline constexpr const char* not_found = " not found.";
// A recipe that none of its jobs' folders holds.
inline constexpr const char* source_path_not_found = "Error: source path not found.";

// --- statistics.csv -----------------------------------------------------------------------------

// The "Recipe" of a job whose folder names none, and the panel's text that says so.
inline constexpr const char* no_recipe = "no pcbjc file";

// --- the output folder's failures ---------------------------------------------------------------

// Why an output file cannot be written or the output folder emptied: another program (a
// spreadsheet showing the file, as a rule) holds a file there open.
inline constexpr const char* file_already_open =
    "File already open, please close the file and try again";
// Why the output folder cannot be emptied when another program works in a folder there (a
// console window open in it holds it as its current folder).
inline constexpr const char* folder_in_use =
    "Folder open in another program (a console window or another program is working in it), "
    "please close it and try again";

} // namespace logger::kept_texts
