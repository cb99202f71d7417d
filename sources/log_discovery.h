#pragma once

#include <optional>
#include <string>
#include <vector>

#include "collect/text_panel.h"
#include "sources/folder_listings.h"

namespace logger {

// The entry names of the print-log folder that contain ".log", in listing order. A missing
// folder appends "No such folder: " + folder to the panel and gives an empty list.
std::vector<std::string> get_logs_list(const std::string& folder, TextPanel& panel);

// The first entry of the time-estimation folder whose name contains the job name and "PrintSeq".
// A missing folder prints "Directory " + path + " not found." on standard output.
std::optional<std::string> get_te_file(const std::string& path, const std::string& filename);

// The job folder: folder + "/" + the first entry without ".log" whose cleaned name contains the
// cleaned job name; otherwise "Log file not found.", or "no such folder" (also appended to the
// panel) when the folder is missing.
std::string get_folder_log_path(const std::string& folder, const std::string& filename,
                                TextPanel& panel);

// The same three lookups answered from the listings kept during a collection run: the same
// results and messages, without listing an unchanged folder again for every job.
std::vector<std::string> get_logs_list(const std::string& folder, TextPanel& panel,
                                       FolderListings& listings);
std::optional<std::string> get_te_file(const std::string& path, const std::string& filename,
                                       FolderListings& listings);
std::string get_folder_log_path(const std::string& folder, const std::string& filename,
                                TextPanel& panel, FolderListings& listings);

// The name with every character but a-z, A-Z and the space removed.
std::string clean_name(const std::string& name);

// The matching rules of the three lookups over a folder's entry names in listing order, so that
// they can also answer from a listing kept from before.
std::vector<std::string> match_logs(const std::vector<std::string>& names);
std::optional<std::string> match_te_file(const std::vector<std::string>& names,
                                         const std::string& filename);
// The entry name (not a path) of the job folder, or no value.
std::optional<std::string> match_job_folder(const std::vector<std::string>& names,
                                            const std::string& filename);

} // namespace logger
