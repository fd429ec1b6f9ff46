// Instruction counts for whole frames. Frame times vary with the machine's
// load; the instructions a frame costs under callgrind do not, so they are
// what compares one build with another.
//
//   valgrind --tool=callgrind --instr-atstart=no PROGRAM --frames N
//
// draws a few frames uninstrumented (llvmpipe compiles its shader variants
// on first use), then N frames with instrumentation on, then ends. Outside
// valgrind the markers cost nothing and the count still ends the run.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <cstdlib>
#include <cstring>

inline constexpr long kWarmUpFrames = 3;

// N from `--frames N`, or 0 for an endless run.
inline long countedFrames(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0)
            return std::atol(argv[i + 1]);
    }
    return 0;
}

// Called after each swap with the number of frames swapped so far; true
// once the counted frames are done.
inline bool countFrame(long swapped, long counted) {
    if (counted <= 0)
        return false;
    if (swapped == kWarmUpFrames)
        CALLGRIND_START_INSTRUMENTATION;
    if (swapped < kWarmUpFrames + counted)
        return false;
    CALLGRIND_STOP_INSTRUMENTATION;
    return true;
}
