/*
 * Builds a GL program from two sources: each goes through Compile, then both are linked, and a
 * failure at either stage becomes an exception. A GL context must be current, and the caller owns
 * the returned program.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

unsigned Compile(unsigned type, const char* source) {
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit, terminator included.
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

unsigned CompileGlProgram(const char* vertexSource, const char* fragmentSource) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program is gone, so the
    // program alone needs deleting later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        throw std::runtime_error("shader program does not link");
    }
    return program;
}

}  // namespace engine
