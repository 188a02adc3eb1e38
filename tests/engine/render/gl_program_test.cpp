#include <gtest/gtest.h>

#include "engine/render/gl_program.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

class GlProgramTest : public testing::GlTest {
protected:
    void SetUp() override { OpenContext(); }
};

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform vec2 uOffsets[3];
void main() {
    gl_Position = uModel * vec4(aPosition.xy + uOffsets[1], aPosition.z, 1.0);
})";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
uniform float uUnused;
out vec4 outColor;
void main() {
    outColor = uColor;
})";

TEST_F(GlProgramTest, UniformLocationsAreTheDriversOwnFromTheLinkOn) {
    GlProgram program;
    std::string error;
    ASSERT_TRUE(program.Build("test", kVertex, kFragment, &error)) << error;
    const GLuint id = program.Id();
    struct Case {
        const char* asked;
        const char* driverName;  // null: not in the linked program
    };
    const Case cases[] = {
        {"uModel", "uModel"},           {"uColor", "uColor"},
        {"uOffsets", "uOffsets"},        // an array by its plain name
        {"uOffsets[0]", "uOffsets[0]"},  // and by its first element
        {"uUnused", nullptr},            // declared, never read: the compiler drops it
        {"uMissing", nullptr},
    };
    for (const Case& c : cases) {
        const GLint expected = c.driverName ? glGetUniformLocation(id, c.driverName) : -1;
        if (c.driverName) {
            EXPECT_GE(expected, 0) << c.asked;
        }
        EXPECT_EQ(program.Uniform(c.asked), expected) << c.asked;
    }

    // Moved, the program keeps what it found.
    GlProgram moved(std::move(program));
    EXPECT_EQ(moved.Uniform("uColor"), glGetUniformLocation(id, "uColor"));
}

}  // namespace
}  // namespace zorvik
