#include "platform/gl/GlShader.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"

GLuint CompileShader(GLenum type, std::initializer_list<const char*> parts, const char* pass) {
    const GLuint s = glCreateShader(type);
    const std::vector<const char*> sources(parts);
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
