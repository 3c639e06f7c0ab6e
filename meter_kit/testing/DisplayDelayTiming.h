#pragma once

// How far behind the live needle the delayed display runs, in real time, for
// the rate tests of all three meters: the display delay is a number of history
// slots, and a slot lasts a millisecond only when the meter counts the samples
// at the rate they arrive at.

#include "ProcessorTesting.h"

#include <cmath>
#include <vector>

namespace kittest
{
// The samples of millisecond `ms` at `rate`: a whole number, which adds up to
// the rate each second.
inline int samplesInMillisecond(int ms, double rate)
{
    return static_cast<int>(std::floor((ms + 1) * rate / 1000.0) - std::floor(ms * rate / 1000.0));
}

// A tone of the given amplitude (997 Hz) that starts after 100 ms of silence, at
// `rate`, fed in blocks of one millisecond for `milliseconds` in all. After each block live() gives the
// live needle, and shown() the delayed display as the editor's tick reads it
// (under the callback lock, after updateDisplayIndex, at the block's start).
// Returns the milliseconds between the block after which the live needle first
// reached `threshold` and the one after which the display did; -1 when either
// never did. The caller has prepared the processor and set the delay.
template <typename Processor, typename Live, typename Shown>
int displayLagMs(Processor& p, double rate, int milliseconds, float amplitude, double threshold, Live&& live,
                 Shown&& shown)
{
    const double twoPi = 6.283185307179586;
    std::vector<std::vector<float>> block(2);
    int liveAt = -1, shownAt = -1;
    long sample = 0;
    for (int ms = 0; ms < milliseconds && shownAt < 0; ++ms)
    {
        const int perMs = samplesInMillisecond(ms, rate);
        for (auto& channel : block)
            channel.resize(static_cast<std::size_t>(perMs));
        for (int i = 0; i < perMs; ++i, ++sample)
        {
            const float v = ms < 100 ? 0.0f
                                     : amplitude * static_cast<float>(std::sin(twoPi * 997.0 * static_cast<double>(sample) / rate));
            block[0][static_cast<std::size_t>(i)] = block[1][static_cast<std::size_t>(i)] = v;
        }
        process(p, block, { perMs });
        if (liveAt < 0 && live() >= threshold)
            liveAt = ms;
        const juce::ScopedLock lock(p.getCallbackLock());
        p.updateDisplayIndex();
        if (shownAt < 0 && shown() >= threshold)
            shownAt = ms;
    }
    return liveAt < 0 || shownAt < 0 ? -1 : shownAt - liveAt;
}
} // namespace kittest
