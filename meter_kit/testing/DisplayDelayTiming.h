#pragma once

// How far behind the live needle the delayed display runs, in real time, for
// the rate tests of all three meters: the display delay is a number of history
// slots, and a slot lasts a millisecond only when the meter counts the samples
// at the rate they arrive at, and at rates where a millisecond is not a whole
// number of processed steps, only when the slots carry the fraction of a step
// from one to the next.

#include "ProcessorTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Host rates at which the display delay is to keep its time to 0.5 %: from the
// lowest the binding takes to the highest, among them rates whose millisecond
// is no whole number of samples (8999 Hz: 8.999) and those just outside
// 22050..192000 Hz.
inline const std::vector<double> displayDelayRates = { 8000, 8999, 11025, 22049, 192001, 384000, 768000 };

// A tone of the given amplitude (997 Hz) that starts after 100 ms of silence, at
// `rate`, fed in blocks of a tenth of a millisecond (at least a sample each) for
// `milliseconds` in all. After each block live() gives the live needle, and
// shown() the delayed display as the editor's tick reads it (under the callback
// lock, after updateDisplayIndex, at the block's start). Returns the time in
// milliseconds between the end of the block after which the live needle first
// reached `threshold` and the end of the one after which the display did; -1
// when either never did. The display shows whole history slots, so the lag is
// the delay and up to one slot more, give or take a block. The caller has
// prepared the processor and set the delay.
template <typename Processor, typename Live, typename Shown>
double displayLagMs(Processor& p, double rate, int milliseconds, float amplitude, double threshold, Live&& live,
                    Shown&& shown)
{
    const double twoPi = 6.283185307179586;
    const double blockSamples = rate / 10000.0;
    std::vector<std::vector<float>> block(2);
    double liveAt = -1.0, shownAt = -1.0;
    long sample = 0;
    for (long k = 0; sample < static_cast<long>(milliseconds * rate / 1000.0) && shownAt < 0.0; ++k)
    {
        const long end = std::max(sample + 1, static_cast<long>(std::floor((k + 1) * blockSamples)));
        const int n = static_cast<int>(end - sample);
        for (auto& channel : block)
            channel.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i, ++sample)
        {
            const float v = sample < static_cast<long>(rate / 10.0)
                                ? 0.0f
                                : amplitude * static_cast<float>(std::sin(twoPi * 997.0 * static_cast<double>(sample) / rate));
            block[0][static_cast<std::size_t>(i)] = block[1][static_cast<std::size_t>(i)] = v;
        }
        process(p, block, { n });
        const double nowMs = 1000.0 * static_cast<double>(sample) / rate;
        if (liveAt < 0.0 && live() >= threshold)
            liveAt = nowMs;
        const juce::ScopedLock lock(p.getCallbackLock());
        p.updateDisplayIndex();
        if (shownAt < 0.0 && shown() >= threshold)
            shownAt = nowMs;
    }
    return liveAt < 0.0 || shownAt < 0.0 ? -1.0 : shownAt - liveAt;
}

// Each rate of displayDelayRates in either measurement mode, as the meter's
// rate case { rate, precise }.
template <typename Case>
std::vector<Case> displayDelayCases()
{
    std::vector<Case> cases;
    for (double rate : displayDelayRates)
        for (bool precise : { false, true })
            cases.push_back({ rate, precise });
    return cases;
}

// The display delay lasts what is set: for 250 and 999 ms, a new processor made
// ready by prepare(p, delayMs) (its mode, its rate, the delay) shows a tone of
// `amplitude` after silence on its delayed display (shown(p)) the delay after
// its live needle (live(p)) reached `threshold`, within 0.5 %, `tailMs` after
// the delay at the latest.
template <typename Processor, typename Prepare, typename Live, typename Shown>
void checkTheDisplayDelayKeepsItsTime(double rate, int tailMs, float amplitude, double threshold, Prepare&& prepare,
                                      Live&& live, Shown&& shown)
{
    for (int delayMs : { 250, 999 })
    {
        SCOPED_TRACE(::testing::Message() << delayMs << " ms");
        Processor p;
        prepare(p, delayMs);
        const double lag = displayLagMs(
            p, rate, delayMs + tailMs, amplitude, threshold, [&p, &live] { return live(p); },
            [&p, &shown] { return shown(p); });
        EXPECT_NEAR(lag, delayMs, 0.005 * delayMs);
    }
}
} // namespace kittest
