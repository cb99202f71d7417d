/*
 * Checks FirstContaining, which finds the index of the first text that contains a query, against a
 * plain scan over random texts. A second test pins down the edge cases by hand.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/substring_index.h"

namespace logger {
namespace {

// An empty query is found at position 0 of any text, so it yields index 0 unless there are no
// texts.
std::size_t first_by_scan(const std::vector<std::string>& texts, const std::string& query) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].find(query) != std::string::npos)
            return i;
    return FirstContaining::none;
}

// Random names over a small alphabet, so that pieces repeat and queries hit many texts.
std::string random_text(std::mt19937& random, std::size_t max_length) {
    // Drawn byte by byte, so the two bytes of the last character also turn up alone or swapped.
    static const std::string alphabet = "abAB _-.\xC3\xB6";
    std::string text(std::uniform_int_distribution<std::size_t>(0, max_length)(random), ' ');
    for (char& c : text)
        c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    return text;
}

TEST(FirstContaining, FindsWhatAScanFinds) {
    // A fixed seed keeps the input the same from run to run, so a failure can be repeated.
    std::mt19937 random(20261213);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> texts;
        for (int i = 0; i < 200; ++i)
            texts.push_back(random_text(random, 12));
        const FirstContaining index(texts);
        for (std::size_t q = 0; q < 200; ++q) {
            // Queries taken from the texts hit; random ones mostly miss.
            std::string query = random_text(random, 6);
            // The empty check also guards the modulo. With q = 8 and a text of 5 bytes, at is 3
            // and the length 4, which substr cuts to the 2 bytes left.
            if (q % 2 == 0 && !texts[q].empty()) {
                const std::size_t at = q % texts[q].size();
                query = texts[q].substr(at, 1 + q % 5);
            }
            ASSERT_EQ(index.find(query), first_by_scan(texts, query)) << "query '" << query << "'";
        }
    }
}

TEST(FirstContaining, EmptyAndShortQueriesAndNoTexts) {
    const FirstContaining index({"", "xy", "abc"});
    EXPECT_EQ(index.find(""), 0u);
    EXPECT_EQ(index.find("y"), 1u);
    EXPECT_EQ(index.find("abc"), 2u);
    // Longer than every text, although its first three letters match one.
    EXPECT_EQ(index.find("abcd"), FirstContaining::none);
    EXPECT_EQ(FirstContaining({}).find("abc"), FirstContaining::none);
}

} // namespace
} // namespace logger
