#pragma once
// Pieces of the OpenGL back end that the plain GL baseline of the benchmarks
// (gfx_gl_baseline.cpp) shares with it, so both draw with the same vertex
// shader and the same state mapping. Platform-internal: it includes GL.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

namespace plat::gl {

// The vertex shader of pre-transformed vertices (attributes 0 position with
// rhw, 1 diffuse, 2 specular, 3 and 4 the texture coordinates; uniform uScale).
const char* VertexShaderSource();
// 0 (with the log on standard error) when the source does not compile.
GLuint CompileShaderSource(GLenum type, const char* source);
GLenum BlendFactorOf(uint32_t d3dBlend);
GLenum DepthFuncOf(uint32_t d3dCompare);

}  // namespace plat::gl
