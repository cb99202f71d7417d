#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "base/text_encoding.h"

namespace logger {

// A job log's text, decoded to UTF-8, every line end (LF, CR LF, a lone CR) read as a line feed.
// Its lines are views of the one text, found as they are walked: a log takes about its own size
// in memory, however many lines it has.
class JobLog {
  public:
    JobLog() = default;
    // A text in which a line feed, and nothing else, ends a line.
    explicit JobLog(std::string text) : text_(std::move(text)) {}

    // Walks the lines in file order, each with its line feed; the last one may lack it.
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return line_; }
        pointer operator->() const { return &line_; }
        const_iterator& operator++();
        const_iterator operator++(int);
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.rest_.data() == b.rest_.data() && a.rest_.size() == b.rest_.size();
        }

      private:
        friend class JobLog;
        explicit const_iterator(std::string_view rest);
        std::string_view rest_; // the text from this line to the end
        std::string_view line_;
    };

    const_iterator begin() const { return const_iterator(text_); }
    const_iterator end() const {
        return const_iterator(std::string_view(text_).substr(text_.size()));
    }
    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; }

    friend bool operator==(const JobLog&, const JobLog&) = default;

  private:
    std::string text_;
};

// Makes a job log of its bytes as they are read, in pieces of any size, in one pass: each piece
// is decoded (decode_text's rule) and its line ends read as line feeds as it comes.
class JobLogReader {
  public:
    // Makes room for the text of a log of this many bytes in all, judged by what the bytes
    // added so far decoded to, so that the text need not grow by doubling into twice its size.
    void expect(std::uint64_t total_bytes);
    void add(std::string_view piece);
    // The log: the bytes end here.
    JobLog finish();

  private:
    TextDecoder decoder_;
    std::string text_;
    std::uint64_t bytes_added_ = 0;
    bool after_cr_ = false; // the text so far ends with a CR read as a line feed
};

// The job log of the whole bytes, as read_job_log makes it of a file's.
JobLog decode_job_log(std::string_view bytes);

} // namespace logger
