// bench_measure: runs one program and reports how long it took and how much memory it held.
//
//   bench_measure [--stdout FILE] [--stderr-terminal] -- PROGRAM [ARGUMENTS...]
//
// prints one line "<wall seconds> <peak resident KiB> <exit status> <processor seconds>" once the
// program has ended (processor time: user and system, which other load on the machine disturbs
// less than the wall time). The program's standard output goes to FILE (default: the null
// device); its standard error stays where it was, or with --stderr-terminal goes to a new
// pseudo-terminal, read and discarded as the program writes it, so that the program draws what
// it draws on a terminal. A program killed by a signal has the status 128 + signal.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

// A pseudo-terminal whose output is read and dropped on a thread of its own, so that a program
// writing to it never waits for room.
class DrainedTerminal {
  public:
    DrainedTerminal() = default;
    DrainedTerminal(const DrainedTerminal&) = delete;
    DrainedTerminal& operator=(const DrainedTerminal&) = delete;
    ~DrainedTerminal() { close(); }

    // Opens the terminal; false when there is none.
    bool open() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return false;
        const char* name = ptsname(master_);
        // Held open here too, so that reading waits for output until close() instead of
        // failing before the program has opened its end.
        terminal_ = name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal_ < 0)
            return false;
        reader_ = std::thread([master = master_] {
            char buffer[4096];
            // Fails with EIO once every copy of the terminal's end is closed.
            while (read(master, buffer, sizeof buffer) > 0 || errno == EINTR) {
            }
        });
        return true;
    }
    // The terminal's end, for the program.
    int terminal() const { return terminal_; }
    // After the program has ended: closes the terminal once all of its output is read.
    void close() {
        if (terminal_ >= 0)
            ::close(terminal_);
        terminal_ = -1;
        if (reader_.joinable())
            reader_.join();
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

  private:
    int master_ = -1;
    int terminal_ = -1;
    std::thread reader_;
};

} // namespace

int main(int argc, char** argv) {
    const char* output = "/dev/null";
    bool on_terminal = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view option = argv[first];
        if (option == "--") {
            ++first;
            break;
        }
        if (option == "--stdout" && first + 1 < argc) {
            output = argv[++first];
        } else if (option == "--stderr-terminal") {
            on_terminal = true;
        } else {
            std::fprintf(stderr, "usage: bench_measure [--stdout FILE] [--stderr-terminal] -- "
                                 "PROGRAM [ARGUMENTS...]\n");
            return 2;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "bench_measure: no program given\n");
        return 2;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    DrainedTerminal terminal;
    if (on_terminal) {
        if (!terminal.open()) {
            std::perror("bench_measure: no pseudo-terminal");
            return 1;
        }
        posix_spawn_file_actions_adddup2(&actions, terminal.terminal(), 2);
    }

    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[first], &actions, nullptr, argv + first, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "bench_measure: cannot start %s with its output to %s: %s\n",
                     argv[first], output, std::strerror(spawned));
        return 1;
    }

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("bench_measure: wait4");
            return 1;
        }
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    terminal.close();

    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const double processor =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Linux gives ru_maxrss in KiB.
    std::printf("%.6f %ld %d %.6f\n", wall.count(), usage.ru_maxrss, code, processor);
    return 0;
}
