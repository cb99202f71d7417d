#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sources/substring_index.h"

namespace logger {

// A folder's entry names as read at one moment, in listing order, with the lookups of the
// collection run answered from them: the same answers as a scan, without the scan.
class Listing {
  public:
    explicit Listing(std::vector<std::string> names);

    const std::vector<std::string>& names() const { return names_; }
    // The first entry that contains the job name and "PrintSeq".
    std::optional<std::string> te_file(const std::string& filename) const;
    // The first entry without ".log" whose cleaned name contains the cleaned job name.
    std::optional<std::string> job_folder(const std::string& filename) const;

  private:
    // One kind of lookup: the entries that belong to it, in order, with an index over a text of
    // each. A listing that is read for one lookup only is scanned; the index pays off from the
    // second lookup on, and is built then.
    struct Lookup {
        Lookup(bool (*belongs_to)(const std::string&), std::string (*text_of)(const std::string&))
            : belongs(belongs_to), text(text_of) {}
        bool (*belongs)(const std::string& name);
        std::string (*text)(const std::string& name);
        bool asked = false;
        std::vector<std::size_t> entries;
        std::unique_ptr<FirstContaining> index;
    };
    std::optional<std::string> first(Lookup& lookup, const std::string& query) const;

    std::vector<std::string> names_;
    mutable Lookup te_files_, job_folders_;
};

// Folder listings kept between the lookups of one collection run. A kept listing is used only
// while the folder provably has not changed since it was read: its modification time is
// unchanged, and lay far enough before the reading that a change in the same clock tick is
// ruled out. Otherwise the folder is listed anew, so every lookup sees the folder as it is.
class FolderListings {
  public:
    // The folder's listing, or nullptr when the folder does not exist. Other failures throw
    // std::filesystem::filesystem_error, as list_folder does.
    std::shared_ptr<const Listing> list(const std::string& folder);

  private:
    struct Kept {
        std::filesystem::file_time_type modified;
        std::filesystem::file_time_type read_at;
        std::shared_ptr<const Listing> listing;
    };
    std::unordered_map<std::string, Kept> kept_;
};

} // namespace logger
