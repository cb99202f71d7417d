#include "sources/folder_listings.h"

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

std::optional<std::string> Listing::first(std::unique_ptr<Subset>& subset,
                                          bool (*belongs)(const std::string&),
                                          std::string (*text)(const std::string&),
                                          const std::string& query) const {
    if (!subset) {
        std::vector<std::size_t> entries;
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (belongs(names_[i])) {
                entries.push_back(i);
                texts.push_back(text(names_[i]));
            }
        }
        subset =
            std::make_unique<Subset>(Subset{std::move(entries), FirstContaining(std::move(texts))});
    }
    const std::size_t found = subset->index.find(query);
    if (found == FirstContaining::none)
        return std::nullopt;
    return names_[subset->entries[found]];
}

std::optional<std::string> Listing::te_file(const std::string& filename) const {
    return first(
        te_files_, [](const std::string& name) { return contains(name, "PrintSeq"); },
        [](const std::string& name) { return name; }, filename);
}

std::optional<std::string> Listing::job_folder(const std::string& filename) const {
    return first(
        job_folders_, [](const std::string& name) { return !contains(name, ".log"); }, clean_name,
        clean_name(filename));
}

std::shared_ptr<const Listing> FolderListings::list(const std::string& folder) {
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(to_path(folder), ec);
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
    if (ec)
        kept_.erase(folder);
    else
        kept_[folder] = Kept{modified, read_at, listing};
    return listing;
}

} // namespace logger
