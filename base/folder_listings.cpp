#include "base/folder_listings.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <system_error>

#include "base/ascii.h"
#include "base/file_system.h"

namespace fs = std::filesystem;

namespace logger {
namespace {

// File systems keep modification times as coarse as two seconds (FAT); a time that close to the
// reading cannot tell a later change apart.
constexpr auto racy_window = std::chrono::seconds(2);

} // namespace

bool matches(const LookupRule& rule, const std::string& name, const std::string& wanted) {
    return rule.takes_part(name) && contains(rule.text_of(name), rule.query_of(wanted));
}

bool is_job_log(const std::string& name) {
    return contains(name, ".log");
}

bool is_not_job_log(const std::string& name) {
    return !is_job_log(name);
}

std::string as_is(const std::string& text) {
    return text;
}

Listing::Listing(std::vector<std::string> names) : names_(std::move(names)) {}

std::optional<std::string> Listing::first(const LookupRule& rule, const std::string& wanted) const {
    std::unique_lock lock(lookups_mutex_);
    // The map's entries stay where they are while others are added.
    Lookup& lookup = lookups_[&rule];
    if (!lookup.asked) {
        lookup.asked = true;
        lock.unlock();
        const auto it = std::find_if(names_.begin(), names_.end(), [&](const std::string& name) {
            return matches(rule, name, wanted);
        });
        return it == names_.end() ? std::nullopt : std::optional<std::string>(*it);
    }
    if (!lookup.index) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (rule.takes_part(names_[i])) {
                lookup.entries.push_back(i);
                texts.push_back(rule.text_of(names_[i]));
            }
        }
        lookup.index = std::make_unique<FirstContaining>(std::move(texts));
    }
    // Built once; from here on it is only read.
    lock.unlock();
    const std::size_t found = lookup.index->find(rule.query_of(wanted));
    if (found == FirstContaining::none)
        return std::nullopt;
    return names_[lookup.entries[found]];
}

std::shared_ptr<const Listing> FolderListings::list(const std::string& folder, TextPanel& said) {
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(to_path(folder), ec);
    {
        const std::lock_guard lock(kept_mutex_);
        const auto kept = kept_.find(folder);
        if (!ec && kept != kept_.end() && kept->second.modified == modified &&
            modified + racy_window < kept->second.read_at)
            return kept->second.listing;
    }

    // The time is taken before the listing: a change during the listing shows as a newer time.
    const fs::file_time_type read_at = fs::file_time_type::clock::now();
    std::optional<std::vector<std::string>> names = list_folder(folder, said);
    const std::lock_guard lock(kept_mutex_);
    if (!names) {
        kept_.erase(folder);
        return nullptr;
    }
    auto listing = std::make_shared<const Listing>(std::move(*names));
    if (ec)
        kept_.erase(folder);
    else
        kept_[folder] = Kept{modified, read_at, listing};
    return listing;
}

} // namespace logger
