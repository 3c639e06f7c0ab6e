// The check runs on the display connection of JUCE's own window system, the
// one on which the editor's window will be created: its answer concerns the
// same server (whatever display name JUCE settled on), no second connection is
// opened per editor, and since the message thread is the only thread that uses
// the connection, no other request comes between the check and the creation.
//
// It is asked through XCB, on which Xlib runs: XCB hands the error of a request
// that expects a reply back to the caller with the reply, where Xlib would pass
// it to the process's one error handler. Catching it there would mean swapping
// that handler for the time of the check, which no library can do safely: the
// host and every other library loaded beside this one (each with its own JUCE
// and message thread) may swap it at the same moment, and restores that
// interleave leave a stranger's handler installed, or one that calls itself.
//
// JUCE loads Xlib itself at run time and the library links no X11 of its own;
// the two XCB libraries are looked up the same way, by their run-time names.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "ParentWindowCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>

namespace vyrplatform
{
namespace
{
// The three calls the check needs. XGetXCBConnection gives the XCB connection
// under an Xlib display (libX11-xcb); the other two are XCB's own (libxcb).
struct XcbCalls
{
    using ConnectionOfDisplay = xcb_connection_t* (*)(::Display*);

    ConnectionOfDisplay connectionOf = nullptr;
    decltype(&xcb_get_window_attributes) getWindowAttributes = nullptr;
    decltype(&xcb_get_window_attributes_reply) getWindowAttributesReply = nullptr;

    bool available() const
    {
        return connectionOf != nullptr && getWindowAttributes != nullptr && getWindowAttributesReply != nullptr;
    }
};

// Loaded once, on the message thread, and kept while the library is mapped.
const XcbCalls& xcbCalls()
{
    static juce::DynamicLibrary xlibXcb, xcb;
    static const XcbCalls calls = [] {
        XcbCalls found;
        if (xlibXcb.open("libX11-xcb.so.1") && xcb.open("libxcb.so.1"))
        {
            found.connectionOf = reinterpret_cast<XcbCalls::ConnectionOfDisplay>(
                xlibXcb.getFunction("XGetXCBConnection"));
            found.getWindowAttributes = reinterpret_cast<decltype(found.getWindowAttributes)>(
                xcb.getFunction("xcb_get_window_attributes"));
            found.getWindowAttributesReply = reinterpret_cast<decltype(found.getWindowAttributesReply)>(
                xcb.getFunction("xcb_get_window_attributes_reply"));
        }
        return found;
    }();
    return calls;
}
} // namespace

ParentWindow checkParentWindow(std::uint64_t parentWindow)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! isWindowId(parentWindow))
        return ParentWindow::unusable;

    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    const auto& calls = xcbCalls();
    if (display == nullptr || ! calls.available())
        return ParentWindow::unknown;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    xcb_connection_t* connection = calls.connectionOf(display);
    if (connection == nullptr)
        return ParentWindow::unknown;

    // Xlib sends what it still holds before XCB sends this request; the reply,
    // or the error that takes its place, comes back here and nowhere else.
    const auto cookie = calls.getWindowAttributes(connection, static_cast<xcb_window_t>(parentWindow));
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply = calls.getWindowAttributesReply(connection, cookie, &error);

    // Neither a reply nor an error: the connection has broken down.
    const bool answered = reply != nullptr || error != nullptr;
    // A window for input only cannot hold the editor's window either.
    const bool usable = reply != nullptr && error == nullptr && reply->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
    std::free(reply);
    std::free(error);
    if (! answered)
        return ParentWindow::unknown;
    return usable ? ParentWindow::usable : ParentWindow::unusable;
}
} // namespace vyrplatform
