/*
 * Runs a program through two processes. RunChild starts this same executable again as a helper,
 * with a pipe for its output; the helper, in MeasureChildMain, opens the two files, starts the
 * program, waits for it and prints one line of three figures. RunChild reads the pipe to its end,
 * reaps the helper and parses that line. Both levels use Start and Wait, and failures below reach
 * RunChild as a helper status other than 0 or a program status of 127.
 */
#include "child_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace racelens::bench {

namespace {

std::string SystemText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Forks and runs argv[0] with standard input from input and standard output
// on output (standard error to /dev/null); gives the child's pid.
pid_t Start(char* const* argv, int input, int output) {
    // Opened before the fork, so that a failure can still be thrown to the caller.
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing < 0) throw std::runtime_error(SystemText("cannot open /dev/null"));
    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        if (::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(nothing, 2) < 0) _exit(126);
        ::execv(argv[0], argv);
        // RunChild takes 127 as a program that could not be started.
        _exit(127);
    }
    // close may change errno, and the message below needs the one from fork.
    const int error = errno;
    ::close(nothing);
    errno = error;
    if (child < 0) throw std::runtime_error(SystemText("cannot fork"));
    return child;
}

int Wait(pid_t child, rusage& usage) {
    int status = 0;
    pid_t ended;
    do {
        ended = ::wait4(child, &status, 0, &usage);
    } while (ended < 0 && errno == EINTR);
    if (ended != child) throw std::runtime_error(SystemText("wait4"));
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int MeasureChildMain(int argc, char** argv) {
    if (argc < 5) return 2;
    const int input = ::open(argv[2], O_RDONLY | O_CLOEXEC);
    const int output = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (input < 0 || output < 0) return 1;
    try {
        // The time covers fork, exec and the wait, but not the opening of the files.
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = Start(argv + 4, input, output);
        rusage usage{};
        const int status = Wait(child, usage);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The order and types must match the sscanf in RunChild.
        std::printf("%.9f %ld %d\n", seconds, usage.ru_maxrss, status);
    } catch (const std::exception&) {
        return 1;
    }
    return 0;
}

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& inputFile, const std::string& outputFile) {
    // argv points into these strings, so they must not change once it is filled.
    std::vector<std::string> words = {"/proc/self/exe", kMeasureChild, inputFile, outputFile,
                                      program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error(SystemText("pipe"));
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    pid_t helper = -1;
    try {
        if (input < 0) throw std::runtime_error(SystemText("cannot open /dev/null"));
        helper = Start(argv.data(), input, pipe[1]);
    } catch (...) {
        if (input >= 0) ::close(input);
        ::close(pipe[0]);
        ::close(pipe[1]);
        throw;
    }
    ::close(input);
    ::close(pipe[1]);
    // The parent's write end must be closed by now, or read would never report the end.
    std::string text;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(pipe[0], buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipe[0]);
    rusage usage{};
    const int helperStatus = Wait(helper, usage);

    ChildRun run;
    if (helperStatus != 0 || std::sscanf(text.c_str(), "%lf %ld %d", &run.seconds,
                                         &run.maxResidentKb, &run.exitStatus) != 3) {
        throw std::runtime_error("cannot run " + program);
    }
    if (run.exitStatus == 127) throw std::runtime_error("cannot start " + program);
    return run;
}

}  // namespace racelens::bench
