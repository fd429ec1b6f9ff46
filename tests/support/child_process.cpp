/*
 * Starts a program as a child process with an edited environment, standard input on /dev/null, and
 * standard output and error captured in temporary files. waitForExit polls for the exit and keeps
 * the exit code, and isRunning and sendSignal go by that kept code. The output readers return
 * whatever the files hold when called. The destructor kills a child that has not been seen to
 * exit, then removes the capture files and the base files made for their names.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// Entries in changes replace inherited ones of the same name. A change without '=' only removes:
// {"DISPLAY"} drops DISPLAY, while {"A=1"} replaces or adds A.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string& change : changes) {
            if (nameOf(change) == nameOf(entry))
                replaced = true;
        }
        if (!replaced)
            result.push_back(entry);
    }
    for (const std::string& change : changes) {
        if (change.find('=') != std::string::npos)
            result.push_back(change);
    }
    return result;
}

// mkstemp creates an empty file whose name is unique; the tag is appended to that name, so the
// base file stays on disk until the destructor removes it.
std::string tempPath(const char* tag) {
    char pattern[] = "/tmp/pyrelume-test-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd >= 0)
        close(fd);
    return std::string(pattern) + tag;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env)
    : outPath(tempPath(".out")), errPath(tempPath(".err")) {
    std::vector<std::string> envStrings = mergedEnvironment(env);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // posix_spawnp searches PATH when program has no slash; on failure pid stays -1, so
    // waitForExit and isRunning treat the child as never started.
    int status = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0)
        pid = -1;
}

ChildProcess::~ChildProcess() {
    if (pid > 0 && !exitStatus) {
        kill(pid, SIGKILL);
        waitForExit(5);
    }
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    // Strips the four-character ".out" or ".err" tag to remove the base file that mkstemp created.
    std::remove(outPath.substr(0, outPath.size() - 4).c_str());
    std::remove(errPath.substr(0, errPath.size() - 4).c_str());
}

// Polls every 10 ms until the deadline. A timeout of 0 checks once. Once an exit has been seen,
// its code is returned without waiting again.
std::optional<int> ChildProcess::waitForExit(double timeoutSeconds) {
    if (exitStatus || pid <= 0)
        return exitStatus;
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        int status;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            // A death by signal is reported as 128 plus its number, so SIGKILL gives 137.
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitStatus;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ChildProcess::isRunning() {
    return pid > 0 && !waitForExit(0);
}

void ChildProcess::sendSignal(int signal) {
    if (isRunning())
        kill(pid, signal);
}

std::string ChildProcess::standardOutput() const {
    return readFile(outPath);
}

std::string ChildProcess::standardError() const {
    return readFile(errPath);
}

// The child is destroyed on return, so one still running after the timeout is killed, and its
// captured output is discarded.
std::optional<int> runToCompletion(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::string>& env, double timeoutSeconds) {
    ChildProcess child(program, args, env);
    return child.waitForExit(timeoutSeconds);
}
