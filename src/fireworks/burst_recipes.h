// The twelve kinds of burst, each a recipe of one to five shells fired from
// the burst centre, some later or off centre.
#pragma once

#include "fireworks/particle_pool.h"

#include <array>

// One shell of a recipe. `colour` picks one of the burst's five drawn
// palette indices (0 to 4), not a palette entry.
struct ShellRecipe {
    float timeOffset;
    float offsetX, offsetY;
    ParticleMode mode;
    int colour;
    int count;
};

inline constexpr int kMaxShells = 5;
inline constexpr int kBurstTypeCount = 12;

struct BurstRecipe {
    int shellCount;
    std::array<ShellRecipe, kMaxShells> shells;
};

// Indexed by burst type - 1. Counts of grouped modes are whole groups.
inline constexpr std::array<BurstRecipe, kBurstTypeCount> kBurstRecipes = {{
    {1, {{{0.0f, 0, 0, ParticleMode::Scatter, 0, 500}}}},
    {2,
     {{{0.0f, 0, 0, ParticleMode::Scatter, 0, 700}, {0.5f, 0, 0, ParticleMode::Scatter, 1, 300}}}},
    {3,
     {{{0.0f, -30, 0, ParticleMode::Scatter, 0, 1000},
       {0.0f, 0, -30, ParticleMode::Scatter, 1, 1000},
       {0.0f, 30, 0, ParticleMode::Scatter, 2, 1000}}}},
    {3,
     {{{0.0f, 0, 0, ParticleMode::Scatter, 0, 500},
       {0.5f, 0, 0, ParticleMode::Streak, 1, 5000},
       {1.0f, 0, 0, ParticleMode::Scatter, 2, 500}}}},
    {1, {{{0.0f, 0, 0, ParticleMode::Scatter, 0, 5000}}}},
    {5,
     {{{0.0f, 0, 0, ParticleMode::Scatter, 0, 500},
       {0.2f, 0, 0, ParticleMode::Scatter, 1, 500},
       {0.4f, 0, 0, ParticleMode::Scatter, 2, 500},
       {0.6f, 0, 0, ParticleMode::Scatter, 3, 500},
       {0.8f, 0, 0, ParticleMode::Scatter, 4, 500}}}},
    {5,
     {{{0.0f, 0, 0, ParticleMode::Scatter, 0, 500},
       {0.0f, 0, 0, ParticleMode::Scatter, 1, 500},
       {0.0f, 0, 0, ParticleMode::Scatter, 2, 500},
       {0.0f, 0, 0, ParticleMode::Scatter, 3, 500},
       {0.0f, 0, 0, ParticleMode::Scatter, 4, 500}}}},
    {4,
     {{{0.0f, 0, 0, ParticleMode::Scatter, 0, 500},
       {1.0f, -30, -30, ParticleMode::Scatter, 1, 1500},
       {1.0f, 30, -30, ParticleMode::Scatter, 2, 1500},
       {1.0f, 0, 30, ParticleMode::Scatter, 3, 1500}}}},
    // Its first shell takes the second colour and its comets the first.
    {2,
     {{{0.0f, 0, 0, ParticleMode::Scatter, 1, 1000}, {0.5f, 0, 0, ParticleMode::Comet, 0, 5000}}}},
    {1, {{{0.0f, 0, 0, ParticleMode::Cluster, 0, 5000}}}},
    // The late scatter shell repeats the clusters' colour.
    {2,
     {{{0.0f, 0, 0, ParticleMode::SmallCluster, 0, 5000},
       {1.2f, 0, 0, ParticleMode::Scatter, 0, 500}}}},
    {5,
     {{{0.0f, -30, 0, ParticleMode::Scatter, 0, 1000},
       {0.0f, 0, 30, ParticleMode::Scatter, 1, 1000},
       {0.0f, 30, 0, ParticleMode::Scatter, 2, 1000},
       {0.0f, -50, 30, ParticleMode::Scatter, 3, 1000},
       {0.0f, 50, 30, ParticleMode::Scatter, 4, 1000}}}},
}};
