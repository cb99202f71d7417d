// A job log of arbitrary bytes: decoded and split into lines as read_job_log does, then filled
// into a fresh record. Read in pieces, as a file is read, the bytes give the same log as read
// whole. A malformed line (std::invalid_argument) is the one expected failure; whatever happens,
// the record keeps its sixteen fields in their order.
#include <stdexcept>

#include "collect/job_log_reading.h"
#include "fuzz_support.h"

using namespace logger;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::input_text(data, size);
    const JobLog lines = decode_job_log(bytes);

    // The input picks the piece size, so that pieces end anywhere in a sequence or a line end.
    const std::size_t piece_size = size == 0 ? 1 : 1 + data[0] % 7;
    JobLogReader reader;
    for (std::size_t at = 0; at < bytes.size(); at += piece_size)
        reader.add(std::string_view(bytes).substr(at, piece_size));
    if (!(reader.finish() == lines))
        fuzz::finding("read in pieces of " + std::to_string(piece_size) +
                      " bytes, the log differs from the log read whole");

    JobRecord record = create_job_record();
    record.set("File Name", std::string("Fuzz job"));
    try {
        fill_job_record(record, lines);
    } catch (const std::invalid_argument&) {
    }
    const auto& fields = record.fields();
    if (fields.size() != interested.size())
        fuzz::finding("the record no longer has sixteen fields");
    for (std::size_t i = 0; i < interested.size(); ++i) {
        if (fields[i].first != interested[i])
            fuzz::finding("field " + std::to_string(i) + " is out of place");
        if (!std::holds_alternative<std::string>(fields[i].second))
            fuzz::finding("field " + fields[i].first + " holds a number");
    }
    return 0;
}
