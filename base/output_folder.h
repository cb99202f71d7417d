#pragma once

#include <string>
#include <string_view>

namespace logger {

// Makes the folder exist and be empty: creates it (one level only); when a folder exists there,
// removes everything in it and keeps the folder itself. A file or a link at the folder's place,
// however its path is spelled, is refused and left alone; links inside are removed as links.
void create_output_folder(const std::string& folder);

// A run's new output is made in a hidden folder inside the output folder and put in place by
// renames only once it is whole, so that whatever ends a run (a kill, a power cut), the previous
// output or the new one is whole on disk; the next run finishes or clears what an ended one left.
//   .output-being-written  the new output while it is written; cleared by the next run
//   .output-written        whole; the previous output is being removed beside it
//   .output-moving-in      whole, the previous output gone; its entries are moving up
inline constexpr std::string_view output_being_written = ".output-being-written";
inline constexpr std::string_view output_written = ".output-written";
inline constexpr std::string_view output_moving_in = ".output-moving-in";

// Makes the output folder exist (one level, refusing a file or a link as create_output_folder
// does), puts in place an output that an ended run had made whole, clears one it had not, and
// gives the empty hidden folder to write the new output into:
//   begin_output("C:/output/") -> "C:/output/.output-being-written"
std::string begin_output(const std::string& folder);

// Puts the new output in place of the previous one: marks it whole, removes the previous
// output's entries as create_output_folder empties the folder (on Windows, nothing when a file is
// held open: the new output then goes and the failure is thrown), and moves the new ones up.
void put_output_in_place(const std::string& folder);

// Drops the new output of a run that failed while writing it; the previous output stays.
void discard_output(const std::string& folder) noexcept;

// Refuses a folder that holds anything but what a run leaves in its output folder (the two
// statistics files, their unfinished ".tmp" forms, "recipes" and the hidden folders that removal
// on Windows moves entries into), so that a folder named by mistake is never emptied. A missing
// or empty folder is fine. Throws std::invalid_argument naming the first other entry in name
// order: "cannot use 'D:/Documents' as the output folder: it holds 'thesis.docx' and 2 more: not
// an output folder of this tool".
void check_output_folder_contents(const std::string& folder);

} // namespace logger
