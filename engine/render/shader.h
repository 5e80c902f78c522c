#pragma once
// GL programs from shader bodies written once for GLSL ES 3.00 and desktop GLSL 3.30.
#include <cstdint>

namespace engine::render {

/// Compiles and links a program; bodies start after the version line, which is chosen here.
/// 0 (logged with `name` and the compiler's message) when either stage or the link fails.
uint32_t buildProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                      bool gles);

extern const char* const kMeshVertexShader;  ///< Meshes and lines.
extern const char* const kMeshFragmentShader;
extern const char* const kQuadVertexShader;  ///< UI quads, on screen and on world canvases.
extern const char* const kQuadFragmentShader;

}  // namespace engine::render
