// The browser build's GL: WebGL 2 through emscripten's OpenGL ES 3.0 headers.
// The window back end includes <epoxy/gl.h> for its entry points on the desktop;
// in the browser the functions are linked directly and need no loader.
#pragma once
// The extensions header needs the core types first.
#include <GLES3/gl3.h>

#include <GLES2/gl2ext.h>
