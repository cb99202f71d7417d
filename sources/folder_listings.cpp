/*
 * Answers "which entry belongs to this job" from folder listings kept in memory.
 * FolderListings::list checks the folder's modification time and hands out either the kept Listing
 * or a fresh one. The Listing then finds the first matching name, by a plain scan for the first
 * question of a kind and through a substring index from the second on. Listings are shared
 * pointers, so one that a caller holds outlives its replacement.
 */
#include "sources/folder_listings.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "sources/file_system.h"
#include "sources/log_discovery.h"

namespace fs = std::filesystem;

namespace logger {
namespace {

// File systems keep modification times as coarse as two seconds (FAT); a time that close to the
// reading cannot tell a later change apart.
constexpr auto racy_window = std::chrono::seconds(2);

bool contains(const std::string& name, const char* text) {
    return name.find(text) != std::string::npos;
}

} // namespace

Listing::Listing(std::vector<std::string> names)
    : names_(std::move(names)), te_files_{[](const std::string& name) {
                                              return contains(name, "PrintSeq");
                                          },
                                          [](const std::string& name) { return name; }},
      job_folders_{[](const std::string& name) { return !contains(name, ".log"); }, clean_name} {}

std::optional<std::string> Listing::first(Lookup& lookup, const std::string& query) const {
    if (!lookup.asked) {
        lookup.asked = true;
        const auto it = std::find_if(names_.begin(), names_.end(), [&](const std::string& name) {
            return lookup.belongs(name) && lookup.text(name).find(query) != std::string::npos;
        });
        return it == names_.end() ? std::nullopt : std::optional<std::string>(*it);
    }
    if (!lookup.index) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (lookup.belongs(names_[i])) {
                // The index knows just the texts it was given, so entries maps its positions back:
                // if names 0 and 3 belong, a hit at 1 means name 3.
                lookup.entries.push_back(i);
                texts.push_back(lookup.text(names_[i]));
            }
        }
        lookup.index = std::make_unique<FirstContaining>(std::move(texts));
    }
    const std::size_t found = lookup.index->find(query);
    if (found == FirstContaining::none)
        return std::nullopt;
    return names_[lookup.entries[found]];
}

std::optional<std::string> Listing::te_file(const std::string& filename) const {
    return first(te_files_, filename);
}

std::optional<std::string> Listing::job_folder(const std::string& filename) const {
    return first(job_folders_, clean_name(filename));
}

std::shared_ptr<const Listing> FolderListings::list(const std::string& folder) {
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(to_path(folder), ec);
    // Reuse needs a readable, unchanged time that is more than two seconds older than the reading.
    // For a folder changed at 10:00:00, a listing read at 10:00:01 is not reused, one read at
    // 10:00:03 is.
    const auto kept = kept_.find(folder);
    if (!ec && kept != kept_.end() && kept->second.modified == modified &&
        modified + racy_window < kept->second.read_at)
        return kept->second.listing;

    // The time is taken before the listing: a change during the listing shows as a newer time.
    const fs::file_time_type read_at = fs::file_time_type::clock::now();
    std::optional<std::vector<std::string>> names = list_folder(folder);
    if (!names) {
        kept_.erase(folder);
        return nullptr;
    }
    auto listing = std::make_shared<const Listing>(std::move(*names));
    // Without a modification time there is nothing to compare next time, so the listing is
    // returned but not kept.
    if (ec)
        kept_.erase(folder);
    else
        kept_[folder] = Kept{modified, read_at, listing};
    return listing;
}

} // namespace logger
