#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/substring_index.h"
#include "base/text_panel.h"

namespace logger {

// The rule of one lookup over a folder's entry names: an entry answers a wanted name when it
// takes part in the lookup and its text contains the query made of the wanted name.
struct LookupRule {
    bool (*takes_part)(const std::string& name);
    std::string (*text_of)(const std::string& name);
    std::string (*query_of)(const std::string& wanted);
};

// The rule as one predicate; the index of a listing gives the same answers.
bool matches(const LookupRule& rule, const std::string& name, const std::string& wanted);

// True for the entries of the print-log folder that are job logs: their names hold ".log".
bool is_job_log(const std::string& name);
// The other entries of the print-log folder: job folders, archives and the like.
bool is_not_job_log(const std::string& name);
// The text itself, for rules that compare names and wanted names unchanged.
std::string as_is(const std::string& text);

// A folder's entry names as read at one moment, in listing order, with the lookups of the
// collection run answered from them: the same answers as a scan, without the scan.
class Listing {
  public:
    explicit Listing(std::vector<std::string> names);

    const std::vector<std::string>& names() const { return names_; }
    // The first entry that the rule matches with the wanted name, or no value.
    std::optional<std::string> first(const LookupRule& rule, const std::string& wanted) const;

  private:
    // What one rule keeps: the entries that take part, in order, with an index over their texts.
    // A listing that is read for one lookup only is scanned; the index pays off from the second
    // lookup on, and is built then.
    struct Lookup {
        bool asked = false;
        std::vector<std::size_t> entries;
        std::unique_ptr<FirstContaining> index;
    };

    std::vector<std::string> names_;
    mutable std::mutex lookups_mutex_; // lookups come from the run's reading threads
    mutable std::unordered_map<const LookupRule*, Lookup> lookups_;
};

// Folder listings kept between the lookups of one collection run. A kept listing is used only
// while the folder provably has not changed since it was read: its modification time is
// unchanged, and lay far enough before the reading that a change in the same clock tick is
// ruled out. Otherwise the folder is listed anew, so every lookup sees the folder as it is.
// A single lookup takes listings of its own, which list the folder once. Lookups may come from
// several threads at once.
class FolderListings {
  public:
    // The folder's listing, or nullptr when the folder does not exist. Other failures throw
    // std::filesystem::filesystem_error, and a listing made anew says what it left out, as
    // list_folder does, on the transcript of the lookup's panel (`said`).
    std::shared_ptr<const Listing> list(const std::string& folder, TextPanel& said);

  private:
    struct Kept {
        std::filesystem::file_time_type modified;
        std::filesystem::file_time_type read_at;
        std::shared_ptr<const Listing> listing;
    };
    std::mutex kept_mutex_; // lookups come from the run's reading threads
    std::unordered_map<std::string, Kept> kept_;
};

} // namespace logger
