/*
 * Finds a collection run's print logs, a job's time-estimation entry and its job folder by
 * matching entry names. Each lookup gets its listing through the FolderListings passed in and,
 * when there is none, reports that on the panel and returns no value. Otherwise it filters the
 * names or asks the listing for the first match under one of the two rules.
 */
#include "sources/log_discovery.h"

#include <algorithm>
#include <iterator>

#include "base/ascii.h"
#include "base/kept_texts.h"

namespace logger {
namespace {

bool is_kept_in_clean_name(char c) {
    return is_ascii_letter(c) || c == ' ';
}

bool is_te_file(const std::string& name) {
    return contains(name, "PrintSeq");
}

} // namespace

// Digits and punctuation go while spaces stay: "Board_12 top" becomes "Board top", and so does
// "Board_7 top".
std::string clean_name(const std::string& name) {
    std::string cleaned;
    cleaned.reserve(name.size());
    // Byte by byte: every byte of a multi-byte UTF-8 character is outside ASCII and goes.
    std::copy_if(name.begin(), name.end(), std::back_inserter(cleaned), is_kept_in_clean_name);
    return cleaned;
}

// Neither side is cleaned here, so digits still count: "Board_2" is not found in "Board_3
// PrintSeq".
const LookupRule te_file_rule{is_te_file, as_is, as_is};
// The job name is cleaned like the entry names, or a name such as 'Board_test' could never be
// found in them.
const LookupRule job_folder_rule{is_not_job_log, clean_name, clean_name};

std::optional<std::vector<std::string>> get_logs_list(const std::string& folder, TextPanel& panel,
                                                      FolderListings& listings) {
    const auto listing = listings.list(folder, panel);
    if (!listing) {
        panel.append(kept_texts::no_such_folder_named + folder);
        return std::nullopt;
    }
    // Copied out, so the result does not depend on how long the listing is kept.
    std::vector<std::string> logs;
    std::copy_if(listing->names().begin(), listing->names().end(), std::back_inserter(logs),
                 is_job_log);
    return logs;
}

std::optional<std::string> get_te_file(const std::string& path, const std::string& job_name,
                                       TextPanel& panel, FolderListings& listings) {
    const auto listing = listings.list(path, panel);
    if (!listing) {
        panel.print(kept_texts::directory + path + kept_texts::not_found);
        return std::nullopt;
    }
    // No match also gives no value, but unlike a missing folder it prints nothing here.
    return listing->first(te_file_rule, job_name);
}

std::optional<std::string> get_folder_log_path(const std::string& folder,
                                               const std::string& job_name, TextPanel& panel,
                                               FolderListings& listings) {
    const auto listing = listings.list(folder, panel);
    if (!listing) {
        panel.append(kept_texts::no_such_folder);
        return std::nullopt;
    }
    const auto entry = listing->first(job_folder_rule, job_name);
    if (!entry)
        return std::nullopt;
    // Listings hold bare entry names, so the folder goes back in front.
    return folder + "/" + *entry;
}

} // namespace logger
