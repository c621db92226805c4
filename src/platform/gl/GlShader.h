#pragma once
// Compiling and linking the GPU renderer's shaders: the source is given in parts (the version line, a header of
// switches, the body), and a failure is logged under the name of the pass that asked.
#include <GLES3/gl3.h>

#include <initializer_list>

GLuint CompileShader(GLenum type, std::initializer_list<const char*> parts, const char* pass);
// A linked program of the two shaders (which are let go once linked); 0, logged, if it did not link.
GLuint LinkProgram(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
                   const char* pass);
