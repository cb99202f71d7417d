#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/text_panel.h"
#include "domain/job_record.h"

namespace logger {

// What reading one job gives before its turn: the record with what the job's files say, or
// the failure that ended the reading, and what the reading said meanwhile.
struct ReadJob {
    JobRecord record;
    std::string job_name;
    bool gone = false;                     // the job log was gone when it was to be read
    std::optional<std::string> job_folder; // where the job's folder was found; none, none found
    KeptOutput said;
    std::exception_ptr failure;
};

// The jobs read on a few threads ahead of their turns, each job's reading handed over when its
// turn comes. The readers stay at most `ahead` jobs before the turn, so that a stop or a
// failure ends them promptly and memory holds a window of jobs, not the archive.
class JobReaders {
  public:
    // Reads job i into `job`; a failure it throws is kept with the job, for its turn.
    using Reading = std::function<void(std::size_t i, ReadJob& job)>;

    JobReaders(std::size_t jobs, unsigned threads, Reading reading);
    // Stops the readers and waits for them; jobs not handed over are dropped.
    ~JobReaders();
    JobReaders(const JobReaders&) = delete;
    JobReaders& operator=(const JobReaders&) = delete;

    // Job i's reading, once done; jobs are taken in order, each once.
    ReadJob& take(std::size_t i);

  private:
    static constexpr std::size_t ahead = 64;
    static constexpr std::size_t handed_over_together = 16; // fewer than `ahead`

    // Guarded by mutex_: the job whose turn it is and the last one waited for are read.
    bool handed_over() const { return done_[turn_] != 0 && done_[wanted_] != 0; }
    void read_jobs();

    Reading reading_;
    std::vector<ReadJob> jobs_;
    std::mutex mutex_;
    std::condition_variable done_wanted_; // the job whose turn it is has been read
    std::condition_variable room_;        // the window has moved on, or the readers stop
    std::vector<char> done_;              // guarded by mutex_, as are the four below
    std::size_t next_ = 0;
    std::size_t turn_ = 0;
    std::size_t wanted_ = 0;  // the last job the run waits for
    std::size_t waiting_ = 0; // readers waiting for room
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace logger
