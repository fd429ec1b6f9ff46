/*
 * Turns rand() values into fractions, indices and unit directions, each helper drawing in a fixed
 * order.
 */
#include "fireworks/random_draws.h"

#include <cmath>
#include <cstdlib>

float rand01() {
    // For example, rand() returning 12345 keeps 2345 and gives 0.2345.
    return static_cast<float>(std::rand() % 10000) / 10000.0f;
}

int randomIndex(int n) {
    return std::rand() % n;
}

Vec3 unitDirection() {
    float a = rand01();
    float b = rand01();
    float c = rand01();
    return directionFromDraws(a, b, c);
}

Vec3 directionFromDraws(float a, float b, float c) {
    Vec3 d{a - 0.5f, b - 0.5f, (c - 0.5f) * 0.5f};
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length == 0.0f)
        return {0.0f, 1.0f, 0.0f};
    return {d.x / length, d.y / length, d.z / length};
}
