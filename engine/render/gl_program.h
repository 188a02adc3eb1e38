#pragma once
// Compiling and linking GLSL ES 3.00 programs with errors that name the shader and the line the
// driver complained about. Shared by the 3D renderer and the UI's canvas renderer.

#include <string>
#include <vector>

#include "engine/render/gl.h"

namespace zorvik {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // Compiles both stages and links them. `name` only labels errors. On failure the program stays
    // empty and `error` says which stage failed and why; the previous program is kept.
    bool Build(const std::string& name, const std::string& vertexSource,
               const std::string& fragmentSource, std::string* error = nullptr);

    GLuint Id() const { return _id; }
    bool IsValid() const { return _id != 0; }
    void Use() const { glUseProgram(_id); }
    // Uniform location, found at link time; -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const;

private:
    void Release();
    void FindUniforms();

    GLuint _id = 0;
    std::vector<std::pair<std::string, GLint>> _uniforms;
};

// Compiles one shader stage; returns 0 and fills `error` on failure.
GLuint CompileGlShader(GLenum stage, const std::string& source, const std::string& name,
                       std::string* error);

}  // namespace zorvik
