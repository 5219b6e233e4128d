// Runs a built program as a child process and collects what it did.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace zt {

struct RunOptions {
    std::vector<std::string> env;       // extra "NAME=value" entries
    std::vector<std::string> unsetEnv;  // names removed from the inherited environment
    std::string cwd;                    // working directory; empty: the test's own
    int timeoutMs = 30000;              // killed after this long (timedOut is then true)
};

struct RunResult {
    int status = -1;  // exit status, or 128 + signal number when killed by a signal
    bool timedOut = false;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs path with args (argv[0] is path unless argv0 is given) and waits for it.
RunResult runProgram(const std::string& path, const std::vector<std::string>& args,
                     const RunOptions& options = {}, const std::string& argv0 = "");

// A program left running while the test acts on it (for example through X).
class ChildProcess {
public:
    ChildProcess(const std::string& path, const std::vector<std::string>& args,
                 const RunOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Output read so far (non-blocking).
    const std::string& out();
    const std::string& err();
    // Waits until the output contains text; false on timeout or exit.
    bool waitForOutput(const std::string& text, int timeoutMs = 10000);
    // Waits for the exit (killing the child after timeoutMs) and returns everything.
    RunResult wait(int timeoutMs = 10000);

private:
    void drain();

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    bool exited_ = false;
    RunResult result_;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);
bool fileExists(const std::string& path);

}  // namespace zt
