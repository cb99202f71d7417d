#include "base/substring_index.h"

#include <algorithm>

namespace logger {
namespace {

constexpr std::size_t piece_size = 3;

std::uint32_t piece_at(std::string_view text, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[at])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[at + 2]));
}

} // namespace

FirstContaining::FirstContaining(std::vector<std::string> texts) : texts_(std::move(texts)) {
    // Every piece with the position of its text, as piece << 32 | position, in text order.
    std::vector<std::uint64_t> occurrences;
    for (std::size_t position = 0; position < texts_.size(); ++position) {
        const std::string& text = texts_[position];
        for (std::size_t at = 0; at + piece_size <= text.size(); ++at)
            occurrences.push_back(std::uint64_t{piece_at(text, at)} << 32 | position);
    }
    // Sorted by piece in three stable passes of one byte each; the positions of one piece stay
    // in text order. Linear in the number of pieces, unlike a comparison sort.
    std::vector<std::uint64_t> sorted(occurrences.size());
    for (int shift = 32; shift < 56; shift += 8) {
        std::size_t start[257] = {};
        for (const std::uint64_t occurrence : occurrences)
            ++start[(occurrence >> shift & 0xFF) + 1];
        for (std::size_t i = 1; i < 257; ++i)
            start[i] += start[i - 1];
        for (const std::uint64_t occurrence : occurrences)
            sorted[start[occurrence >> shift & 0xFF]++] = occurrence;
        occurrences.swap(sorted);
    }
    occurrences.erase(std::unique(occurrences.begin(), occurrences.end()), occurrences.end());

    positions_.reserve(occurrences.size());
    for (const std::uint64_t occurrence : occurrences) {
        const auto piece = static_cast<std::uint32_t>(occurrence >> 32);
        if (pieces_.empty() || pieces_.back() != piece) {
            pieces_.push_back(piece);
            offsets_.push_back(static_cast<std::uint32_t>(positions_.size()));
        }
        positions_.push_back(static_cast<std::uint32_t>(occurrence));
    }
    offsets_.push_back(static_cast<std::uint32_t>(positions_.size()));
}

std::size_t FirstContaining::find(std::string_view query) const {
    const auto contains = [&](std::size_t position) {
        return texts_[position].find(query) != std::string::npos;
    };
    if (query.size() < piece_size) {
        for (std::size_t position = 0; position < texts_.size(); ++position)
            if (contains(position))
                return position;
        return none;
    }
    // Every text that contains the query holds each of its pieces: the rarest piece gives the
    // fewest texts to check, in their order, so the first that holds the query is the answer.
    std::size_t begin = 0, end = 0;
    for (std::size_t at = 0; at + piece_size <= query.size(); ++at) {
        const auto it = std::lower_bound(pieces_.begin(), pieces_.end(), piece_at(query, at));
        if (it == pieces_.end() || *it != piece_at(query, at))
            return none;
        const auto i = static_cast<std::size_t>(it - pieces_.begin());
        if (at == 0 || offsets_[i + 1] - offsets_[i] < end - begin) {
            begin = offsets_[i];
            end = offsets_[i + 1];
        }
    }
    for (std::size_t i = begin; i < end; ++i)
        if (contains(positions_[i]))
            return positions_[i];
    return none;
}

} // namespace logger
