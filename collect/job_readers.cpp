#include "collect/job_readers.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace logger {

JobReaders::JobReaders(std::size_t jobs, unsigned threads, Reading reading)
    : reading_(std::move(reading)), jobs_(jobs), done_(jobs) {
    try {
        for (unsigned i = 0; i < threads; ++i)
            threads_.emplace_back([this] { read_jobs(); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for still read every job.
        if (threads_.empty())
            throw;
    }
}

JobReaders::~JobReaders() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    room_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

ReadJob& JobReaders::take(std::size_t i) {
    std::unique_lock lock(mutex_);
    turn_ = i;
    // Readers wait only at the window's end, which has just moved on by one.
    if (waiting_ > 0)
        room_.notify_one();
    if (done_[i] == 0) {
        // Waiting is a system call or two each time: once it has to wait, the run waits for a
        // few jobs more, which it then takes without waiting.
        wanted_ = std::min(i + handed_over_together, jobs_.size() - 1);
        done_wanted_.wait(lock, [&] { return handed_over(); });
    }
    return jobs_[i];
}

void JobReaders::read_jobs() {
    for (;;) {
        std::size_t i;
        {
            std::unique_lock lock(mutex_);
            ++waiting_;
            room_.wait(lock, [&] { return stopping_ || next_ < turn_ + ahead; });
            --waiting_;
            if (stopping_ || next_ == jobs_.size())
                return;
            i = next_++;
        }
        try {
            reading_(i, jobs_[i]);
        } catch (...) {
            jobs_[i].failure = std::current_exception();
        }
        bool wanted;
        {
            const std::lock_guard lock(mutex_);
            done_[i] = 1;
            wanted = (i == turn_ || i == wanted_) && handed_over();
        }
        if (wanted)
            done_wanted_.notify_one();
    }
}

} // namespace logger
