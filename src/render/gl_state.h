// The fixed GL state every frame is drawn under.
#pragma once

class Application;

// Additive blending, no depth test, filled and smoothed polygons,
// multisampling: the GL part of the start-up state.
void setDrawState();

// setDrawState, then a swap every refresh and a hidden cursor.
void setupGlState(Application& app);
