// A child program for the tests: loads a plug-in library, creates an instance
// and asks for its editor in parent windows that cannot take it (one that never
// existed, one that existed and is gone, one for input only), then with handles
// that are no X window id although their low 32 bits may name one (a pointer,
// a real window's id with bit 32 or the top three of 32 bits set), then in a
// real window, and prints the result codes. No X error handler of the host is
// installed before the first six calls, so an editor embedded in such a window
// would end the program as Xlib's default handler does.
#include "HostWindow.h"
#include "PluginLibrary.h"
#include "WindowOfItsOwn.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <iostream>

using vyrhosttest::windowOfItsOwn;

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // The plug-in's window system runs on its own thread in this process.
    XInitThreads();
    std::string error;
    auto library = vyrhost::PluginLibrary::load(argv[1], error);
    if (library == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }
    auto instance = vyrhost::PluginInstance::create(*library, 0, 44100.0, {});
    Display* display = XOpenDisplay(nullptr);
    if (instance == nullptr || display == nullptr)
        return 1;

    int width = 0, height = 0;
    std::cout << instance->openEditor(0x0ffffff0, width, height) << " " << std::flush;
    std::cout << instance->openEditor(windowOfItsOwn(display, InputOutput, true), width, height) << " "
              << std::flush;
    std::cout << instance->openEditor(windowOfItsOwn(display, InputOnly, false), width, height) << std::endl;

    // The server would look only at the low 32 bits: for the last two, a
    // window that exists and could hold the editor.
    const std::uint64_t real = windowOfItsOwn(display, InputOutput, false);
    std::cout << instance->openEditor(0x55d40ffffff0, width, height) << " " << std::flush;
    std::cout << instance->openEditor((std::uint64_t { 1 } << 32) | real, width, height) << " " << std::flush;
    std::cout << instance->openEditor(0xe0000000 | real, width, height) << std::endl;
    XCloseDisplay(display);

    vyrhost::HostWindow window;
    if (! window.create("stale parent", 100, 100, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << instance->openEditor(window.getNativeHandle(), width, height) << " " << (width > 0 && height > 0)
              << std::endl;
    std::cout << instance->closeEditor() << std::endl;
    instance.reset();
    std::cout << library->shutdown() << " " << library->canUnloadNow() << "\n";
    return 0;
}
