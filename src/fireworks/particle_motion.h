// The numbers of the vertex program (resources/particle.vert) that the CPU
// must agree with: a burst starts where the GPU draws its rocket at that
// moment, and a rocket bursts at the top of its arc. The program's text
// cannot include this header, so a test holds its lines to these values.
#pragma once

// Half the downward acceleration, in particle units per second squared: the
// program lowers a particle by this times the square of its age.
inline constexpr float kRocketHalfGravity = 25.0f;
inline constexpr float kSparkHalfGravity = 5.0f; // the sparks' weaker pull
