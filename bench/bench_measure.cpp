// bench_measure: runs one program and reports how long it took and how much memory it held.
//
//   bench_measure [--stdout FILE] -- PROGRAM [ARGUMENTS...]
//
// prints one line "<wall seconds> <peak resident KiB> <exit status> <processor seconds>" once the
// program has ended (processor time: user and system, which other load on the machine disturbs
// less than the wall time). The program's standard output goes to FILE (default: the null device);
// its standard error stays where it was. A program killed by a signal has the status 128 + signal.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>

extern char** environ;

int main(int argc, char** argv) {
    const char* output = "/dev/null";
    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view option = argv[first];
        if (option == "--") {
            ++first;
            break;
        }
        if (option == "--stdout" && first + 1 < argc) {
            output = argv[++first];
        } else {
            std::fprintf(stderr,
                         "usage: bench_measure [--stdout FILE] -- PROGRAM [ARGUMENTS...]\n");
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

    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const double processor =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Linux gives ru_maxrss in KiB.
    std::printf("%.6f %ld %d %.6f\n", wall.count(), usage.ru_maxrss, code, processor);
    return 0;
}
