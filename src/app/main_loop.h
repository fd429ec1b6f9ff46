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
// Every piece of state the process keeps, with who makes it and who lets it
// go, is mapped in docs/architecture.md (a test keeps that map complete).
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
