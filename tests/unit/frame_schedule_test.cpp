// The frame schedule driven by a clock of the test's choosing, with the
// uploads and draws recorded instead of sent to GL.
#include "fireworks/frame_schedule.h"
#include "fireworks/palette.h"
#include "fireworks/particle_pool.h"

#include "fireworks_support.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace fireworks_test;

// What the frames asked of the renderer, in order: 'U' a whole upload, 'S'
// an upload of some slots, 'D' a draw.
std::string events;
std::vector<float> drawTimes;
std::vector<std::pair<int, int>> slotRanges;

void recordUpload() {
    events += 'U';
}

void recordDraw(float time) {
    events += 'D';
    drawTimes.push_back(time);
}

void recordSlotUpload(int first, int end) {
    events += 'S';
    slotRanges.emplace_back(first, end);
}

constexpr FrameActions kRecorder{recordUpload, recordDraw, recordSlotUpload};

class FrameScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        drawTimes.clear();
        slotRanges.clear();
    }

    // One frame; returns what it asked for.
    std::string frame(double t) {
        events.clear();
        drawTimes.clear();
        stepFrame(schedule, *pool, t, actions);
        return events;
    }

    // A schedule past its first frame with no launch in sight, for tests of
    // the bursts alone.
    void runWithoutLaunches() {
        schedule.state = ScheduleState::Run;
        schedule.nextLaunchTime = 1000.0f;
    }

    void writeHead(ParticlePool& p, int slot, float x, float vx, float start, float destroy) {
        p.writeParticle({.start = start,
                         .explode = destroy,
                         .destroy = destroy,
                         .offset = {x, -300.0f, 0.0f},
                         .directionInitial = {vx, 150.0f, 0.0f},
                         .mode = ParticleMode::Rocket,
                         .colour = kPalette[5]},
                        slot);
    }

    // Whether the pool holds a head that the next frame at `t` must burst.
    bool headDue(float t) const {
        for (int s = kFirstRocketSlot; s < kParticleCapacity; ++s) {
            if (pool->slotInUse[s] && pool->explodeTime(s) > 0 && t > pool->destroyTime(s) &&
                pool->destroyTime(s) > pool->startTime(s))
                return true;
        }
        return false;
    }

    FrameActions actions = kRecorder;
    FrameSchedule schedule;
    FlatMesh quad = makeQuad();
    std::unique_ptr<ParticlePool> pool = std::make_unique<ParticlePool>(quad);
};

TEST(SeedFromTime, TakesTheSecondToFifthDecimals) {
    EXPECT_EQ(seedFromTime(12.34567), 4567u);
    EXPECT_EQ(seedFromTime(0.0), 0u);
    EXPECT_EQ(seedFromTime(0.99999), 9999u);
    EXPECT_EQ(seedFromTime(3.00001), 1u);
    // A clock that has run for days still gives a seed in range.
    EXPECT_EQ(seedFromTime(500000.12345), 2345u);
}

// The stars are all that changed since the pool was uploaded whole: only
// their slots go.
TEST_F(FrameScheduleTest, TheFirstFrameShowsTheStarsAndLaunchesNothingBeforeThreeSeconds) {
    EXPECT_EQ(frame(0.25), "SD");
    EXPECT_EQ(slotRanges, (std::vector<std::pair<int, int>>{{20000, 20150}}));
    EXPECT_EQ(drawTimes, std::vector<float>{0.25f});
    EXPECT_EQ(schedule.state, ScheduleState::Run);
    EXPECT_EQ(schedule.nextLaunchTime, 3.0f);
    EXPECT_EQ(pool->slotInUse[kFirstStarSlot + kStarCapacity - 1], 1);
    EXPECT_EQ(pool->findFreeRocketSlot(), kFirstRocketSlot);
    EXPECT_EQ(frame(0.27), "D") << "a quiet frame uploads nothing";
}

TEST_F(FrameScheduleTest, AFirstFrameAfterThreeSecondsSeedsFromItsTimeAndLaunchesAfterTheDraw) {
    const double t = 12.34567;
    const float tf = static_cast<float>(t);
    EXPECT_EQ(frame(t), "SDU") << "the stars' slots, then the rocket with everything";
    EXPECT_EQ(drawTimes, std::vector<float>{tf});
    EXPECT_EQ(schedule.nextLaunchTime, tf + 1.5f);

    // The same as seeding by hand with 4567.
    auto reference = std::make_unique<ParticlePool>(quad);
    std::srand(4567);
    reference->launchStars(tf);
    reference->launchRocket(tf);
    EXPECT_EQ(pool->slotInUse, reference->slotInUse);
    EXPECT_EQ(pool->position, reference->position);
    EXPECT_EQ(pool->direction_initial, reference->direction_initial);
    EXPECT_EQ(pool->time_start_explode_destroy, reference->time_start_explode_destroy);
}

TEST_F(FrameScheduleTest, WithoutASlotUploadTheFirstFrameUploadsWhole) {
    actions.uploadSlots = nullptr;
    EXPECT_EQ(frame(0.25), "UD");
    EXPECT_EQ(frame(0.27), "D");
}

TEST_F(FrameScheduleTest, TheLaunchTimeIsComparedWithTheFullClockReading) {
    runWithoutLaunches();
    schedule.nextLaunchTime = 3.0f;
    // Rounds to 3.0f in single precision, but the clock has not reached 3 s.
    const double justBefore = 2.99999999;
    ASSERT_EQ(static_cast<float>(justBefore), 3.0f);
    EXPECT_EQ(frame(justBefore), "D");
    EXPECT_EQ(frame(3.0), "DU");
}

TEST_F(FrameScheduleTest, AtSixtyHertzLaunchesFollowTheLaunchFramesAndBurstsUpload) {
    const double t0 = 0.0071;
    double nextLaunch = 3.0;
    std::vector<double> launches;
    int bursts = 0;
    for (int n = 0; n < 60 * 14; ++n) {
        double t = t0 + n / 60.0;
        float tf = static_cast<float>(t);
        bool burstDue = headDue(tf);
        bool launchDue = t >= nextLaunch;
        std::string expected = n == 0 ? "SD" : burstDue ? "UD" : "D";
        if (launchDue) {
            expected += 'U';
            launches.push_back(t);
            nextLaunch = tf + 1.5f; // counted from the launch frame itself
        }
        ASSERT_EQ(frame(t), expected) << "frame " << n << " at " << t;
        ASSERT_EQ(drawTimes, std::vector<float>{tf}) << "one draw per frame";
        if (launchDue) {
            // The new head sits in the lowest free rocket slot, written at
            // this frame's time.
            bool found = false;
            for (int s = kFirstRocketSlot; s < kParticleCapacity; ++s)
                found = found || (pool->slotInUse[s] && pool->startTime(s) == tf &&
                                  pool->explodeTime(s) > tf);
            EXPECT_TRUE(found) << "no head launched at " << t;
        }
        bursts += burstDue;
    }
    // The first launch waits for the first frame at or after 3 s.
    ASSERT_FALSE(launches.empty());
    EXPECT_GE(launches[0], 3.0);
    EXPECT_LT(launches[0] - 1 / 60.0, 3.0);
    EXPECT_EQ(launches.size(), 8u);
    for (std::size_t k = 1; k < launches.size(); ++k) {
        EXPECT_GE(launches[k] - launches[k - 1], 1.5 - 1e-6);
        EXPECT_LT(launches[k] - launches[k - 1], 1.5 + 2 / 60.0);
    }
    EXPECT_GE(bursts, 4);
}

TEST_F(FrameScheduleTest, ALateLaunchFrameDelaysEveryLaterLaunch) {
    std::vector<double> times;
    for (int n = 0; n < 179; ++n)
        times.push_back(n / 60.0); // up to 2.9667 s
    for (int n = 0; n < 200; ++n)
        times.push_back(3.1 + n / 60.0); // the frame due at 3.0 came 0.1 s late
    std::vector<double> launches;
    for (double t : times) {
        if (frame(t).ends_with("DU"))
            launches.push_back(t);
    }
    ASSERT_GE(launches.size(), 2u);
    EXPECT_DOUBLE_EQ(launches[0], 3.1);
    // Not back on the 4.5 s beat: 1.5 s after the late frame.
    EXPECT_GE(launches[1], 4.6);
    EXPECT_LT(launches[1], 4.6 + 1 / 60.0);
}

TEST_F(FrameScheduleTest, AHeadBurstsOnlyInTheFirstFrameAfterItsDestroyTime) {
    runWithoutLaunches();
    writeHead(*pool, kFirstRocketSlot, 0.0f, 0.0f, 2.0f, 5.0f);
    EXPECT_EQ(frame(4.99), "D");
    EXPECT_EQ(frame(5.0), "D") << "not yet at the destroy time itself";
    EXPECT_EQ(pool->slotInUse[kFirstRocketSlot], 1);
    EXPECT_EQ(sparksInUse(*pool), 0);
    EXPECT_EQ(frame(5.0 + 1 / 60.0), "UD");
    EXPECT_EQ(pool->slotInUse[kFirstRocketSlot], 0);
    EXPECT_GT(sparksInUse(*pool), 0);
    EXPECT_EQ(frame(5.0 + 2 / 60.0), "D");
}

TEST_F(FrameScheduleTest, TrailPointsNeverBurst) {
    runWithoutLaunches();
    pool->writeParticle({.start = 2.01f,
                         .explode = 0.0f,
                         .destroy = 5.01f,
                         .offset = {0, -300, 0},
                         .directionInitial = {0, 150, 0},
                         .mode = ParticleMode::Rocket,
                         .colour = kPalette[5]},
                        kFirstRocketSlot);
    EXPECT_EQ(frame(6.0), "D");
    EXPECT_EQ(sparksInUse(*pool), 0);
}

TEST_F(FrameScheduleTest, TwoHeadsDueTogetherGiveOneBurstAtTheLowerSlot) {
    runWithoutLaunches();
    auto reference = std::make_unique<ParticlePool>(quad);
    for (ParticlePool* p : {pool.get(), reference.get()}) {
        writeHead(*p, kFirstRocketSlot + 1, -40.0f, 10.0f, 2.0f, 5.0f);
        writeHead(*p, kFirstRocketSlot + 4, 60.0f, -5.0f, 1.8f, 4.9f);
    }
    const double t = 5.05;
    const float tf = static_cast<float>(t);
    std::srand(99);
    EXPECT_EQ(frame(t), "UD");
    EXPECT_EQ(pool->slotInUse[kFirstRocketSlot + 1], 0);
    EXPECT_EQ(pool->slotInUse[kFirstRocketSlot + 4], 0);

    // One burst, centred on the lower slot's head.
    std::srand(99);
    reference->releaseExpiredRockets(tf);
    reference->burstAtRocket(tf, kFirstRocketSlot + 1);
    EXPECT_EQ(pool->slotInUse, reference->slotInUse);
    EXPECT_EQ(pool->position, reference->position);
    EXPECT_EQ(pool->time_start_explode_destroy, reference->time_start_explode_destroy);
    EXPECT_EQ(frame(t + 1 / 60.0), "D");
}

TEST_F(FrameScheduleTest, AHeadDueExactlyAtALaunchFrameIsFreedWithoutBursting) {
    runWithoutLaunches();
    schedule.nextLaunchTime = 4.5f;
    writeHead(*pool, kFirstRocketSlot, 0.0f, 0.0f, 1.5f, 4.5f);
    EXPECT_EQ(frame(4.5), "DU");
    // The launch's release freed it; the new rocket took its slot.
    EXPECT_EQ(pool->startTime(kFirstRocketSlot), 4.5f);
    EXPECT_EQ(frame(4.5 + 1 / 60.0), "D");
    EXPECT_EQ(sparksInUse(*pool), 0);
}

// The order and times a viewer sees, with a chosen clock at 60 Hz from
// several starting readings (each seeds the draws its own way): the stars
// alone until 3 s, the first rocket in the first frame at or after it, and
// that rocket's burst in the first frame after its flight of 2.8 to 4.4 s.
class FirstRocket : public FrameScheduleTest, public ::testing::WithParamInterface<double> {};

TEST_P(FirstRocket, FollowsTheStarsAtThreeSecondsAndBurstsAfterItsFlight) {
    const double t0 = GetParam();
    EXPECT_EQ(frame(t0), "SD") << "the stars, then the first draw";
    double launch = 0;
    int head = -1;
    int n = 1;
    for (; head < 0 && n < 60 * 4; ++n) {
        double t = t0 + n / 60.0;
        float tf = static_cast<float>(t);
        std::string events = frame(t);
        if (t < 3.0) {
            ASSERT_EQ(events, "D") << "something besides the stars at " << t;
            continue;
        }
        ASSERT_EQ(events, "DU") << "no launch in the first frame at or after 3 s, " << t;
        launch = t;
        for (int s = kFirstRocketSlot; s < kParticleCapacity && head < 0; ++s)
            if (pool->slotInUse[s] && pool->startTime(s) == tf && pool->explodeTime(s) > tf)
                head = s;
    }
    ASSERT_GE(head, 0) << "no rocket head";
    EXPECT_LT(launch - 1 / 60.0, 3.0);
    const float burstTime = pool->destroyTime(head);
    EXPECT_GE(burstTime - launch, 2.8 - 1e-4);
    EXPECT_LE(burstTime - launch, 4.4 + 1e-4);

    // Frame by frame until the head is gone: it goes in a burst, in the
    // first frame after its time and not before.
    for (; pool->slotInUse[head] && n < 60 * 10; ++n) {
        double t = t0 + n / 60.0;
        bool due = static_cast<float>(t) > burstTime;
        std::string events = frame(t);
        if (!due) {
            // Nothing bursts before it: the next rocket leaves 1.5 s later
            // and flies at least 2.8 s, longer than these starts' first.
            EXPECT_EQ(pool->slotInUse[head], 1) << "gone before its time, at " << t;
            EXPECT_EQ(sparksInUse(*pool), 0) << "a burst before its time, at " << t;
            continue;
        }
        EXPECT_EQ(events.front(), 'U') << "no burst uploaded at " << t;
        EXPECT_EQ(pool->slotInUse[head], 0) << "the head stays after its time";
        EXPECT_GT(sparksInUse(*pool), 0) << "no sparks from the burst at " << t;
    }
    EXPECT_EQ(pool->slotInUse[head], 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstRocket, ::testing::Values(0.0071, 0.5, 1.23456, 2.99));

} // namespace
