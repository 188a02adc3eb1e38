/*
 * Turns a vertex and a fragment source into a linked program plus a table of its uniform
 * locations. Build compiles both stages, links them, and only after a successful link replaces the
 * program held before, so a failed build changes nothing but the error text. Uniform then answers
 * from the table without calling the driver. The object owns its GL program: a move hands it over,
 * and releasing it needs the context to be current.
 */
#include "engine/render/gl_program.h"

#include <algorithm>
#include <utility>

namespace zorvik {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing zero and is 0 when there is no log. The string gets
    // at least one byte either way, and the trimming below then leaves it empty if nothing was
    // written.
    std::string log(std::size_t(length > 1 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log.empty() ? "no message from the driver" : log;
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

GLuint CompileGlShader(GLenum stage, const std::string& source, const std::string& name,
                       std::string* error) {
    const GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        SetError(error, name + ": could not create a shader (is a GL context current?)");
        return 0;
    }
    const char* text = source.c_str();
    // With no lengths given, GL reads the source up to its closing zero.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        SetError(error, name + " " + stageName + " shader: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GlProgram::~GlProgram() {
    Release();
}

// The moved-from program is left with id 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : _id(std::exchange(other._id, 0)), _uniforms(std::move(other._uniforms)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this check a self-move would delete the very program it is about to keep.
    if (this != &other) {
        Release();
        _id = std::exchange(other._id, 0);
        _uniforms = std::move(other._uniforms);
    }
    return *this;
}

void GlProgram::Release() {
    if (_id != 0) glDeleteProgram(_id);
    _id = 0;
    _uniforms.clear();
}

bool GlProgram::Build(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string* error) {
    const GLuint vertex = CompileGlShader(GL_VERTEX_SHADER, vertexSource, name, error);
    if (vertex == 0) return false;
    const GLuint fragment = CompileGlShader(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so no path below has to clean them up.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        SetError(error, name + " link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    // The order matters: Release clears the old table as well as the old program, and FindUniforms
    // queries _id and appends to that table.
    Release();
    _id = program;
    FindUniforms();
    return true;
}

void GlProgram::FindUniforms() {
    // Asked once, right after the link: a driver that runs GL on a thread of its own answers a
    // question only after it has caught up, so asking in the middle of a frame would stall it.
    GLint count = 0, longest = 0;
    glGetProgramiv(_id, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(_id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // The longest length includes the closing zero, so the longest name fits; a program without
    // uniforms still gets a one-byte buffer.
    std::vector<char> name(std::size_t(std::max(longest, 1)), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_id, GLuint(i), GLsizei(name.size()), &length, &size, &type,
                           name.data());
        std::string found(name.data(), std::size_t(length));
        const GLint location = glGetUniformLocation(_id, found.c_str());
        // An array is reported as "name[0]"; code asks for it by its plain name.
        if (found.size() > 3 && found.ends_with("[0]")) {
            // An array goes in twice with one location: "uItems[0]" is found both as "uItems" and
            // as "uItems[0]".
            _uniforms.emplace_back(found.substr(0, found.size() - 3), location);
        }
        _uniforms.emplace_back(std::move(found), location);
    }
}

// A linear search comparing strings. The -1 for an unknown name can go straight to a glUniform
// call, which ignores it.
GLint GlProgram::Uniform(const char* name) const {
    for (const auto& [known, location] : _uniforms)
        if (known == name) return location;
    // Every active uniform was found at link time: anything else is not in the program (the
    // compiler drops what the shader does not use).
    return -1;
}

}  // namespace zorvik
