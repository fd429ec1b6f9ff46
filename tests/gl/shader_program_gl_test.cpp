// The shader texts against a real compiler and linker (Mesa's).
#include "render/gl_functions.h"
#include "render/shader_program.h"
#include "resource_ids.h"
#include "support/gl_context.h"
#include "support/output_matchers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(EmbeddedShaders, CompileAndLinkWithEveryNameTheDrawUses) {
    GlTestContext context;
    ASSERT_TRUE(context.ready());
    ShaderProgram program(RES_PARTICLE_VERT, RES_PARTICLE_FRAG);
    for (GLuint shader : {program.vertexShader, program.fragmentShader}) {
        GLint compiled = 0;
        gl.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        EXPECT_EQ(compiled, GL_TRUE);
    }
    GLint linked = 0;
    gl.getProgramiv(program.program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    for (const char* name : {"s", "iTime", "model_view"})
        EXPECT_GE(program.uniformLocation(name), 0) << name;
    for (const char* name : {"position", "position_tex", "direction_initial", "direction_explode",
                             "time_start_explode_destroy", "mode_color"}) {
        EXPECT_GE(program.attribLocation(name), 0) << name;
    }
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
}

constexpr const char* kGoodVertex =
    "#version 110\r\nvoid main() { gl_Position = vec4(0.0); }\r\n//~";
constexpr const char* kGoodFragment =
    "#version 110\r\nvoid main() { gl_FragColor = vec4(1.0); }\r\n//~";

// Builds a program from the two texts in a context of its own. Runs only in
// a death test's child, which is started afresh ("threadsafe" style) so it
// owns its X server and GL context; the process ends inside. The display is
// dropped once the context exists, so the message boxes go to standard
// error instead of waiting for a click nobody gives.
void buildInFreshContext(const char* vertexText, const char* fragmentText) {
    static GlTestContext* context = new GlTestContext();
    std::atexit([] { delete context; }); // stops this child's X server
    if (!context->ready()) {
        std::fprintf(stderr, "no GL context\n");
        std::_Exit(3);
    }
    unsetenv("DISPLAY");
    ShaderProgram program(vertexText, fragmentText);
    std::fprintf(stderr, "built\n");
}

class ShaderFailureDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ShaderFailureDeathTest, ABrokenVertexShaderShowsTheCompilersLogThenItsBoxAndExitsZero) {
    EXPECT_EXIT(
        buildInFreshContext("#version 110\r\nvoid main() { syntax error }\r\n//~", kGoodFragment),
        ExitedWithCode(0),
        ::testing::AllOf(
            inOrder({"Debug: ", "error", "\n", "Debug: Vertex shader compilation error\n"}),
            Not(HasSubstr("Fragment")), Not(HasSubstr("built"))));
}

TEST_F(ShaderFailureDeathTest, ABrokenFragmentShaderShowsItsBoxAndExitsZero) {
    EXPECT_EXIT(buildInFreshContext(kGoodVertex,
                                    "#version 110\r\nvoid main() { gl_FragColor = 1; }\r\n//~"),
                ExitedWithCode(0),
                ::testing::AllOf(inOrder({"Debug: ", "error", "\n",
                                          "Debug: Fragment shader compilation error\n"}),
                                 Not(HasSubstr("built"))));
}

// Both compile, but a program without main() cannot link.
TEST_F(ShaderFailureDeathTest, AProgramThatCannotLinkIsReportedAndExitsZero) {
    EXPECT_EXIT(
        buildInFreshContext("#version 110\r\nvoid helper() {}\r\n//~", kGoodFragment),
        ExitedWithCode(0),
        ::testing::AllOf(inOrder({"Debug: ", "main", "\n", "Debug: Shader program link error\n"}),
                         Not(HasSubstr("built"))));
}

} // namespace
