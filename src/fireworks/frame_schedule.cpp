#include "fireworks/frame_schedule.h"

#include "fireworks/particle_pool.h"

#include <cstdint>
#include <cstdlib>

unsigned seedFromTime(double t) {
    // Truncated through 64 bits: the same seed as a 32-bit truncation for
    // every reading that fits, and still defined for a clock that has run
    // for more than half a day.
    return static_cast<unsigned>(static_cast<std::uint64_t>(t * 100000.0) % 10000u);
}

namespace {

void uploadStars(const FrameActions& actions) {
    if (actions.uploadSlots)
        actions.uploadSlots(kFirstStarSlot, kFirstStarSlot + kStarCapacity);
    else
        actions.upload();
}

} // namespace

void stepFrame(FrameSchedule& schedule, ParticlePool& pool, double t, const FrameActions& actions) {
    // The pool and the shaders share one single-precision clock; only the
    // launch comparison keeps the full reading.
    float tf = static_cast<float>(t);
    if (schedule.state == ScheduleState::Start) {
        std::srand(seedFromTime(t));
        if (pool.launchStars(tf))
            uploadStars(actions);
        schedule.state = ScheduleState::Run;
        schedule.nextLaunchTime = kFirstLaunchTime;
    }
    if (schedule.state == ScheduleState::Run) {
        if (pool.burstFinishedRockets(tf))
            actions.upload();
        actions.draw(tf);
        if (t >= static_cast<double>(schedule.nextLaunchTime))
            schedule.state = ScheduleState::LaunchDue;
    }
    if (schedule.state == ScheduleState::LaunchDue) {
        // After the draw: the new rocket first shows in the next frame.
        pool.launchRocket(tf);
        actions.upload();
        // Counted from this frame, so a late frame delays every later launch.
        schedule.nextLaunchTime = tf + kLaunchInterval;
        schedule.state = ScheduleState::Run;
    }
}
