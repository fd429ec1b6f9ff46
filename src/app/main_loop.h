// The frame and the teardown of the main loop (Application::runMainLoop).
//
// The program's life, in the terms of a screensaver hack:
//   init     Application's constructor (app/application.cpp), then
//            prepareScene (render/scene.cpp)
//   reshape  onWindowSize (window/callbacks.cpp) -> setWindowSize
//            (render/window_size.cpp)
//   draw     advanceFrame (here) -> stepFrame (fireworks/frame_schedule.cpp)
//            -> uploadSlots, uploadBuffers, drawFrame (render/); with
//            --fps, drawFrameRateOverlay (render/frame_rate_overlay.cpp)
//   free     releaseAll (here)
//   events   onKey, onMouseButton (window/callbacks.cpp) end the process;
//            stop signals (platform/signals_posix.cpp) end the loop; a
//            preview takes in its host's news once a frame
//            (PreviewHost::followHost), and the host's loss ends the loop
//
// Process-wide state: where it lives, who makes it, who lets it go.
//   application            app/application.cpp      runCommand; releaseAll
//     its commandLine      a copy of the entry point's record, gone with it
//     its previewHost      window/preview_host_*.cpp: on X11 the watch
//                          connection, on Windows the child window in the
//                          host; made at the first look at the host
//                          (runCommand, or main_x11 for XScreenSaver's
//                          window), gone with the application
//   frameSchedule          app/main_loop.cpp        first advanceFrame; plain value
//   frameRate (--fps)      app/main_loop.cpp        every advanceFrame; plain value
//   framePacer, paced      app/main_loop.cpp        runMainLoop; plain values
//   window icon pixels     app/application.cpp      setWindowIcon; kept to the end
//   windowWidth/Height/Aspect render/window_size.cpp chooseWindowSize, onWindowSize
//   gl (entry points)      render/gl_functions.cpp  loadGlFunctions; kept to the end
//   scene: shaderProgram, quadMesh, particlePool, sparkTexture
//                          render/scene.cpp         prepareScene; releaseAll
//   attributeBuffers[10]   render/attribute_buffers.cpp createBuffers; releaseAll
//   the instance guard     platform/guard_posix.cpp isFirstInstance; held to
//                          (platform_win32.cpp)     the end
//   messages to standard error only (XScreenSaver's modes)
//                          platform/message_box_*.cpp main_x11; kept to the end
//   the stop flag          platform/signals_posix.cpp installStopSignals
//   the window-library shutdown for fatal exits
//                          platform/startup_failure.cpp Application::initGlfw
//   rand's state           the C library            seeded by the first frame
#pragma once

#include "fireworks/frame_schedule.h"

// What every frame hands the renderer: prepareScene has sent the pool whole,
// so the first frame sends its stars alone, and later changes the whole pool.
extern const FrameActions kFrameActions;

// One frame: reads the clock once, bursts finished rockets, uploads what
// changed, draws, and launches a rocket when one is due. With
// `showFrameRate` it then counts the frame and writes the frame rate over
// the picture.
void advanceFrame(bool showFrameRate);

// GL objects first while the context exists, then the window and the
// library, then plain memory. Each object is released once, if it exists.
void releaseAll();
