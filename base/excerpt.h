#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace logger {

// Messages quote outside text (a line of a job log, a value read from it) at most this many
// characters long: a message, and the panel that shows it, stays short whatever the log holds.
inline constexpr std::size_t excerpt_characters = 200;

// The text as a message quotes it: whole when it has at most excerpt_characters characters
// (code points), otherwise its first excerpt_characters followed by "…". A UTF-8 sequence is
// never cut; a byte that starts none counts as one character.
std::string excerpt(std::string_view text);

} // namespace logger
