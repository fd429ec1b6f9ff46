// Waiting in the end-to-end tests: for a condition, never for a length of
// time. A fixed pause is too short on a loaded machine and too long on an
// idle one; a poll ends the moment the condition holds, and its timeout is
// only there so a failing test ends.
#pragma once

#include <chrono>
#include <thread>

// Generous: reached only when the awaited thing never happens.
inline constexpr double kConditionTimeout = 30;

// Polls `condition` until it holds (true) or `timeoutSeconds` pass (false).
template <class Condition> bool waitUntil(double timeoutSeconds, Condition condition) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// For the claims that something does NOT happen (the program keeps
// running, nothing is opened): watches `holds` for the whole of
// `seconds` and returns false the moment it fails. No condition can say
// "it will never happen", so these observations are the only timed waits
// left, kept short and named for what they watch.
template <class Condition> bool holdsThroughout(double seconds, Condition holds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        if (!holds())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return holds();
}
