#pragma once

#include <cstddef>
#include <string>

namespace logger {

// The steps after the job loop, in the order the run takes them.
enum class WritingStep { statistics, recipes };

// What a collection run tells its caller while it goes, and how the caller asks it to stop.
// The run calls it at job boundaries only, so every call should be cheap; it may come from
// whatever thread runs the collection.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    // Job `job` (counted from 1) of the `jobs` listed job logs is about to be collected.
    virtual void job_started(std::size_t job, std::size_t jobs);
    // A writing step begins. From the first one on, the run goes to its end.
    virtual void writing_started(WritingStep step);
    // Asked before every job and once more before writing: true ends the run there, with
    // nothing shown or written after the jobs collected so far.
    virtual bool stop_requested();
};

// "job 12 of 3400"
std::string job_text(std::size_t job, std::size_t jobs);

// "writing statistics", "copying recipes"
std::string writing_text(WritingStep step);

} // namespace logger
