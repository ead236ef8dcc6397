#pragma once
// Shader program helpers. Includes GL: only the renderer's and the overlay's .cpp files include this.
#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

/// Compiles and links a GLSL ES 3.00 program; 0 with `error` filled on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine::gl
