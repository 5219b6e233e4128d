/*
 * Starts programs with fork and execve, gathers their output through two pipes and offers small
 * file helpers. Output collects in result_: running, out and err drain the pipes into it, and
 * waitForOutput and wait loop over running with short polls in between. Once running or wait has
 * reaped the child, exited_ stops later calls from waiting on or killing that pid again.
 * runProgram joins construction and wait into one call.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace zt {
namespace {

using Clock = std::chrono::steady_clock;

// Drops inherited entries that are unset or overridden, then appends the extras, so an override
// never sits beside the old value. A name listed in both unsetEnv and env ends up set.
std::vector<std::string> childEnvironment(const RunOptions& options) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool removed = false;
        for (const auto& unset : options.unsetEnv) removed = removed || unset == name;
        for (const auto& extra : options.env) removed = removed || extra.substr(0, extra.find('=')) == name;
        if (!removed) env.push_back(text);
    }
    env.insert(env.end(), options.env.begin(), options.env.end());
    return env;
}

// The result points into the strings' own buffers, so strings must outlive it and stay unchanged.
// execve needs the closing null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// A child killed by SIGKILL (9) yields 137, the way shells report it.
int decodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

void readAvailable(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // Stops at end of file or when nothing is waiting. This relies on the descriptor being
        // non-blocking; otherwise read would stall while the child is silent.
        if (n <= 0) return;
        into.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& args, const RunOptions& options) {
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), args.begin(), args.end());
    // Arguments and environment are built before the fork, so the child need not allocate memory.
    // After a fork, a heap lock held by another thread would never be released in the child.
    std::vector<std::string> env = childEnvironment(options);
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(env);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        close(outPipe[1]);
        close(errPipe[1]);
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        // _exit skips exit handlers and does not flush stdio buffers copied from the parent, which
        // would print their text twice. The parent sees 126 or 127 as an ordinary exit status.
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
        execve(path.c_str(), argvPointers.data(), envPointers.data());
        _exit(127);
    }
    // While the parent held these write ends open, its read ends could not reach end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
    fcntl(outFd_, F_SETFL, O_NONBLOCK);
    fcntl(errFd_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    // Kills and reaps a child the test left running, so that neither a process nor a zombie
    // remains.
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
}

void ChildProcess::drain() {
    readAvailable(outFd_, result_.out);
    readAvailable(errFd_, result_.err);
}

bool ChildProcess::running() {
    drain();
    if (exited_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        result_.status = decodeStatus(status);
        // The child may have written between the first drain and its exit, so the pipes are read
        // once more.
        drain();
    }
    return !exited_;
}

const std::string& ChildProcess::out() {
    drain();
    return result_.out;
}

const std::string& ChildProcess::err() {
    drain();
    return result_.err;
}

bool ChildProcess::waitForOutput(const std::string& text, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        const bool alive = running();
        // Searched before alive is tested, so text printed just before the exit still counts.
        if (result_.out.find(text) != std::string::npos) return true;
        if (!alive) return false;
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        // New output wakes this early; the 10 ms limit lets the loop notice the deadline when the
        // child stays silent.
        poll(fds, 2, 10);
    }
    return false;
}

RunResult ChildProcess::wait(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running()) {
        // Checked only after running, so even with a timeout of 0 a child that has already exited
        // keeps its own status and is not marked as timed out.
        if (Clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            exited_ = true;
            result_.timedOut = true;
            result_.status = decodeStatus(status);
            drain();
            break;
        }
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        poll(fds, 2, 10);
    }
    return result_;
}

RunResult runProgram(const std::string& path, const std::vector<std::string>& args, const RunOptions& options,
                     const std::string& argv0) {
    if (argv0.empty()) {
        ChildProcess child(path, args, options);
        return child.wait(options.timeoutMs);
    }
    // A different argv[0]: run through a tiny exec wrapper (bash's exec -a).
    std::vector<std::string> wrapped{"-c", "exec -a \"$0\" \"$@\"", argv0, path};
    // bash takes argv0 as $0 and the rest as its arguments. exec then replaces bash, so the pid
    // and the exit status are the program's own.
    wrapped.insert(wrapped.end(), args.begin(), args.end());
    ChildProcess child("/bin/bash", wrapped, options);
    return child.wait(options.timeoutMs);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

bool fileExists(const std::string& path) {
    struct stat info;
    // stat follows symlinks, so a dangling link counts as missing, while a folder counts as
    // existing.
    return stat(path.c_str(), &info) == 0;
}

}  // namespace zt
