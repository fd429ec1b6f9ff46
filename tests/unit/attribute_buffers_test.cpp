#include "fake_gl.h"
#include "fireworks/particle_pool.h"
#include "render/attribute_buffers.h"
#include "render/scene.h"
#include "render/shader_program.h"
#include "support/quad_mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using ::testing::ElementsAre;

constexpr const char* kText = "void main() {}//~";

// One attribute array as an upload sends it: its shader name, floats per vertex, the pool array
// and its byte size; the array is a reference into the fixture's pool.
struct Row {
    const char* name;
    int components;
    const ZeroedVector<float>& array;
    int bytes;
};

class AttributeBuffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        installFakeGl();
        // "position_normal" plays an attribute the linker dropped.
        fakeGl.attributes = {{"position", 4},
                             {"position_tex", 1},
                             {"position_tangent", 8},
                             {"position_bitangent", 3},
                             {"direction_initial", 2},
                             {"direction_explode", 6},
                             {"time_start_explode_destroy", 0},
                             {"mode_color", 5}};
        program = std::make_unique<ShaderProgram>(kText, kText);
        scene.shaderProgram = program.get();
        scene.particlePool = &pool;
        fakeGl.nextObjectName = 100;
        fakeGl.take();
    }
    // The buffers and the scene are globals that point into this fixture, so they are cleared here
    // before the next test builds a new pool and program.
    void TearDown() override {
        deleteBuffers();
        scene = Scene{};
    }

    // The table's order is the order uploads must follow, and it is also the order in which buffer
    // names 100 onward are handed out.
    std::vector<Row> rows() {
        int v3 = pool.vec3Bytes();
        return {{"position", 3, pool.position, v3},
                {"position_tex", 2, pool.position_tex, pool.vec2Bytes()},
                {"position_normal", 3, pool.position_normal, v3},
                {"position_tangent", 3, pool.position_tangent, v3},
                {"position_bitangent", 3, pool.position_bitangent, v3},
                {"direction_initial", 3, pool.direction_initial, v3},
                {"direction_explode", 3, pool.direction_explode, v3},
                {"time_start_explode_destroy", 3, pool.time_start_explode_destroy, v3},
                {"mode_color", 4, pool.mode_color, pool.vec4Bytes()}};
    }

    // The calls of one upload, with or without the first-time queries.
    std::vector<std::string> expectedUpload(bool queries) {
        std::vector<std::string> calls;
        // Nine attribute buffers take names 100 to 108, so the index buffer bound after the loop
        // gets 109.
        GLuint buffer = 100;
        for (const Row& row : rows()) {
            if (queries)
                calls.push_back(glCall("glGetAttribLocation", 7, row.name));
            calls.push_back(glCall("glBindBuffer", GL_ARRAY_BUFFER, buffer++));
            calls.push_back(glCall("glBufferData", GL_ARRAY_BUFFER, row.bytes,
                                   static_cast<const void*>(row.array.data()), GL_STATIC_DRAW));
            auto found = fakeGl.attributes.find(row.name);
            if (found == fakeGl.attributes.end())
                continue; // dropped: filled, not pointed at
            calls.push_back(glCall("glEnableVertexAttribArray", found->second));
            calls.push_back(glCall("glVertexAttribPointer", found->second, row.components, GL_FLOAT,
                                   GL_FALSE, 0, nullptr));
        }
        calls.push_back(glCall("glBindBuffer", GL_ELEMENT_ARRAY_BUFFER, buffer));
        calls.push_back(glCall("glBufferData", GL_ELEMENT_ARRAY_BUFFER, pool.indexBytes(),
                               static_cast<const void*>(pool.indices.data()), GL_STATIC_DRAW));
        return calls;
    }

    // The calls of an upload of slots [first, end): each buffer bound and
    // filled in place, 4 vertices and 6 indices a slot, nothing re-pointed.
    std::vector<std::string> expectedSlotUpload(int first, int end) {
        std::vector<std::string> calls;
        GLuint buffer = 100;
        for (const Row& row : rows()) {
            // Four vertices of `components` floats of 4 bytes each; for position that is 4 * 3 * 4
            // = 48 bytes a slot.
            int slotBytes = 4 * row.components * 4;
            calls.push_back(glCall("glBindBuffer", GL_ARRAY_BUFFER, buffer++));
            calls.push_back(glCall(
                "glBufferSubData", GL_ARRAY_BUFFER, first * slotBytes, (end - first) * slotBytes,
                static_cast<const void*>(row.array.data() + first * 4 * row.components)));
        }
        calls.push_back(glCall("glBindBuffer", GL_ELEMENT_ARRAY_BUFFER, buffer));
        // Six indices of 4 bytes make 24 bytes a slot, and the source pointer skips 6 indices per
        // earlier slot.
        calls.push_back(glCall("glBufferSubData", GL_ELEMENT_ARRAY_BUFFER, first * 24,
                               (end - first) * 24,
                               static_cast<const void*>(pool.indices.data() + first * 6)));
        return calls;
    }

    FlatMesh quad = makeQuad();
    ParticlePool pool{quad};
    std::unique_ptr<ShaderProgram> program;
};

// Ten single-name glGenBuffers calls and no bind: creating buffers leaves GL's binding state
// alone.
TEST_F(AttributeBuffersTest, CreatesTenBuffersInOrderWithoutBindingAny) {
    createBuffers();
    EXPECT_EQ(fakeGl.take(), std::vector<std::string>(10, glCall("glGenBuffers", 1)));
    for (int i = 0; i < kAttributeBufferCount; ++i)
        EXPECT_EQ(attributeBuffers[i]->name, 100u + i);
}

TEST_F(AttributeBuffersTest, UploadsEveryArrayWholeInTableOrder) {
    createBuffers();
    fakeGl.take();
    uploadBuffers();
    EXPECT_EQ(fakeGl.take(), expectedUpload(true));
    // 969600 bytes at 48 bytes a slot gives a pool of 20200 slots.
    EXPECT_EQ(pool.vec3Bytes(), 969600);
}

// Later uploads send the same and ask GL nothing: the names come from the
// program's cache.
TEST_F(AttributeBuffersTest, LaterUploadsQueryNothing) {
    // The first upload fills the program's location cache, and its calls are then dropped so only
    // the second upload is checked.
    createBuffers();
    uploadBuffers();
    fakeGl.take();
    uploadBuffers();
    EXPECT_EQ(fakeGl.take(), expectedUpload(false));
}

TEST_F(AttributeBuffersTest, UploadsOnlyTheGivenSlotsInPlace) {
    createBuffers();
    uploadBuffers();
    fakeGl.take();
    // The star block, the very first slot and the last two slots, so both ends of the arrays are
    // covered.
    for (auto [first, end] :
         {std::pair{kFirstStarSlot, kFirstStarSlot + kStarCapacity}, std::pair{0, 1},
          std::pair{kParticleCapacity - 2, kParticleCapacity}}) {
        uploadSlots(first, end);
        EXPECT_EQ(fakeGl.take(), expectedSlotUpload(first, end)) << first << " to " << end;
    }
    // The stars' positions, spelt out: 150 slots of 4 vertices of 3 floats.
    uploadSlots(kFirstStarSlot, kFirstStarSlot + kStarCapacity);
    // Element 1 is the glBufferSubData that follows the first bind: 960000 / 48 puts the first
    // star at slot 20000, 7200 / 48 covers 150 slots, and 20000 * 12 floats gives the data offset.
    EXPECT_EQ(fakeGl.take()[1], glCall("glBufferSubData", GL_ARRAY_BUFFER, 960000, 7200,
                                       static_cast<const void*>(pool.position.data() + 240000)));
}

// Each buffer is deleted with one call, in table order. A second deleteBuffers finds only null
// pointers and makes no GL call.
TEST_F(AttributeBuffersTest, DeletesEachOnceInTableOrder) {
    createBuffers();
    fakeGl.take();
    deleteBuffers();
    std::vector<std::string> expected;
    for (GLuint name = 100; name < 110; ++name)
        expected.push_back(glCall("glDeleteBuffers", 1, name));
    EXPECT_EQ(fakeGl.take(), expected);
    deleteBuffers();
    EXPECT_TRUE(fakeGl.take().empty());
    for (AttributeBuffer* buffer : attributeBuffers)
        EXPECT_EQ(buffer, nullptr);
}

} // namespace
