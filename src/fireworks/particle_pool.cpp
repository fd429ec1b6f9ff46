/*
 * Owns the pool's flat vertex and index arrays and its slot bookkeeping: each slot holds one copy
 * of the quad mesh, written whole by writeParticle and marked free again by releaseExpired once
 * its destroy time has come, with rocket slots handed out lowest first by findFreeRocketSlot.
 */
#include "fireworks/particle_pool.h"

#include <algorithm>
#include <cstddef>

ParticlePool::ParticlePool(const FlatMesh& flatMesh)
    : mesh(flatMesh), meshVertices(flatMesh.getVertexCount()),
      vertexCapacity(kParticleCapacity * flatMesh.getVertexCount()),
      meshIndices(flatMesh.getIndexCount()),
      indexCapacity(kParticleCapacity * flatMesh.getIndexCount()) {
    std::size_t v = static_cast<std::size_t>(vertexCapacity);
    // Every slot starts free; slotInUse is the only state telling a live slot from a stale one,
    // since freeing a slot never clears the arrays.
    slotInUse.assign(kParticleCapacity, 0);
    position.resize(v * 3);
    position_tex.resize(v * 2);
    position_normal.resize(v * 3);
    position_tangent.resize(v * 3);
    position_bitangent.resize(v * 3);
    // All zero: every index of a never-written slot names vertex 0, so its
    // quad has no area, and that vertex's destroy time 0 is long past.
    indices.resize(static_cast<std::size_t>(indexCapacity));
    direction_initial.resize(v * 3);
    direction_explode.resize(v * 3);
    time_start_explode_destroy.resize(v * 3);
    mode_color.resize(v * 4);
}

static void put3(ZeroedVector<float>& array, int vertex, float x, float y, float z) {
    float* p = &array[static_cast<std::size_t>(vertex) * 3];
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

static void put3(ZeroedVector<float>& array, int vertex, Vec3 v) {
    put3(array, vertex, v.x, v.y, v.z);
}

static void copy3(ZeroedVector<float>& array, int vertex, const std::vector<float>& from, int j) {
    put3(array, vertex, from[j * 3], from[j * 3 + 1], from[j * 3 + 2]);
}

void ParticlePool::writeParticle(const Particle& particle, int slot) {
    if (slot < 0)
        return;
    slotInUse[slot] = 1;
    const Vec3& at = particle.offset;
    // Each of the mesh's vertices gets its own shifted position and a full copy of the particle's
    // times, directions, mode and colour, which is why startTime and the other getters can read a
    // slot's first vertex.
    for (int j = 0; j < meshVertices; ++j) {
        int g = slot * meshVertices + j;
        const float* p = &mesh.positions[j * 3];
        put3(position, g, p[0] + at.x, p[1] + at.y, p[2] + at.z);
        position_tex[g * 2] = mesh.texcoords[j * 2];
        position_tex[g * 2 + 1] = mesh.texcoords[j * 2 + 1];
        copy3(position_normal, g, mesh.normals, j);
        copy3(position_tangent, g, mesh.tangents, j);
        copy3(position_bitangent, g, mesh.bitangents, j);
        put3(direction_initial, g, particle.directionInitial);
        put3(direction_explode, g, particle.directionExplode);
        put3(time_start_explode_destroy, g, particle.start, particle.explode, particle.destroy);
        float* mc = &mode_color[static_cast<std::size_t>(g) * 4];
        // The mode travels as a float beside the colour in one four-component attribute.
        mc[0] = static_cast<float>(particle.mode);
        mc[1] = particle.colour.x;
        mc[2] = particle.colour.y;
        mc[3] = particle.colour.z;
    }
    for (int k = 0; k < meshIndices; ++k) {
        // Indices are rebased onto the slot's own vertices: with 4 vertices per mesh, index 3 of
        // slot 2 becomes 2 * 4 + 3 = 11.
        indices[slot * meshIndices + k] = slot * meshVertices + mesh.indices[k];
    }
}

void ParticlePool::releaseExpired(float time, int first, int end) {
    // Clamped so callers may pass a range that reaches past either end of the slot table.
    first = std::max(first, 0);
    end = std::min(end, kParticleCapacity);
    for (int s = first; s < end; ++s) {
        if (slotInUse[s] == 1 && time >= destroyTime(s)) {
            slotInUse[s] = 0;
        }
    }
}

void ParticlePool::releaseExpiredSparks(float time) {
    releaseExpired(time, 0, kSparkCapacity);
}

void ParticlePool::releaseExpiredRockets(float time) {
    releaseExpired(time, kFirstRocketSlot, kParticleCapacity);
}

int ParticlePool::findFreeRocketSlot() const {
    for (int s = kFirstRocketSlot; s < kParticleCapacity; ++s) {
        if (slotInUse[s] == 0)
            return s;
    }
    return -1;
}
