#pragma once

namespace vyrplatform
{
// What a processor learns of the host's blocks beyond its processBlock calls.
// The binding processes a host block larger than the size it prepared for in
// several consecutive processBlock calls; a processor that implements this
// hears, before the first of them, how many frames the host's block holds, so
// that it can treat the calls as the one block the host sent (a display that
// glides through each block needs the host's timing, not the binding's). The
// binding calls it on the audio thread with the processor's callback lock held,
// right before the first call of a block that is processed (not bypassed) and
// has frames. A processBlock call that no announcement precedes, as from JUCE's
// own callers or a test, is a host block of its own.
class HostBlockListener
{
public:
    virtual ~HostBlockListener() = default;

    // The next processBlock calls, numFrames frames in all, are one host block.
    virtual void hostBlockBegins(int numFrames) noexcept = 0;
};
} // namespace vyrplatform
