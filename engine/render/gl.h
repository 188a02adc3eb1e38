#pragma once
// The one place the GLES 3.0 API is included from, so every shader and call stays within what
// WebGL 2 offers as well.

#include <GLES3/gl3.h>
