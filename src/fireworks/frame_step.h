// The per-frame work of the animation, called once per main-loop iteration.
#pragma once

void advanceFrame();
