#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace logger {

// Answers "which is the first of these texts that contains this text?" without reading every
// text: an index of the three-byte pieces of the texts leads to the few that can contain it.
class FirstContaining {
  public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    explicit FirstContaining(std::vector<std::string> texts);

    // The position of the first text that contains the query, or none.
    std::size_t find(std::string_view query) const;

  private:
    // Every three-byte piece of a text, with the positions of the texts holding it in order.
    std::vector<std::uint32_t> pieces_; // sorted, distinct
    std::vector<std::uint32_t>
        offsets_; // positions_[offsets_[i] .. offsets_[i + 1]) hold pieces_[i]
    std::vector<std::uint32_t> positions_;
    std::vector<std::string> texts_;
};

} // namespace logger
