#pragma once

// Removal on Windows through calls that tests can script (removal_calls_win32.h).

#include <string>
#include <string_view>

#include "base/folder_removal.h"
#include "base/removal_calls_win32.h"

namespace logger {

// remove_tree (keep_root false) and remove_contents (true, leaving the entry `kept` at the top
// where one is named), making their calls through `calls`.
void remove_through(RemovalCalls& calls, const std::string& path, bool keep_root,
                    const std::string& kept = {});

// The prefix of the hidden folder, inside the folder being emptied, into which entries are moved
// before they are deleted, where the system keeps a deleted entry's name until every program
// that holds it lets go. What such a hold keeps there goes with a later run.
inline constexpr std::wstring_view removal_folder_prefix = L".being-removed-";
static_assert(
    [] {
        if (removal_folder_prefix.size() != removal_folder_name_start.size())
            return false;
        for (std::size_t i = 0; i < removal_folder_prefix.size(); ++i)
            if (removal_folder_prefix[i] != static_cast<wchar_t>(removal_folder_name_start[i]))
                return false;
        return true;
    }(),
    "the wide form of removal_folder_name_start");

} // namespace logger
