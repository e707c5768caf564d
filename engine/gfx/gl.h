#pragma once
// The one place the GL layer pulls in the GL and EGL entry points (through libepoxy). Only .cpp files of
// engine/gfx include this header; public headers speak of GL objects as plain 32-bit names.
//
// GL objects: only on the thread that owns the device (the main thread).

#include <epoxy/gl.h>
