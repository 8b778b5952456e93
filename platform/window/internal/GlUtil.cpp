/*
 * Builds a GL program from two shader sources, logging the driver's message and returning 0 when a
 * step fails, with the objects made so far deleted.
 */
#include "platform/window/internal/GlUtil.h"

#include <array>

#include "platform/core/Log.h"

namespace platform::gl {
namespace {

GLuint CompileStage(const char* name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        Log::Errorf("GL: the {} shader of '{}' does not compile: {}",
                    type == GL_VERTEX_SHADER ? "vertex" : "fragment", name, log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so one call logs the errors of both; a stage
    // that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program, so the
    // caller has just one object to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
        Log::Errorf("GL: the program '{}' does not link: {}", name, log.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace platform::gl
