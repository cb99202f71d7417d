#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/folder_listings.h"
#include "base/text_panel.h"

namespace logger {

// The lookups of a collection run, answered from the run's listings, so that an unchanged folder
// is not listed again for every job.

// The entry names of the print-log folder that contain ".log", in listing order. A missing
// folder appends "No such folder: " + folder to the panel and gives no value, for the run to
// fail on: an empty folder is a run without jobs, a missing one (a drive not mounted, a folder
// moved) is not.
std::optional<std::vector<std::string>> get_logs_list(const std::string& folder, TextPanel& panel,
                                                      FolderListings& listings);

// The first entry of the time-estimation folder whose name contains the job name and "PrintSeq".
// A missing folder prints "Directory " + path + " not found." to the panel's transcript.
std::optional<std::string> get_te_file(const std::string& path, const std::string& job_name,
                                       TextPanel& panel, FolderListings& listings);

// The job folder: folder + "/" + the first entry without ".log" whose cleaned name contains the
// cleaned job name; no value when there is none, or when the folder is missing, which appends
// "no such folder" to the panel.
std::optional<std::string> get_folder_log_path(const std::string& folder,
                                               const std::string& job_name, TextPanel& panel,
                                               FolderListings& listings);

// The name with every character but a-z, A-Z and the space removed.
std::string clean_name(const std::string& name);

// The rules of the lookups: an entry with "PrintSeq" whose name holds the job name; an entry
// without ".log" whose cleaned name holds the cleaned job name.
extern const LookupRule te_file_rule;
extern const LookupRule job_folder_rule;

} // namespace logger
