// The built program (or any tool) started as a child of the test, with its
// standard output and error kept for inspection.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    // Starts `program` (searched on PATH when it has no slash) with the
    // given arguments; `env` entries ("NAME=value") are added to or replace
    // the test's own environment; a "NAME" entry with no '=' removes it.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {});
    ~ChildProcess(); // kills the child if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid > 0; }
    // The exit status once the child has ended within the timeout; a child
    // killed by a signal reports 128 + the signal number.
    std::optional<int> waitForExit(double timeoutSeconds);
    bool isRunning();
    void sendSignal(int signal);
    std::string standardOutput() const;
    std::string standardError() const;

    pid_t pid = -1;
    std::optional<int> exitStatus;

private:
    std::string outPath, errPath;
};

// Runs a program to completion (at most the timeout) and returns its status.
std::optional<int> runToCompletion(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::string>& env = {},
                                   double timeoutSeconds = 10);
