#include "engine/render/gl_program.h"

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

GlProgram::GlProgram(GlProgram&& other) noexcept
    : _id(std::exchange(other._id, 0)), _uniforms(std::move(other._uniforms)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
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
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        SetError(error, name + " link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    Release();
    _id = program;
    return true;
}

GLint GlProgram::Uniform(const char* name) const {
    for (const auto& [known, location] : _uniforms)
        if (known == name) return location;
    const GLint location = _id ? glGetUniformLocation(_id, name) : -1;
    _uniforms.emplace_back(name, location);
    return location;
}

}  // namespace zorvik
