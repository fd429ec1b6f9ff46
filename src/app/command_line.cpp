#include "app/command_line.h"

#include <cctype>
#include <cstdint>
#include <limits>

std::int32_t readHandleNumber(const char* text) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Accumulate as a negative number so that INT32_MIN fits.
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 - (*p - '0');
        if (value < kMin)
            value = kMin - 1; // keep it bounded; clamped below
    }
    if (negative)
        return static_cast<std::int32_t>(value < kMin ? kMin : value);
    std::int64_t positive = -value;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(positive > kMax ? kMax : positive);
}

static bool switchMode(char letter, RunMode& mode) {
    switch (letter) {
    case 'p':
        mode = RunMode::Preview;
        return true;
    case 's':
        mode = RunMode::Screensaver;
        return true;
    case 'c':
        mode = RunMode::Configure;
        return true;
    default:
        return false;
    }
}

CommandLineArgs::CommandLineArgs(const char* text) {
    if (!text)
        return;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != '/')
            continue;
        switchMode(p[1], runMode);
        if (runMode == RunMode::None)
            continue;
        // The number starts after the slash, the letter and one separator;
        // never look past the terminator to get there.
        const char* number = p;
        for (int step = 0; step < 3 && *number != '\0'; ++step)
            ++number;
        parentWindow = readHandleNumber(number);
    }
}
