#pragma once
// The GL ES 3.0 headers and small helpers shared by the renderer's parts.
#include <GLES3/gl3.h>

namespace platform::gl {

// Compiles and links a program from GLSL ES 3.00 sources; 0 (with the driver's log in the engine log)
// when either stage fails.
GLuint CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource);

}  // namespace platform::gl
