/*
 * Checks the shader program wrapper against a recording fake GL table: copying a shader text up to
 * its first '~' marker, the order of GL calls made on construction and destruction, the cache of
 * locations by name, and the failure paths that print a log and end the process. SetUp installs
 * the fake before each test. The expected call lists rely on the fake handing out program 7 and
 * shaders 11 and 12. fakeGl.take() returns the calls recorded so far and leaves the record empty,
 * so a later take sees only what happened after it.
 */
#include "fake_gl.h"
#include "platform/resources.h"
#include "render/shader_program.h"
#include "resource_ids.h"
#include "support/output_matchers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

// Both inline texts end in CR LF and then '//~'. The copy keeps the '//' and drops only the '~',
// which the construction test checks for the vertex text.
constexpr const char* kVertexText = "void main() { gl_Position = vec4(0.0); }\r\n//~";
constexpr const char* kFragmentText = "void main() { gl_FragColor = vec4(1.0); }\r\n//~";

// --- Reading the text up to its end marker ---

struct CopyCase {
    // Used by PrintTo and by the instantiation's naming lambda, so each label must be unique and
    // made only of letters, digits or underscores.
    const char* label;
    std::string text;
    // When false, copyShaderText must report failure and leave the buffer untouched.
    bool copied;
    std::string expected; // the text handed on, when copied
};

// Gives gtest the label in failure output instead of a byte dump of the struct.
void PrintTo(const CopyCase& c, std::ostream* out) {
    *out << c.label;
}

class ShaderTextCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(ShaderTextCopy, StopsAtTheFirstMarkerAndZeroesFourBytes) {
    const CopyCase& c = GetParam();
    // Filling the buffer with 'x' makes every byte the copy writes, including its trailing zeros,
    // stand out. Bytes the copy should leave alone stay 'x'.
    std::vector<char> buffer(kShaderSourceCapacity, 'x');
    // kShaderSourceLimit is the most bytes allowed before the marker. FullLimit shows that a
    // marker right at that position still copies, while MarkerOneBytePastTheLimit fails.
    ASSERT_EQ(copyShaderText(c.text, buffer.data(), kShaderSourceLimit), c.copied);
    if (!c.copied) {
        EXPECT_EQ(buffer[0], 'x') << "nothing is written for a text without a marker";
        return;
    }
    // Compares by explicit length so that embedded zero bytes, as in ZeroBytesAreCopied, are
    // checked instead of ending the comparison early.
    EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected);
    // Four zero bytes follow the copied text. For Plain, "abc\r\n//" is 7 bytes, so buffer[7]
    // through buffer[10] must be zero.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buffer[c.expected.size() + i], '\0') << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderTextCopy,
    ::testing::Values(CopyCase{"Plain", "abc\r\n//~", true, "abc\r\n//"},
                      CopyCase{"OnlyTheFirstMarkerCounts", "a~b~", true, "a"},
                      CopyCase{"ZeroBytesAreCopied", std::string("a\0b~", 4), true,
                               std::string("a\0b", 3)},
                      CopyCase{"EmptyBeforeTheMarker", "~rest", true, ""},
                      CopyCase{"FullLimit", std::string(kShaderSourceLimit, 'a') + "~", true,
                               std::string(kShaderSourceLimit, 'a')},
                      CopyCase{"MarkerOneBytePastTheLimit",
                               std::string(kShaderSourceLimit + 1, 'a') + "~", false, ""},
                      CopyCase{"NoMarker", "void main() {}", false, ""},
                      CopyCase{"Empty", "", false, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// --- Construction, against the recording table ---

class ShaderProgramTest : public ::testing::Test {
protected:
    // Each test expects an empty record at the start and the same handles 7, 11 and 12, whatever
    // ran before it.
    void SetUp() override { installFakeGl(); }
};

TEST_F(ShaderProgramTest, CompilesBothTextsThenLinksInOrder) {
    ShaderProgram program(kVertexText, kFragmentText);
    // The vertex shader is created, sourced, compiled and checked before the fragment shader
    // starts. Both are attached only after both compile, and linking comes last. glShaderSource
    // gets one string with a null length array, so GL reads it up to its first zero byte, the
    // zeros the copy writes.
    EXPECT_THAT(fakeGl.take(),
                ElementsAre(glCall("glCreateProgram"), glCall("glCreateShader", GL_VERTEX_SHADER),
                            glCall("glShaderSource", 11, 1, nullptr), glCall("glCompileShader", 11),
                            glCall("glGetShaderiv", 11, GL_COMPILE_STATUS),
                            glCall("glCreateShader", GL_FRAGMENT_SHADER),
                            glCall("glShaderSource", 12, 1, nullptr), glCall("glCompileShader", 12),
                            glCall("glGetShaderiv", 12, GL_COMPILE_STATUS),
                            glCall("glAttachShader", 7, 11), glCall("glAttachShader", 7, 12),
                            glCall("glLinkProgram", 7),
                            glCall("glGetProgramiv", 7, GL_LINK_STATUS)));
    // The source GL received is the copied text. The marker is gone, but the '//' before it stays,
    // so the last line is an empty comment with no line end.
    EXPECT_EQ(fakeGl.shaderSources[11], "void main() { gl_Position = vec4(0.0); }\r\n//");
    EXPECT_EQ(program.program, 7u);
    EXPECT_EQ(program.vertexShader, 11u);
    EXPECT_EQ(program.fragmentShader, 12u);
}

TEST_F(ShaderProgramTest, DestructionDeletesBothShadersAndTheProgram) {
    { ShaderProgram program(kVertexText, kFragmentText); }
    // Only the last three calls are compared, after whatever construction recorded: vertex shader,
    // then fragment shader, then the program.
    std::vector<std::string> calls = fakeGl.take();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(calls.end() - 3, calls.end()),
                ElementsAre(glCall("glDeleteShader", 11), glCall("glDeleteShader", 12),
                            glCall("glDeleteProgram", 7)));
}

// The embedded programs reach the compiler ending in a comment with no line
// end, the marker cut away, and starting with their version line.
TEST_F(ShaderProgramTest, EmbeddedSourcesEndWithTheMarkerLineCut) {
    // Uses the embedded particle shaders, looked up by resource id, instead of inline texts.
    ShaderProgram program(RES_PARTICLE_VERT, RES_PARTICLE_FRAG);
    for (GLuint shader : {11u, 12u}) {
        const std::string& source = fakeGl.shaderSources[shader];
        // rfind starting at position 0 can only match at the very start, so this is a starts-with
        // test.
        EXPECT_EQ(source.rfind("#version 110\r\n", 0), 0u) << shader;
        ASSERT_GE(source.size(), 5u);
        // The last five bytes are the closing brace, CR LF and the '//' left from '//~'.
        EXPECT_EQ(source.substr(source.size() - 5), "}\r\n//") << shader;
        // Only the first line end is checked. Its LF must sit right after a CR. If the text had no
        // CR LF, npos + 1 would wrap to 0 and fail the match.
        EXPECT_EQ(source.find('\n'), source.find("\r\n") + 1) << "CR LF line ends";
    }
    // The resources end at the marker: nothing follows it.
    for (int id : {RES_PARTICLE_VERT, RES_PARTICLE_FRAG}) {
        std::string_view text = findResource(ResourceType::TextFile, id).text();
        // The first '~' being the last byte means the resource holds exactly one marker and
        // nothing after it.
        EXPECT_EQ(text.find('~'), text.size() - 1) << id;
        // The text before the marker fits the same bound the copy enforces, so the embedded
        // shaders never hit the missing-marker failure.
        EXPECT_LE(text.size() - 1, static_cast<std::size_t>(kShaderSourceLimit)) << id;
    }
}

// --- The location cache ---

class LocationCacheTest : public ShaderProgramTest {
protected:
    void SetUp() override {
        ShaderProgramTest::SetUp();
        // "iTime" is 3 as a uniform but 9 as an attribute, so a result shows which kind of query
        // answered it.
        fakeGl.uniforms = {{"iTime", 3}, {"model_view", 5}};
        fakeGl.attributes = {{"position", 0}, {"iTime", 9}};
        program = std::make_unique<ShaderProgram>(kVertexText, kFragmentText);
        // Drops the construction calls so that each test sees only its own location queries.
        fakeGl.take();
    }
    std::unique_ptr<ShaderProgram> program;
};

// Each name reaches GL once. The repeated lookup is answered from the cache.
TEST_F(LocationCacheTest, AsksGlOncePerName) {
    EXPECT_EQ(program->uniformLocation("iTime"), 3);
    EXPECT_EQ(program->uniformLocation("iTime"), 3);
    EXPECT_EQ(program->attribLocation("position"), 0);
    EXPECT_EQ(program->attribLocation("position"), 0);
    EXPECT_THAT(fakeGl.take(), ElementsAre(glCall("glGetUniformLocation", 7, "iTime"),
                                           glCall("glGetAttribLocation", 7, "position")));
}

// The fake answers -1 for a name in neither table. That -1 is cached like any location, so even
// the attribute lookup of the same name makes no GL call.
TEST_F(LocationCacheTest, AMissingNameIsCachedAsMinusOne) {
    EXPECT_EQ(program->uniformLocation("unused"), -1);
    EXPECT_EQ(program->uniformLocation("unused"), -1);
    EXPECT_EQ(program->attribLocation("unused"), -1);
    EXPECT_THAT(fakeGl.take(), ElementsAre(glCall("glGetUniformLocation", 7, "unused")));
}

// The cache is keyed by name alone: the kind only picks the first query.
TEST_F(LocationCacheTest, TheFirstKindAskedDecidesTheAnswer) {
    EXPECT_EQ(program->uniformLocation("iTime"), 3);
    // Answered from the cache with the uniform's 3, not the attribute table's 9.
    EXPECT_EQ(program->attribLocation("iTime"), 3);
    EXPECT_EQ(program->attribLocation("position"), 0);
    // "position" was cached by the attribute query, so this returns 0 without asking GL.
    EXPECT_EQ(program->uniformLocation("position"), 0);
    EXPECT_THAT(fakeGl.take(), ElementsAre(glCall("glGetUniformLocation", 7, "iTime"),
                                           glCall("glGetAttribLocation", 7, "position")));
}

// bindTexture sets the sampler uniform to the unit number, selects GL_TEXTURE0 plus that unit and
// binds a 2D texture. The uniform's location is fetched only on the first call.
TEST_F(LocationCacheTest, UseAndBindTexture) {
    fakeGl.uniforms["s"] = 2;
    program->use();
    program->bindTexture("s", 0, 42);
    program->bindTexture("s", 3, 43);
    EXPECT_THAT(fakeGl.take(),
                ElementsAre(glCall("glUseProgram", 7), glCall("glGetUniformLocation", 7, "s"),
                            glCall("glUniform1i", 2, 0), glCall("glActiveTexture", GL_TEXTURE0),
                            glCall("glBindTexture", GL_TEXTURE_2D, 42), glCall("glUniform1i", 2, 3),
                            glCall("glActiveTexture", GL_TEXTURE0 + 3),
                            glCall("glBindTexture", GL_TEXTURE_2D, 43)));
}

// --- Paths that end the process (stderr carries the boxes: no display) ---

using ShaderProgramDeathTest = ShaderProgramTest;

// The constructor runs in a child process that must exit with code 0. With echo on, the fake
// writes each call to stderr, so GL calls and Debug lines can be matched in one order.
TEST_F(ShaderProgramDeathTest, AVertexCompileFailureShowsTheLogAndEndsBeforeTheFragmentShader) {
    // With vertexCompiles at 0, the vertex shader's compile status reports failure.
    fakeGl.vertexCompiles = 0;
    fakeGl.echo = true;
    // The log length is queried first and passed to glGetShaderInfoLog. The log line and then the
    // error line appear before shader 11 is deleted. No fragment shader is ever created.
    EXPECT_EXIT(
        ShaderProgram(kVertexText, kFragmentText), ExitedWithCode(0),
        ::testing::AllOf(
            inOrder({glCall("glGetShaderiv", 11, GL_COMPILE_STATUS),
                     glCall("glGetShaderiv", 11, GL_INFO_LOG_LENGTH),
                     glCall("glGetShaderInfoLog", 11, 28), "Debug: 0:3(1): error: syntax error\n",
                     "Debug: Vertex shader compilation error\n", glCall("glDeleteShader", 11)}),
            Not(HasSubstr(glCall("glCreateShader", GL_FRAGMENT_SHADER))),
            Not(HasSubstr("glLinkProgram"))));
}

TEST_F(ShaderProgramDeathTest, AFragmentCompileFailureShowsTheLogAndEndsBeforeLinking) {
    // Only the fragment compile fails, so only the fragment message appears, shader 12 is deleted,
    // and nothing is attached.
    fakeGl.fragmentCompiles = 0;
    fakeGl.echo = true;
    EXPECT_EXIT(ShaderProgram(kVertexText, kFragmentText), ExitedWithCode(0),
                ::testing::AllOf(inOrder({glCall("glGetShaderiv", 12, GL_COMPILE_STATUS),
                                          "Debug: 0:3(1): error: syntax error\n",
                                          "Debug: Fragment shader compilation error\n",
                                          glCall("glDeleteShader", 12)}),
                                 Not(HasSubstr("glAttachShader")),
                                 Not(HasSubstr("Vertex shader compilation error"))));
}

TEST_F(ShaderProgramDeathTest, AnEmptyLogStillShowsBothBoxes) {
    fakeGl.vertexCompiles = 0;
    // With an empty log, the log line still prints as a bare "Debug: " before the error line.
    fakeGl.shaderLog = "";
    EXPECT_EXIT(ShaderProgram(kVertexText, kFragmentText), ExitedWithCode(0),
                inOrder({"Debug: \n", "Debug: Vertex shader compilation error\n"}));
}

TEST_F(ShaderProgramDeathTest, ALinkFailureShowsTheProgramLog) {
    // With links at 0, the link status fails, and the program's log comes out before the link
    // error line.
    fakeGl.links = 0;
    EXPECT_EXIT(
        ShaderProgram(kVertexText, kFragmentText), ExitedWithCode(0),
        inOrder({"Debug: error: no main function\n", "Debug: Shader program link error\n"}));
}

TEST_F(ShaderProgramDeathTest, AMissingResourceIsReportedBeforeAnyGlWork) {
    fakeGl.echo = true;
    // Id 9999 has no resource. The message names it, and the process ends before glCreateProgram,
    // so both resources are resolved before any GL object exists.
    EXPECT_EXIT(ShaderProgram(9999, RES_PARTICLE_FRAG), ExitedWithCode(0),
                ::testing::AllOf(HasSubstr("Debug: Shader resource 9999 is missing\n"),
                                 Not(HasSubstr("glCreateProgram"))));
}

TEST_F(ShaderProgramDeathTest, ATextWithoutMarkerIsReported) {
    // A fragment text with no '~' fails the copy step, and the message says which of the two texts
    // lacked the marker.
    EXPECT_EXIT(ShaderProgram(kVertexText, "void main() {}"), ExitedWithCode(0),
                HasSubstr("Debug: The fragment shader text has no '~' end marker within its "
                          "first 16384 bytes\n"));
}

} // namespace
