#include "support/short_reads.h"

#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>

namespace logger::testing {
namespace {

// Any thread may read: the cap is looked at without a lock.
std::atomic<std::size_t> most_per_read = 0; // 0: reads as asked
std::atomic<std::size_t> reads_cut_short = 0;

} // namespace

ShortReads::ShortReads(std::size_t most) {
    reads_cut_short = 0;
    most_per_read = most;
}

ShortReads::~ShortReads() {
    most_per_read = 0;
}

std::size_t ShortReads::cut_short() const {
    return reads_cut_short;
}

} // namespace logger::testing

namespace {

// The bytes a read of `size` bytes may read.
std::size_t capped(std::size_t size) {
    using namespace logger::testing;
    const std::size_t most = most_per_read;
    if (most == 0 || size <= most)
        return size;
    ++reads_cut_short;
    return most;
}

} // namespace

// InputFile::read_at reads through this function; pread64 is its other name, which a build may
// call instead.
extern "C" ssize_t pread(int descriptor, void* buffer, size_t size, off_t offset) {
    using Pread = ssize_t (*)(int, void*, size_t, off_t);
    static const auto real = reinterpret_cast<Pread>(dlsym(RTLD_NEXT, "pread"));
    return real(descriptor, buffer, capped(size), offset);
}

extern "C" ssize_t pread64(int descriptor, void* buffer, size_t size, off64_t offset) {
    using Pread64 = ssize_t (*)(int, void*, size_t, off64_t);
    static const auto real = reinterpret_cast<Pread64>(dlsym(RTLD_NEXT, "pread64"));
    return real(descriptor, buffer, capped(size), offset);
}
