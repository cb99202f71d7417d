// make_archive: a synthetic archive of a printer's logs, the input of the benchmark.
//
//   make_archive --jobs N --seed S --out DIR
//
// writes DIR/PrintLogs and DIR/TimeEstimationLogs as a printer that ran N jobs leaves them.
// The same N and S give the same files. `make_archive --version` prints the generator's
// version; bump it whenever the files it writes change, so that cached archives are remade.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/archive_writer.h"
#include "bench/job_plan.h"

namespace {

constexpr std::string_view version = "make_archive 2";

// Ends in a newline of its own, since fail() prints it last and adds none.
constexpr std::string_view usage = "usage: make_archive --jobs N --seed S --out DIR\n"
                                   "       make_archive --version\n";

// True only if the whole text is one number: "12x", an empty text, a leading plus sign and a value
// too large for the type all fail, as does a minus sign for the unsigned seed. The value is not to
// be used after a failure, as "12x" still stores 12.
template <class Number> bool parse_number(std::string_view text, Number& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The result serves as main's exit status: 2 for a refused command line or target folder, against
// 1 for an exception while planning or writing.
int fail(const std::string& message) {
    std::fprintf(stderr, "make_archive: %s\n%.*s", message.c_str(), static_cast<int>(usage.size()),
                 usage.data());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace logger::bench;
    int jobs = 0;
    std::uint64_t seed = 0;
    // 0 is a valid seed, so a flag records that one was given. jobs needs no flag, since --jobs
    // accepts nothing below 1.
    bool has_seed = false;
    std::filesystem::path out;

    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Handled before the check for a value, because it takes none.
        if (option == "--version") {
            std::printf("%.*s\n", static_cast<int>(version.size()), version.data());
            return 0;
        }
        if (i + 1 >= argc) {
            return fail("missing value after " + std::string(option));
        }
        const std::string_view value = argv[++i];
        if (option == "--jobs") {
            if (!parse_number(value, jobs) || jobs < 1 || jobs > max_jobs) {
                return fail("--jobs takes a number from 1 to " + std::to_string(max_jobs));
            }
        } else if (option == "--seed") {
            if (!parse_number(value, seed)) {
                return fail("--seed takes a whole number");
            }
            has_seed = true;
        } else if (option == "--out") {
            out = std::string(value);
        } else {
            return fail("unknown option " + std::string(option));
        }
    }
    if (jobs == 0 || !has_seed || out.empty()) {
        return fail("--jobs, --seed and --out are all needed");
    }

    try {
        std::error_code ec;
        // A missing folder and an empty one are both accepted. If is_empty cannot tell, it returns
        // false, so the folder is refused rather than written into.
        if (std::filesystem::exists(out, ec) && !std::filesystem::is_empty(out, ec)) {
            return fail(out.string() + " exists and is not empty");
        }
        const auto started = std::chrono::steady_clock::now();
        const std::vector<JobPlan> plan = plan_jobs(jobs, seed);
        ArchiveWriter writer(out, seed);
        for (const JobPlan& job : plan) {
            writer.write(job);
        }
        // The range check on --jobs keeps the plan from being empty, which back() relies on.
        // finish() comes after the last job and gets a moment one hour past that job's end.
        writer.finish(plan.back().end + 3600);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;

        const ArchiveSummary& s = writer.summary();
        std::printf("make_archive: %d jobs in %s: %llu files, %llu folders, %.1f MiB in %.1f s\n"
                    "  %d archives of about 100 MB, %d time-estimation logs of several MB, "
                    "%d jobs without a time-estimation log, %d without a recipe\n",
                    s.jobs, out.string().c_str(), static_cast<unsigned long long>(s.files),
                    static_cast<unsigned long long>(s.folders),
                    static_cast<double>(s.bytes) / (1024.0 * 1024.0), took.count(), s.big_archives,
                    s.verbose_estimations, s.without_estimation, s.without_recipe);
        return 0;
    } catch (const std::exception& e) {
        // Nothing here removes files already written; if some remain, the next run into the same
        // folder is refused.
        std::fprintf(stderr, "make_archive: %s\n", e.what());
        return 1;
    }
}
