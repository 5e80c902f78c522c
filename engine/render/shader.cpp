#include "engine/render/shader.h"

#include <epoxy/gl.h>

#include <string>

#include "engine_interface/log.h"

namespace engine::render {

namespace {

GLuint compile(const char* name, GLenum stage, const char* body, bool gles) {
    // Vertex stages keep ES's default highp; fragment stages must name a float precision.
    const char* header = !gles ? "#version 330 core\n"
                         : stage == GL_FRAGMENT_SHADER
                             ? "#version 300 es\nprecision mediump float;\n"
                             : "#version 300 es\n";
    const char* sources[] = {header, body};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        log::error("RENDER", "{} shader of '{}' does not compile: {}",
                   (stage == GL_VERTEX_SHADER ? "vertex" : "fragment"), name, message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

uint32_t buildProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                      bool gles) {
    GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexBody, gles);
    GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentBody, gles);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char message[1024] = {};
            glGetProgramInfoLog(program, sizeof message, nullptr, message);
            log::error("RENDER", "program '{}' does not link: {}", name, message);
            glDeleteProgram(program);
            program = 0;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// Per instance: the matrices, the colour and the picture's placement. Lines set them as
// constant attributes.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModelViewProjection;
layout(location = 7) in mat3 iNormalToWorld;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvScaleOffset;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vNormal = iNormalToWorld * aNormal;
    vec2 uv = aUv * iUvScaleOffset.xy + iUvScaleOffset.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);  // pictures are stored top row first
    vColor = iColor;
    gl_Position = iModelViewProjection * vec4(aPosition, 1.0);
}
)";

// Built twice: with TEXTURED defined for surfaces with a picture, without for plain colours,
// which then read no texture at all.
const char* const kMeshFragmentShader = R"(
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 color = texture(uTexture, vUv) * vColor;
#else
    vec4 color = vColor;
#endif
    if (uLit) {
        float facing = max(dot(normalize(vNormal), uToLight), 0.0);
        color.rgb *= uAmbient + uLightColor * facing;
    }
    fragColor = color;
}
)";

const char* const kQuadVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aCoverage;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vCoverage;
void main() {
    vUv = aUv;
    vColor = aColor;
    vCoverage = aCoverage;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

// Built twice: with PLAIN defined for runs of plain quads, which then read no texture (most of
// the UI's area, and a software GPU's dearest work), and without for runs with pictures or glyphs.
const char* const kQuadFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in float vCoverage;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef PLAIN
    fragColor = vColor;
#else
    vec4 texel = vec4(1.0);
    if (vCoverage < 1.5) texel = texture(uTexture, vUv);
    // Glyph atlases keep coverage in red; the colour comes from the quad.
    if (vCoverage > 0.5 && vCoverage < 1.5) texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = texel * vColor;
#endif
}
)";

}  // namespace engine::render
