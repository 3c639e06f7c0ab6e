#pragma once

// How the three meters' processors take the host's blocks for the display, for
// their processor tests: an empty block is no block for the display, and the
// calls the binding meters a larger host block in (announced through
// hostBlockBegins) are one block. Each check works on the meter's first (or only)
// needle through a small traits struct Meter of the meter's own test support:
//   needle(p), displayLevel(p, x)

#include "ProcessorTesting.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kittest::host_blocks
{
// The processor's millisecond clock, moved by the checks.
inline std::atomic<juce::uint32> clockMs { 10000 };
inline juce::uint32 clock() { return clockMs.load(); }

// A stereo 1 kHz sine of the given amplitude (silence for 0).
inline std::vector<std::vector<float>> sine(float amplitude, int frames, double rate)
{
    std::vector<std::vector<float>> channels(2, std::vector<float>((size_t) frames));
    for (int i = 0; i < frames; ++i)
        channels[0][(size_t) i] = channels[1][(size_t) i]
            = amplitude * static_cast<float>(std::sin(2.0 * 3.141592653589793 * 1000.0 * i / rate));
    return channels;
}

// Half a second loud, then a tenth of a second of silence: the needle falls.
template <typename Processor>
void playALoudToneThenSilence(Processor& p, double rate, int blockSize)
{
    auto loud = sine(0.8f, (int) (rate / 2), rate);
    process(p, loud, { blockSize });
    auto silence = sine(0.0f, (int) (rate / 10), rate);
    process(p, silence, { blockSize });
}

template <typename Processor>
void processEmptyBlock(Processor& p)
{
    float left = 0.0f, right = 0.0f;
    float* channels[] = { &left, &right };
    juce::AudioBuffer<float> none(channels, 2, 0);
    juce::MidiBuffer midi;
    const juce::ScopedLock lock(p.getCallbackLock());
    p.processBlock(none, midi);
}

// The fraction of the block's time passed is 0 until a block with frames has
// come. A block of no frames is no block for the display: it meters nothing and
// leaves the stamp, the duration and the start values, so the fraction grows on
// from the last block with frames and a falling needle glides on as without it.
template <typename Meter, typename Processor>
void checkAnEmptyBlockIsNoBlockForTheDisplay(Processor& p)
{
    clockMs = 10000;
    p.setMillisecondClock(&clock);
    EXPECT_EQ(p.getDisplayFraction(12.0), 0.0f); // no block yet
    configure(p, 2, 2, 44100.0, 441);
    processEmptyBlock(p);
    EXPECT_EQ(p.getDisplayFraction(10.5), 0.0f);
    EXPECT_EQ(p.getBlockDuration(), 0.0);

    playALoudToneThenSilence(p, 44100.0, 441);
    EXPECT_DOUBLE_EQ(p.getLastBlockTime(), 10.0);
    EXPECT_NEAR(p.getBlockDuration(), 0.01, 1e-8);
    EXPECT_NEAR(p.getDisplayFraction(10.005), 0.5f, 1e-4f);
    EXPECT_EQ(p.getDisplayFraction(9.0), 0.0f);

    const double duration = p.getBlockDuration();
    const double needle = Meter::needle(p);
    const float start = Meter::displayLevel(p, 0.0f);
    ASSERT_GT(start, (float) needle); // falling

    clockMs = 10020;
    processEmptyBlock(p);
    EXPECT_DOUBLE_EQ(p.getLastBlockTime(), 10.0);
    EXPECT_EQ(p.getBlockDuration(), duration);
    EXPECT_EQ(Meter::needle(p), needle);
    EXPECT_EQ(Meter::displayLevel(p, 0.0f), start);
    EXPECT_NEAR(p.getDisplayFraction(10.03), 3.0f, 1e-3f);
}

// The binding meters a host block larger than it prepared for in several
// calls, and announces the block first. The calls are one block for the
// display: stamped once, at the first call, for the duration of the whole
// block, with the start values from before it, however the clock moves between
// the calls. A block without an announcement is one of its own again.
template <typename Meter, typename Processor>
void checkAnnouncedCallsAreOneHostBlock(Processor& p)
{
    constexpr double rate = 48000.0;
    clockMs = 10000;
    p.setMillisecondClock(&clock);
    configure(p, 2, 2, rate, 1024);
    playALoudToneThenSilence(p, rate, 480);

    const float startOfHostBlock = static_cast<float>(Meter::needle(p));
    clockMs = 20000;
    p.hostBlockBegins(2049);
    auto silence = sine(0.0f, 2049, rate);
    std::vector<double> stamps, durations;
    process(p, silence, { 1024, 1024, 1 }, [&](int) {
        stamps.push_back(p.getLastBlockTime());
        durations.push_back(p.getBlockDuration());
        clockMs += 7;
    });
    ASSERT_EQ(stamps.size(), 3u);
    for (std::size_t call = 0; call < 3; ++call)
    {
        EXPECT_DOUBLE_EQ(stamps[call], 20.0) << "after call " << call;
        EXPECT_NEAR(durations[call], 2049 / rate, 1e-8) << "after call " << call;
    }
    const float live = static_cast<float>(Meter::needle(p));
    ASSERT_LT(live, startOfHostBlock); // falling
    EXPECT_EQ(Meter::displayLevel(p, 0.0f), startOfHostBlock);
    EXPECT_NEAR(p.getDisplayFraction(20.0 + 2049 / rate), 1.0f, 1e-4f);

    // The next call, without an announcement, is a host block of its own.
    clockMs = 20050;
    auto more = sine(0.0f, 100, rate);
    process(p, more, { 100 });
    EXPECT_DOUBLE_EQ(p.getLastBlockTime(), 20.05);
    EXPECT_NEAR(p.getBlockDuration(), 100 / rate, 1e-8);
    EXPECT_EQ(Meter::displayLevel(p, 0.0f), live);
}
} // namespace kittest::host_blocks
