#pragma once

// For the child programs that ask for editors in parent windows: windows the
// program makes on its own X connection, to stand for a host's parents that
// are gone or cannot take an editor.

#include <X11/Xlib.h>

namespace vyrhosttest
{
// The id of a window of the given class (InputOutput or InputOnly), created on
// `display` and destroyed again unless asked to keep it. The server has handled
// both requests when this returns.
inline Window windowOfItsOwn(Display* display, unsigned int windowClass, bool destroy)
{
    XSetWindowAttributes attributes {};
    const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, CopyFromParent,
                                        windowClass, CopyFromParent, 0, &attributes);
    if (destroy)
        XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}
} // namespace vyrhosttest
