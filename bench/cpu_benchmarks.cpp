// The CPU side of the screensaver: what a quiet frame costs, what each kind
// of burst costs per spark written, and the one-off mesh load.
#include "fireworks/burst_recipes.h"
#include "fireworks/particle_pool.h"
#include "mesh/flat_mesh.h"
#include "render/attribute_buffers.h"
#include "render/gl_functions.h"
#include "render/scene.h"
#include "resource_ids.h"

#include <GLFW/glfw3.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

// The mesh reader reports progress on standard output; keep it off the
// benchmark's table.
class QuietOutput {
public:
    QuietOutput() : saved(std::cout.rdbuf(sink.rdbuf())) {}
    ~QuietOutput() { std::cout.rdbuf(saved); }

private:
    std::ostringstream sink;
    std::streambuf* saved;
};

const FlatMesh& quad() {
    static const FlatMesh mesh = [] {
        QuietOutput quiet;
        return FlatMesh(RES_QUAD_OBJ);
    }();
    return mesh;
}

// A seed after which the burst's type draw (after its five colour draws)
// gives `type`.
unsigned seedForBurstType(int type) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        for (int i = 0; i < 5; ++i)
            std::rand();
        if (std::rand() % kBurstTypeCount + 1 == type)
            return seed;
    }
}

int sparksOf(int type) {
    const BurstRecipe& recipe = kBurstRecipes[type - 1];
    int total = 0;
    for (int i = 0; i < recipe.shellCount; ++i)
        total += recipe.shells[i].count;
    return total;
}

// A frame with two rockets in the air and nothing due: one pass over the
// rocket slots.
void QuietFrameUpdate(benchmark::State& state) {
    ParticlePool pool(quad());
    std::srand(1);
    pool.launchStars(0.0f);
    pool.launchRocket(0.0f);
    pool.launchRocket(1.5f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pool.burstFinishedRockets(2.0f));
    }
}
BENCHMARK(QuietFrameUpdate);

// One burst of the given type into a pool whose earlier sparks have all
// expired, as in the steady state; reported per spark written.
void Burst(benchmark::State& state) {
    int type = static_cast<int>(state.range(0));
    unsigned seed = seedForBurstType(type);
    ParticlePool pool(quad());
    float t = 0.0f;
    for (auto _ : state) {
        std::srand(seed);
        t += 100.0f; // every spark of the last burst has expired
        pool.burst(t, 0.0f, 50.0f, 0.0f);
    }
    state.SetItemsProcessed(state.iterations() * sparksOf(type));
    state.SetLabel(std::to_string(sparksOf(type)) + " sparks");
}
BENCHMARK(Burst)->DenseRange(1, kBurstTypeCount)->Unit(benchmark::kMicrosecond);

void MeshReadAndFlatten(benchmark::State& state) {
    QuietOutput quiet;
    for (auto _ : state) {
        FlatMesh mesh(RES_QUAD_OBJ);
        benchmark::DoNotOptimize(mesh.positions.data());
    }
}
BENCHMARK(MeshReadAndFlatten)->Unit(benchmark::kMicrosecond);

// A hidden window with the program's context and its whole scene, made
// once; false without a display.
bool sceneReady() {
    static const bool ready = [] {
        if (!glfwInit())
            return false;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        GLFWwindow* window = glfwCreateWindow(64, 64, "upload benchmark", nullptr, nullptr);
        if (!window)
            return false;
        glfwMakeContextCurrent(window);
        resolveGlFunctions(
            [](const char* name) { return reinterpret_cast<void*>(glfwGetProcAddress(name)); });
        QuietOutput quiet;
        prepareScene();
        return true;
    }();
    return ready;
}

// What a launch or burst frame adds: every array handed to the driver
// whole (9.2 MB), here into llvmpipe's buffers.
void UploadAllBuffers(benchmark::State& state) {
    if (!sceneReady()) {
        state.SkipWithError("needs an X display for a GL context");
        return;
    }
    for (auto _ : state) {
        uploadBuffers();
        gl.finish();
    }
    state.SetBytesProcessed(state.iterations() *
                            (7LL * scene.particlePool->vec3Bytes() +
                             scene.particlePool->vec2Bytes() + scene.particlePool->vec4Bytes() +
                             scene.particlePool->indexBytes()));
}
BENCHMARK(UploadAllBuffers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
