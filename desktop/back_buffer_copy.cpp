// The back buffer copied to the window through GLX, which, unlike a swap,
// leaves it as it was. Apart from the kept frames, whose only use it is,
// since GLX's headers and Allegro's OpenGL ones do not go together.
#include <GL/glx.h>

#include <cstring>
#include <initializer_list>

#include "desktop/desktop.h"

using CopySubBuffer = void (*)(Display *, GLXDrawable, int, int, int, int);
static CopySubBuffer copy_sub_buffer;

bool software_renderer() {
    const char *renderer = (const char *)glGetString(GL_RENDERER);
    if (!renderer) return false;
    for (const char *name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(renderer, name)) return true;
    return false;
}

bool can_copy_back_buffer() {
    Display *x = glXGetCurrentDisplay();
    if (!x) return false;
    const char *extensions = glXQueryExtensionsString(x, DefaultScreen(x));
    if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return false;
    copy_sub_buffer = (CopySubBuffer)glXGetProcAddress((const GLubyte *)"glXCopySubBufferMESA");
    return copy_sub_buffer != nullptr;
}

// The whole of it, every frame: a window uncovered gets its picture back
// with the next pass.
void copy_back_buffer(int width, int height) {
    copy_sub_buffer(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, 0, width, height);
}
