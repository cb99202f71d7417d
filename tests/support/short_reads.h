#pragma once

#include <cstddef>

namespace logger::testing {

// While alive, every pread() of the test program reads at most `most` bytes, as a network or
// FUSE file system may: a short read that is no end of the file. The test program takes over
// pread() and pread64() for this (Linux only); outside the lifetime of a ShortReads they read
// as asked. One at a time.
class ShortReads {
  public:
    explicit ShortReads(std::size_t most);
    ~ShortReads();
    ShortReads(const ShortReads&) = delete;
    ShortReads& operator=(const ShortReads&) = delete;

    // The reads cut short so far: none would mean that the code under test never came here.
    std::size_t cut_short() const;
};

} // namespace logger::testing
