#pragma once

// Texts that one part of the collection run gives and another recognizes.

namespace logger {

// The panel's message when the job folder lookup finds the print-log folder missing, and
// (followed by the file name) when a job log has gone since the listing.
inline constexpr const char* no_such_folder = "no such folder";
// The "Recipe" of a job that names none, and the panel text that says so.
inline constexpr const char* no_recipe = "no pcbjc file";
// Why an output file cannot be written or the output folder emptied: another program (a
// spreadsheet showing the file, as a rule) holds a file there open.
inline constexpr const char* file_already_open =
    "File already open, please close the file and try again";
// Why the output folder cannot be emptied when another program works in a folder there (a
// console window open in it holds it as its current folder).
inline constexpr const char* folder_in_use =
    "Folder open in another program (a console window or another program is working in it), "
    "please close it and try again";

} // namespace logger
