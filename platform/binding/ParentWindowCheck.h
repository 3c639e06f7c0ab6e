#pragma once

#include <cstdint>

namespace vyrplatform
{
// Whether a host's handle can be an X window id at all. The server hands every
// client a range of resource ids whose top three bits (of 32) are zero, so no
// window id is 2^29 or more; 0 is no window. A handle outside that range (a
// pointer passed by mistake, say) is refused before anything is asked of the
// server: the server would look up only its low 32 bits, and those may name an
// unrelated window.
constexpr bool isWindowId(std::uint64_t handle)
{
    return handle != 0 && handle < (std::uint64_t { 1 } << 29);
}

enum class ParentWindow
{
    usable,      // exists on the display and can hold the editor's window
    unusable,    // not a window id, no such window, or a window for input only
    unknown      // no display, or the window system cannot be asked
};

// Whether a host's window id names a window on the display of this library's
// window system that an editor can be embedded in: one that exists and is not
// for input only. Xlib's default error handler ends the whole process when a
// window is created in a parent that does not exist (a stale handle) or cannot
// hold it (a stale id that now names another client's input-only window), so
// the editor is embedded only after this answer. Asking raises no X error:
// Xlib's error handler, one for the whole process, is neither called nor
// replaced, whatever other libraries and the host do with it meanwhile.
// Message thread only.
ParentWindow checkParentWindow(std::uint64_t parentWindow);
} // namespace vyrplatform
