#include "collect/job_log.h"

namespace logger {
namespace {

std::string_view first_line(std::string_view text) {
    const std::size_t end = text.find('\n');
    return end == std::string_view::npos ? text : text.substr(0, end + 1);
}

} // namespace

static_assert(std::forward_iterator<JobLog::const_iterator>);

JobLog::const_iterator::const_iterator(std::string_view rest)
    : rest_(rest), line_(first_line(rest)) {}

JobLog::const_iterator& JobLog::const_iterator::operator++() {
    rest_.remove_prefix(line_.size());
    line_ = first_line(rest_);
    return *this;
}

JobLog::const_iterator JobLog::const_iterator::operator++(int) {
    const const_iterator before = *this;
    ++*this;
    return before;
}

void JobLogReader::expect(std::uint64_t total_bytes) {
    // Bytes decode to at least as much text, less a byte for each CR LF; a little more room
    // than the bytes so far took covers a log that changes a little further on.
    const double per_byte = bytes_added_ == 0 ? 1.0
                                              : static_cast<double>(text_.size()) /
                                                    static_cast<double>(bytes_added_) * 1.03;
    const double size = static_cast<double>(total_bytes) * per_byte;
    if (size < static_cast<double>(text_.max_size()))
        text_.reserve(static_cast<std::size_t>(size));
}

void JobLogReader::add(std::string_view piece) {
    bytes_added_ += piece.size();
    const std::size_t from = text_.size();
    decoder_.decode(piece, text_);
    if (from == text_.size())
        return;
    // Line ends are read in place: CR LF and a lone CR become one LF. Nothing changes before the
    // first CR, unless a LF at the start completes a CR that ended the last piece.
    std::size_t read = after_cr_ && text_[from] == '\n' ? from : text_.find('\r', from);
    if (read == std::string::npos) {
        after_cr_ = false;
        return;
    }
    std::size_t write = read;
    for (; read < text_.size(); ++read) {
        const char c = text_[read];
        if (c == '\n' && after_cr_) {
            after_cr_ = false;
            continue;
        }
        after_cr_ = c == '\r';
        text_[write++] = after_cr_ ? '\n' : c;
    }
    text_.resize(write);
}

JobLog JobLogReader::finish() {
    // What the decoder still holds are bytes of 0x80 and above: no line end among them.
    decoder_.finish(text_);
    after_cr_ = false;
    return JobLog(std::move(text_));
}

JobLog decode_job_log(std::string_view bytes) {
    JobLogReader reader;
    reader.expect(bytes.size());
    reader.add(bytes);
    return reader.finish();
}

} // namespace logger
