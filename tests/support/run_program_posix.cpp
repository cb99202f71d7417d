/*
 * Runs a child program through fork and exec, with its output going to files in a temporary
 * folder, not pipes, so a program that prints a lot cannot block on a full pipe. run_program opens
 * the files, passes their descriptors to start_program and the resulting pid to wait_for_program,
 * then reads the files back. A caller that uses the two steps itself keeps ownership of its
 * descriptors and waits for each pid once, since waiting reaps the child.
 */
#include "support/run_program.h"
#include "support/started_program_posix.h"

#include <cerrno>
#include <stdexcept>

#include "support/test_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace logger::testing {

namespace {

// A descriptor closed when it goes out of scope; the child gets it through dup2 only.
class Descriptor {
  public:
    Descriptor(const std::string& path, int flags)
        : fd_(open(path.c_str(), flags | O_CLOEXEC, 0644)) {
        if (fd_ == -1)
            throw std::runtime_error("cannot open '" + path + "' for a program's stream");
    }
    ~Descriptor() { close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

pid_t start_program(const std::string& program, const std::vector<std::string>& arguments, int out,
                    int err) {
    const Descriptor input("/dev/null", O_RDONLY);
    // Built before the fork, so that the child has nothing to allocate. The pointers refer to the
    // caller's strings, and execvp needs the closing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == -1)
        throw std::runtime_error("cannot start '" + program + "'");
    if (child == 0) {
        if (dup2(input.get(), 0) == -1 || dup2(out, 1) == -1 || dup2(err, 2) == -1)
            _exit(127);
        execvp(program.c_str(), argv.data());
        // Reached only when execvp failed: a missing program shows up as exit status 127, not as
        // an exception in the parent.
        _exit(127);
    }
    return child;
}

ProgramResult wait_for_program(pid_t program) {
    ProgramResult result;
    int raw = 0;
    // A signal handled by this process may interrupt the wait, which is then simply repeated.
    while (waitpid(program, &raw, 0) == -1)
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for a program");
    if (WIFEXITED(raw))
        result.status = WEXITSTATUS(raw);
    else if (WIFSIGNALED(raw))
        result.signal = WTERMSIG(raw);
    return result;
}

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments) {
    TempFolder capture;
    ProgramResult result;
    {
        const Descriptor out(capture / "out", O_WRONLY | O_CREAT | O_TRUNC);
        const Descriptor err(capture / "err", O_WRONLY | O_CREAT | O_TRUNC);
        result = wait_for_program(start_program(program, arguments, out.get(), err.get()));
    }
    result.out = read_file(capture / "out");
    result.err = read_file(capture / "err");
    return result;
}

} // namespace logger::testing
