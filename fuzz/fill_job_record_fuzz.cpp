// A job log of arbitrary bytes: decoded and split into lines as read_job_log does, then filled
// into a fresh record. A malformed line (std::invalid_argument) is the one expected failure;
// whatever happens, the record keeps its sixteen fields in their order.
#include <stdexcept>

#include "collect/job_record.h"
#include "collect/text_encoding.h"
#include "fuzz_support.h"

using namespace logger;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = split_lines(decode_text(fuzz::input_text(data, size)));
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
