/*
 * Lists the columns of the job table, words its cells and sorts its rows. Cells come from the
 * fields of a record, except for one computed column, the print time against its estimate, which
 * job_cell_text and job_sort_key treat before they look for a field. For sorting, a cell becomes a
 * number, a text or nothing. sorts_before compares two such keys, while sort_job_rows orders a
 * whole list of row numbers by splitting it into the three kinds; the two must agree on the order,
 * so a change to one needs the same change in the other.
 */
#include "results/job_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "results/text_order.h"
#include "results/workbook_cells.h"
#include "results/workbook_summary.h"

namespace logger {
namespace {

// The print time as a share of an estimate above zero; none for a job without either, or one
// that ends before it starts.
std::optional<double> share_of_estimate(const JobRecord& job) {
    const auto time = print_time(job);
    const auto estimate = estimate_of(job);
    if (!time || !estimate)
        return std::nullopt;
    // Both are converted before the division, so that the fraction survives: 5400 over 7200 gives
    // 0.75.
    return static_cast<double>(*time) / static_cast<double>(*estimate);
}

// Turns a field's value into its sort key, with one overload for each type the value can hold;
// std::visit does not compile when one is missing. Durations, times and counts become plain
// numbers, so that they sort by size and not by how they read.
struct KeyOf {
    JobSortKey operator()(const std::string& text) const {
        if (text.empty())
            return std::monostate{};
        // A text that reads as a number sorts as one, which puts 9 before 10.
        if (const auto number = plain_number(text))
            return *number;
        return text;
    }
    JobSortKey operator()(double number) const { return number; }
    JobSortKey operator()(const Duration& duration) const {
        return static_cast<double>(duration.seconds);
    }
    JobSortKey operator()(const DateTime& time) const { return static_cast<double>(time.seconds); }
    JobSortKey operator()(const Count& count) const { return static_cast<double>(count.count); }
    // Sorts by the text that stands for it, so such a job comes among the texts and not among the
    // empty cells.
    JobSortKey operator()(NoRecipe) const { return value_text(NoRecipe{}); }
};

// The positions of the texts sorted, stably. Most comparisons take eight bytes past what every
// text begins with (job names begin alike) as one number; only texts that tie on them are
// compared whole.
std::vector<std::size_t> sorted_texts(const std::vector<std::string>& texts, bool ascending) {
    // Starts as the whole first text and shrinks to what each further text shares with it. It is
    // therefore never longer than any of the texts, which the comparison below relies on.
    std::size_t common = texts.empty() ? 0 : texts.front().size();
    for (const std::string& text : texts)
        common = static_cast<std::size_t>(
            std::mismatch(text.begin(),
                          text.begin() + static_cast<std::ptrdiff_t>(std::min(common, text.size())),
                          texts.front().begin())
                .first -
            text.begin());
    struct Entry {
        std::uint64_t head; // the bytes from `common` on, high first, zeros past the end
        std::size_t text;
    };
    std::vector<Entry> entries;
    entries.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::uint64_t head = 0;
        for (std::size_t b = 0; b < 8; ++b) {
            const std::size_t at = common + b;
            // The first byte ends up highest, so comparing the numbers compares the bytes in
            // order. For "job-12" and "job-7" the common part is "job-", and the heads start with
            // 1 and 7, so "job-12" comes first. Without the cast to unsigned char, a byte above
            // 127 could turn negative and overwrite the bytes before it.
            head = (head << 8) |
                   (at < texts[i].size() ? static_cast<unsigned char>(texts[i][at]) : 0U);
        }
        entries.push_back({head, i});
    }
    const auto before = [&](const Entry& a, const Entry& b) {
        if (a.head != b.head)
            return a.head < b.head;
        // Equal heads may still hide a difference after the eighth byte, or between a zero byte
        // and the end of a text. Starting at the common length is valid for each text, as none is
        // shorter.
        return texts[a.text].compare(common, std::string::npos, texts[b.text], common) < 0;
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        // Descending order swaps the arguments instead of reversing the result, so that equal
        // texts keep their given order in both directions.
        return ascending ? before(a, b) : before(b, a);
    });
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries)
        order.push_back(entry.text);
    return order;
}

} // namespace

std::vector<std::string> shown_job_columns() {
    return {
        "File Name",           "StartTime",     "End Time", "Time spent", "Initial Time Estimation",
        real_against_estimate, "Finish Status", "Recipe",   "Percentage"};
}

// The fixed columns come first even when no job has them; other fields follow in the order in
// which they are first met, each once.
std::vector<std::string> job_columns(const RecordList& jobs) {
    std::vector<std::string> columns = shown_job_columns();
    for (const JobRecord& job : jobs)
        for (const auto& [name, value] : job.fields())
            if (std::find(columns.begin(), columns.end(), name) == columns.end())
                columns.push_back(name);
    return columns;
}

std::string job_cell_text(const JobRecord& job, const std::string& column) {
    if (column != real_against_estimate)
        return job.text(column);
    const auto share = share_of_estimate(job);
    if (!share)
        return {};
    // Rounded to a whole percent: 0.754 reads "75 %". Only the shown text is rounded.
    return std::to_string(std::llround(*share * 100)) + " %";
}

JobSortKey job_sort_key(const JobRecord& job, const std::string& column) {
    if (column == real_against_estimate) {
        // The unrounded share is the key, so that two cells that both read "75 %" still sort by
        // their true values.
        if (const auto share = share_of_estimate(job))
            return *share;
        return std::monostate{};
    }
    const FieldValue* value = job.find(column);
    // A field that the job lacks sorts like an empty text.
    if (value == nullptr)
        return std::monostate{};
    return std::visit(KeyOf{}, *value);
}

bool sorts_before(const JobSortKey& a, const JobSortKey& b, bool ascending) {
    // Empty cells are settled before the direction is looked at, so they come last either way. Two
    // empty keys give false both ways round, as a sort needs for equals.
    if (std::holds_alternative<std::monostate>(a))
        return false;
    if (std::holds_alternative<std::monostate>(b))
        return true;
    const auto* a_number = std::get_if<double>(&a);
    const auto* b_number = std::get_if<double>(&b);
    if (a_number != nullptr && b_number != nullptr)
        return ascending ? *a_number < *b_number : *b_number < *a_number;
    // Exactly one of the two is a number here, and it goes first in either direction.
    if (a_number != nullptr || b_number != nullptr)
        return a_number != nullptr;
    // With empty keys and numbers dealt with, both must hold a text, so std::get cannot throw.
    const std::string& a_text = std::get<std::string>(a);
    const std::string& b_text = std::get<std::string>(b);
    return ascending ? sorts_before(a_text, b_text) : sorts_before(b_text, a_text);
}

// Each row must be a valid index into the jobs. The rows are reordered in place, and those with
// equal keys keep the order they came in.
void sort_job_rows(std::vector<std::size_t>& rows, const RecordList& jobs,
                   const std::string& column, bool ascending) {
    // As sorts_before orders the keys: the numbers, then the texts, then the empty cells, each
    // kind sorted on its own. Each row's key is made once, a text's as its sort_bytes, so that
    // the comparisons compare plain numbers and bytes.
    std::vector<std::pair<double, std::size_t>> numbers;
    std::vector<std::string> texts;
    // Runs in step with the texts: the same position holds the row that a text came from, which
    // turns the sorted positions back into rows.
    std::vector<std::size_t> text_rows;
    std::vector<std::size_t> empty;
    for (const std::size_t row : rows) {
        JobSortKey key = job_sort_key(jobs[row], column);
        if (const auto* number = std::get_if<double>(&key)) {
            numbers.emplace_back(*number, row);
        } else if (const auto* text = std::get_if<std::string>(&key)) {
            texts.push_back(sort_bytes(*text));
            text_rows.push_back(row);
        } else {
            empty.push_back(row);
        }
    }
    // Compares the numbers only and never the row beside them, so that ties are left to the stable
    // sort.
    std::stable_sort(numbers.begin(), numbers.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
    });
    const std::vector<std::size_t> text_order = sorted_texts(texts, ascending);
    // Each row went into exactly one of the three groups, so writing them one after another fills
    // the list exactly.
    auto at = rows.begin();
    for (const auto& [number, row] : numbers)
        *at++ = row;
    for (const std::size_t i : text_order)
        *at++ = text_rows[i];
    // The empty cells follow in their given order, whatever the direction.
    std::copy(empty.begin(), empty.end(), at);
}

} // namespace logger
