#pragma once
// Compiling the GPU renderer's shaders: the source is given in parts (the version line, a header of
// switches, the body), and a failure is logged under the name of the pass that asked.
#include <GLES3/gl3.h>

#include <initializer_list>

GLuint CompileShader(GLenum type, std::initializer_list<const char*> parts, const char* pass);
