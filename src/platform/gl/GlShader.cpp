/*
 * Builds a GL program from source pieces by compiling both stages and linking them, with the link
 * status alone deciding whether the caller gets a program or 0.
 */
#include "platform/gl/GlShader.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"

// Returns the shader's name even when compiling failed; the error is logged here and the link then
// fails in LinkProgram.
GLuint CompileShader(GLenum type, std::initializer_list<const char*> parts, const char* pass) {
    const GLuint s = glCreateShader(type);
    const std::vector<const char*> sources(parts);
    // Null lengths mean that each part ends at its terminating zero.
    glShaderSource(s, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(s);
    GLint okay = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &okay);
    if (!okay) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string(pass) + ": shader did not compile: " + log);
    }
    return s;
}

GLuint LinkProgram(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
                   const char* pass) {
    const GLuint p = glCreateProgram();
    const GLuint v = CompileShader(GL_VERTEX_SHADER, vertex, pass),
                 f = CompileShader(GL_FRAGMENT_SHADER, fragment, pass);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion, so the program keeps working.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint okay = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &okay);
    if (okay) return p;
    Log::Error(std::string(pass) + ": shader program did not link");
    glDeleteProgram(p);
    return 0;
}
