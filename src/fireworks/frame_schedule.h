// When to fill the star field, launch rockets and upload the pool, decided
// from the clock alone: launches depend on neither the window nor the user.
#pragma once

class ParticlePool;

enum class ScheduleState : int {
    Start = 0,     // no frame has run yet
    Run = 1,       // an ordinary frame
    LaunchDue = 2, // a rocket leaves in this frame, after the draw
};

inline constexpr float kFirstLaunchTime = 3.0f;
inline constexpr float kLaunchInterval = 1.5f;

struct FrameSchedule {
    ScheduleState state = ScheduleState::Start;
    float nextLaunchTime = 0.0f;
};

// What a frame hands to the renderer, as plain functions so that tests can
// watch the uploads and draws.
struct FrameActions {
    void (*upload)(); // the whole pool
    void (*draw)(float time);
    // Only slots [first, end), for the first frame, whose stars are the only
    // change since the pool was uploaded whole. Null: `upload` instead.
    void (*uploadSlots)(int first, int end) = nullptr;
};

// The seed taken from the first frame's clock reading: its second to fifth
// decimal digits.
unsigned seedFromTime(double t);

// One frame at clock reading `t` (seconds): seeds and fills the stars on the
// first call, bursts finished rockets, draws exactly once, then launches a
// rocket when one is due. Uploads only after the pool has changed: on the
// first frame only the star slots, later the whole pool.
void stepFrame(FrameSchedule& schedule, ParticlePool& pool, double t, const FrameActions& actions);
