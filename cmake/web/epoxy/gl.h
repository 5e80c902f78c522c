// The browser build's stand-in for libepoxy's header: WebGL 2 is OpenGL ES 3.0, whose entry
// points Emscripten links directly, so the renderer's `#include <epoxy/gl.h>` finds them here.
#pragma once
#include <GLES3/gl3.h>
