// The random draws behind every launch and burst. They all come from the C
// library's rand(), seeded once by the frame schedule, and their order is
// part of the result: a test that seeds the generator and replays the same
// draws must land on the same particles. Hence each draw is its own call,
// never two in one expression, whose operand order C++ leaves open.
#pragma once

#include "fireworks/vec3.h"

// A value from 0 to 0.9999 in steps of 0.0001.
float rand01();
// An index from 0 to n - 1.
int randomIndex(int n);
// A unit vector from three rand01() draws, flattened in depth (see
// directionFromDraws).
Vec3 unitDirection();
// The direction three draws a, b, c stand for: the point of the cube around
// the origin, with its depth halved, scaled to length 1. The centre of the
// cube (all three 0.5) has no direction; it yields straight up rather than
// dividing by zero, which would put NaN into the vertex buffers.
Vec3 directionFromDraws(float a, float b, float c);
