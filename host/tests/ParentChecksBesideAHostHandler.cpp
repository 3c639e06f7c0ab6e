// A child program for the tests: a host with an Xlib error handler of its own
// loads the plug-in libraries it is given (each with its own JUCE and message
// thread) and, on one host thread per library, asks each in a loop for editors
// in parent windows that cannot take them, so that the libraries check parent
// windows at the same moments (and their window systems, which the first
// request brings up, come up at the same moment too). Meanwhile the host makes
// X errors of its own on its own connection. Xlib's error handler is one for
// the whole process: a check that swapped it in and out could leave another
// library's handler installed (the host's own errors would then go astray, or
// loop in a handler that calls itself) or let its own errors reach the host's
// handler.
//
// Prints one line: the number of answers that were not VYR_ERROR_INVALID, of
// the host's errors that did not reach its handler, of errors from other
// connections that reached it, and 1 when the host's handler is the one
// installed at the end. An alarm ends the program if it hangs in a handler.
#include "PluginLibrary.h"
#include "WindowOfItsOwn.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdint>
#include <iostream>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

using vyrhosttest::windowOfItsOwn;

namespace
{
constexpr int rounds = 150;

::Display* hostDisplay = nullptr;
std::atomic<int> hostErrors { 0 };
std::atomic<int> foreignErrors { 0 };

int hostHandler(Display* display, XErrorEvent*)
{
    if (display == hostDisplay)
        ++hostErrors;
    else
        ++foreignErrors;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    alarm(30);
    XInitThreads();
    hostDisplay = XOpenDisplay(nullptr);
    if (hostDisplay == nullptr)
        return 1;
    XSetErrorHandler(hostHandler);

    std::vector<std::unique_ptr<vyrhost::PluginLibrary>> libraries;
    std::vector<std::unique_ptr<vyrhost::PluginInstance>> instances;
    for (int i = 1; i < argc; ++i)
    {
        std::string error;
        libraries.push_back(vyrhost::PluginLibrary::load(argv[i], error));
        if (libraries.back() == nullptr)
        {
            std::cerr << error << "\n";
            return 1;
        }
        instances.push_back(vyrhost::PluginInstance::create(*libraries.back(), 0, 44100.0, {}));
        if (instances.back() == nullptr)
            return 1;
    }

    // A window that is gone, one that never was, one for input only.
    const Window gone = windowOfItsOwn(hostDisplay, InputOutput, true);
    const std::uint64_t parents[] = { gone, 0x0ffffff0, windowOfItsOwn(hostDisplay, InputOnly, false) };

    std::atomic<int> wrongAnswers { 0 };
    std::atomic<int> running { static_cast<int>(instances.size()) };
    std::vector<std::thread> hosts;
    for (auto& instance : instances)
        hosts.emplace_back([&, plugin = instance.get(), home = windowOfItsOwn(hostDisplay, InputOutput, false)] {
            for (int round = 0; round < rounds; ++round)
            {
                int width = 0, height = 0;
                for (const auto parent : parents)
                    if (plugin->openEditor(parent, width, height) != VYR_ERROR_INVALID)
                        ++wrongAnswers;
                // Now and then an editor in a window that takes it, so that
                // the libraries' window systems draw and close windows too.
                if (round % 25 == 0)
                    if (plugin->openEditor(home, width, height) != VYR_OK || plugin->closeEditor() != VYR_OK)
                        ++wrongAnswers;
            }
            --running;
        });

    // The host's own errors, while the checks run: each must reach its handler.
    int made = 0;
    do
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(hostDisplay, gone, &attributes);
        ++made;
    } while (running.load() > 0 || made < 100);

    for (auto& host : hosts)
        host.join();
    const bool handlerKept = XSetErrorHandler(nullptr) == hostHandler;
    std::cout << wrongAnswers.load() << " " << made - hostErrors.load() << " " << foreignErrors.load() << " "
              << handlerKept << std::endl;

    instances.clear();
    libraries.clear();
    XCloseDisplay(hostDisplay);
    return 0;
}
