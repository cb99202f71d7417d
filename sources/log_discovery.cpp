#include "sources/log_discovery.h"

#include <algorithm>
#include <iterator>

#include "sources/file_system.h"

namespace logger {

namespace {

bool contains(const std::string& name, const std::string& text) {
    return name.find(text) != std::string::npos;
}

bool is_kept_in_clean_name(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
}

} // namespace

std::string clean_name(const std::string& name) {
    std::string cleaned;
    cleaned.reserve(name.size());
    // Byte by byte: every byte of a multi-byte UTF-8 character is outside ASCII and goes.
    std::copy_if(name.begin(), name.end(), std::back_inserter(cleaned), is_kept_in_clean_name);
    return cleaned;
}

std::vector<std::string> match_logs(const std::vector<std::string>& names) {
    std::vector<std::string> logs;
    std::copy_if(names.begin(), names.end(), std::back_inserter(logs),
                 [](const std::string& name) { return contains(name, ".log"); });
    return logs;
}

std::optional<std::string> match_te_file(const std::vector<std::string>& names,
                                         const std::string& filename) {
    const auto it = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return contains(name, filename) && contains(name, "PrintSeq");
    });
    return it == names.end() ? std::nullopt : std::optional<std::string>(*it);
}

std::optional<std::string> match_job_folder(const std::vector<std::string>& names,
                                            const std::string& filename) {
    // The job name is cleaned like the entry names, or a name such as 'Board_test' could
    // never be found in them.
    const std::string job = clean_name(filename);
    const auto it = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return !contains(name, ".log") && contains(clean_name(name), job);
    });
    return it == names.end() ? std::nullopt : std::optional<std::string>(*it);
}

namespace {

std::vector<std::string> logs_folder_missing(const std::string& folder, TextPanel& panel) {
    panel.append("No such folder: " + folder);
    return {};
}

std::nullopt_t te_folder_missing(const std::string& path) {
    print_line("Directory " + path + " not found.");
    return std::nullopt;
}

std::string job_folder_path(const std::string& folder, const std::optional<std::string>& entry) {
    return entry ? folder + "/" + *entry : "Log file not found.";
}

std::string print_logs_missing(TextPanel& panel) {
    panel.append("no such folder");
    return "no such folder";
}

} // namespace

std::vector<std::string> get_logs_list(const std::string& folder, TextPanel& panel) {
    const auto names = list_folder(folder);
    return names ? match_logs(*names) : logs_folder_missing(folder, panel);
}

std::vector<std::string> get_logs_list(const std::string& folder, TextPanel& panel,
                                       FolderListings& listings) {
    const auto listing = listings.list(folder);
    return listing ? match_logs(listing->names()) : logs_folder_missing(folder, panel);
}

std::optional<std::string> get_te_file(const std::string& path, const std::string& filename) {
    const auto names = list_folder(path);
    return names ? match_te_file(*names, filename) : te_folder_missing(path);
}

std::optional<std::string> get_te_file(const std::string& path, const std::string& filename,
                                       FolderListings& listings) {
    const auto listing = listings.list(path);
    return listing ? listing->te_file(filename) : te_folder_missing(path);
}

std::string get_folder_log_path(const std::string& folder, const std::string& filename,
                                TextPanel& panel) {
    const auto names = list_folder(folder);
    return names ? job_folder_path(folder, match_job_folder(*names, filename))
                 : print_logs_missing(panel);
}

std::string get_folder_log_path(const std::string& folder, const std::string& filename,
                                TextPanel& panel, FolderListings& listings) {
    const auto listing = listings.list(folder);
    return listing ? job_folder_path(folder, listing->job_folder(filename))
                   : print_logs_missing(panel);
}

} // namespace logger
