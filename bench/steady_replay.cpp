// The screensaver's steady state, made repeatable: the real schedule runs
// from a fixed first-frame time (so a fixed seed) through its first 20
// seconds at 60 Hz without drawing, then the same 1.5 seconds of fireworks
// are drawn over and over through the real draw path. Unlike a run on the
// wall clock, every run and every build draws the same frames.
//
// With `--frames N` (see counted_frames.h) the frames are taken half a second
// apart instead, so that a handful of them samples the whole replay.
#include "bench_window.h"
#include "counted_frames.h"
#include "fireworks/frame_schedule.h"
#include "platform/platform.h"
#include "render/attribute_buffers.h"
#include "render/scene.h"

#include <GLFW/glfw3.h>

#include <cmath>

namespace {

constexpr double kFrameStep = 1.0 / 60.0;
constexpr double kCountedStep = 0.5;
constexpr double kFirstFrame = 0.5;
constexpr double kSteadyFrom = 20.0;
constexpr double kReplayLength = 1.5;

} // namespace

int main(int argc, char** argv) {
    long counted = countedFrames(argc, argv);
    openScreensaverWindow();
    prepareScene();

    FrameSchedule schedule;
    FrameActions skipDrawing{[] {}, [](float) {}};
    for (double t = kFirstFrame; t < kSteadyFrom; t += kFrameStep) {
        stepFrame(schedule, *scene.particlePool, t, skipDrawing);
    }
    uploadBuffers();

    double step = counted > 0 ? kCountedStep : kFrameStep;
    for (long frame = 0; !stopRequested(); ++frame) {
        double t = kSteadyFrom + std::fmod(frame * step, kReplayLength);
        drawFrame(static_cast<float>(t));
        glfwSwapBuffers(application->glfwWindow);
        glfwPollEvents();
        if (countFrame(frame + 1, counted))
            break;
    }
    return 0;
}
