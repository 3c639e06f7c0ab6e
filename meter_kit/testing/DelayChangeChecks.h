#pragma once

// The display delay switched while the meters run, for the timer tests of all
// three meters: a delay that goes on shows nothing the meter read before, a
// delay that goes on in the middle of a tick lights the over LED once for one
// over, a delay shortened, lengthened or switched off around an over, or ticks
// paused while the display passes it, light the LED once where the display
// passes the over, and a new measurement mode or a new preparation while the
// delay is on leaves the delayed display as it was. Each meter runs these with
// its processor, its open editor and the needle meter that shows channel 0 (and
// the channel argument of its read-out, when it has two).

#include "EditorTesting.h"
#include "ProcessorTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

namespace kittest
{
// Blocks of 30 ms at 44100 Hz of a tone of the given amplitude, each followed by
// a display tick, for the given time; afterTick runs after each tick.
template <typename Processor, typename Editor, typename AfterTick>
void tickThrough(Processor& processor, Editor& editor, float amplitude, int milliseconds, AfterTick&& afterTick)
{
    constexpr int tickSamples = 1323;
    for (int elapsed = 0; elapsed < milliseconds; elapsed += 30)
    {
        auto block = tone(amplitude, tickSamples);
        process(processor, block, { tickSamples });
        testMilliseconds += 30;
        editor.timerCallback();
        afterTick();
    }
}

template <typename Processor, typename Editor>
void tickThrough(Processor& processor, Editor& editor, float amplitude, int milliseconds)
{
    tickThrough(processor, editor, amplitude, milliseconds, [] {});
}

// A loud burst with a 500 ms delay, the delay off, three seconds of near silence
// (the needle and the hold fall back), then the delay on again: the delayed
// display starts from what the meter reads now, never from the burst still in
// the history, on the tick before the next block as on every later one.
template <typename Processor, typename Editor, typename NeedleMeter>
void checkADelayThatGoesOnShowsNothingFromBefore(Processor& processor, Editor& editor, NeedleMeter& meter)
{
    setParameter(processor, Processor::holdParameter, 1.0f); // On
    setParameter(processor, Processor::latencyParameter, 0.5f);
    tickThrough(processor, editor, 0.9f, 600);
    ASSERT_GT(meter.getLevel(), 1.0f); // the burst reached the delayed display
    setParameter(processor, Processor::latencyParameter, 0.0f);
    tickThrough(processor, editor, 0.001f, 3000);
    const float silentLevel = meter.getLevel();
    const float silentHold = meter.getHoldLevel();
    ASSERT_LT(silentLevel, 0.5f);

    setParameter(processor, Processor::latencyParameter, 0.5f);
    int tick = 0;
    const auto showsNoMoreThanTheSilence = [&] {
        EXPECT_LE(meter.getLevel(), silentLevel + 1e-3f) << "tick " << tick;
        EXPECT_LE(meter.getHoldLevel(), silentHold + 1e-3f) << "tick " << tick;
        ++tick;
    };
    testMilliseconds += 10;
    editor.timerCallback(); // no block since the delay went on
    showsNoMoreThanTheSilence();
    tickThrough(processor, editor, 0.001f, 1200, showsNoMoreThanTheSilence);
}

// One over in the live count and a tick whose reads the host's switching the
// delay on splits: after the display index, or between reading the count and
// clearing it (the tick's own reads, in its order). The over lights the LED on
// that tick and never again.
template <typename Processor, typename Editor, typename NeedleMeter, typename... Channel>
void checkADelayThatGoesOnWithinATickLightsTheLedOnce(Processor& processor, Editor& editor, NeedleMeter& meter,
                                                      double overLimit, Channel... channel)
{
    enum class ChangeAfter { displayIndex, overCountRead };
    for (const auto changeAfter : { ChangeAfter::displayIndex, ChangeAfter::overCountRead })
    {
        SCOPED_TRACE(changeAfter == ChangeAfter::displayIndex ? "after the display index" : "after the count");
        setParameter(processor, Processor::latencyParameter, 0.0f);
        tickThrough(processor, editor, 0.05f, 300);
        processor.setOverCount(channel..., 10.0); // counted by the last block

        int lightings = 0;
        {
            const juce::ScopedLock lock(processor.getCallbackLock());
            processor.updateDisplayIndex();
            if (changeAfter == ChangeAfter::displayIndex)
                setParameter(processor, Processor::latencyParameter, 0.5f);
            const bool overCounted = processor.readOverCount(channel...) >= overLimit;
            if (changeAfter == ChangeAfter::overCountRead)
                setParameter(processor, Processor::latencyParameter, 0.5f);
            if (overCounted)
            {
                ++lightings;
                processor.setOverCount(channel..., 0.0);
            }
        }
        tickThrough(processor, editor, 0.05f, 1500, [&] {
            if (meter.ledState == 1)
                ++lightings;
        });
        EXPECT_EQ(lightings, 1);
    }
}

// A loud passage, 2.1 s of a tone at `loud` after 0.6 s at a tenth of it, with an over
// (eight samples at full scale and beyond) 900 ms into it, shown with a 500 ms
// delay and the hold On; `change` runs 100 ms after the over, between two ticks
// (a new measurement mode as the back panel or a settings reread sets it, or a
// new preparation). From then until the delayed display has passed the loud
// passage it never shows the needle or the hold below what it showed before the
// change, and the over lights the LED once, where the delayed display passes
// it (the delay after the tick that lit it without one, give or take a tick).
template <typename Processor, typename Editor, typename NeedleMeter, typename Change>
void checkTheDelayedDisplayGoesOnThrough(Processor& processor, Editor& editor, NeedleMeter& meter, float loud,
                                         Change&& change)
{
    constexpr int tickSamples = 1323; // 30 ms at 44100 Hz
    constexpr int loudFrom = 20, loudTicks = 70, overTick = loudFrom + 30, changeTick = overTick + 3;
    constexpr int delayTicks = 500 / 30; // and 20 ms
    constexpr double delayInTicks = 500.0 / 30.0;
    setParameter(processor, Processor::holdParameter, 1.0f); // On
    setParameter(processor, Processor::latencyParameter, 0.5f);

    const int ticks = loudFrom + loudTicks + 40;
    std::vector<std::vector<float>> audio(2, std::vector<float>(static_cast<std::size_t>(ticks * tickSamples)));
    for (std::size_t i = 0; i < audio[0].size(); ++i)
    {
        const int tick = static_cast<int>(i) / tickSamples;
        const float amplitude = tick >= loudFrom && tick < loudFrom + loudTicks ? loud : 0.1f * loud;
        audio[0][i] = audio[1][i] = amplitude * static_cast<float>(std::sin(0.0628 * static_cast<double>(i)));
    }
    for (std::size_t i = 0; i < 8; ++i)
        audio[0][overTick * tickSamples + 600 + i] = audio[1][overTick * tickSamples + 600 + i] = i % 2 == 0 ? 1.5f : -1.5f;

    float levelBefore = 0.0f, holdBefore = 0.0f;
    int lightings = 0, litAt = -1;
    bool litBefore = false;
    std::vector<std::vector<float>> block(2, std::vector<float>(tickSamples));
    for (int tick = 0; tick < ticks; ++tick)
    {
        for (std::size_t c = 0; c < 2; ++c)
            std::copy(audio[c].begin() + tick * tickSamples, audio[c].begin() + (tick + 1) * tickSamples, block[c].begin());
        process(processor, block, { tickSamples });
        testMilliseconds += 30;
        editor.timerCallback();

        const bool lit = meter.ledState == 1;
        if (lit && ! litBefore)
        {
            ++lightings;
            if (litAt < 0)
                litAt = tick;
        }
        litBefore = lit;

        if (tick == changeTick)
        {
            levelBefore = meter.getLevel();
            holdBefore = meter.getHoldLevel();
            change();
        }
        else if (tick > changeTick && tick < loudFrom + loudTicks + delayTicks)
        {
            EXPECT_GE(meter.getLevel(), levelBefore * 0.98f) << "tick " << tick;
            EXPECT_GE(meter.getHoldLevel(), holdBefore * 0.98f) << "tick " << tick;
        }
    }
    EXPECT_GT(levelBefore, 0.3f); // the loud passage was shown before the change
    EXPECT_EQ(lightings, 1);
    EXPECT_NEAR(litAt, overTick + delayInTicks, 1.0);
}

// The changes every meter runs through checkTheDelayedDisplayGoesOnThrough, at
// 44100 Hz: the measurement mode switched (to "Precise" or to "CPU Safe"), or
// the meter prepared again for a new block size, in either mode.
struct DelayedDisplayChange
{
    const char* name;
    bool preciseBefore;
    double processingRateAfter;
    int preparedBlockSize = 0; // prepared again for this size; 0: the mode switches
};

inline void PrintTo(const DelayedDisplayChange& c, std::ostream* os) { *os << c.name; }

inline const std::vector<DelayedDisplayChange> delayedDisplayChanges = {
    { "Precise", false, 176400.0 },
    { "CpuSafe", true, 44100.0 },
    { "Prepared", false, 44100.0, 2048 },
    { "PreparedPrecise", true, 176400.0, 300 },
};

// Sets the mode as the case says before the run (setMode(precise), the way the
// meter takes it from its settings), runs the change (a switch to the other mode
// through switchMode(precise), the way a user makes it, or the preparation) and
// checks the rate the meter runs at afterwards.
template <typename Processor, typename Editor, typename NeedleMeter, typename SetMode, typename SwitchMode>
void checkTheDelayedDisplayGoesOnThrough(Processor& processor, Editor& editor, NeedleMeter& meter, float loud,
                                         const DelayedDisplayChange& c, SetMode&& setMode, SwitchMode&& switchMode)
{
    setMode(c.preciseBefore);
    checkTheDelayedDisplayGoesOnThrough(processor, editor, meter, loud, [&] {
        if (c.preparedBlockSize > 0)
            processor.prepareToPlay(44100.0, c.preparedBlockSize);
        else
            switchMode(! c.preciseBefore);
    });
    EXPECT_EQ(processor.getProcessingRate(), c.processingRateAfter);
}

// An over, and around it the display delay shortened, lengthened or switched
// off, or the ticks paused (a host that stops the editor's timer for a while).
struct OverAroundADelayChange
{
    const char* name;
    int delayBefore, delayAfter; // ms; 0 switches the delay off
    int changeAfterOver;         // ms from the over to the change, between two ticks
    int pauseAfterOver = 0, pauseMs = 0; // no ticks from then on for that long
};

inline void PrintTo(const OverAroundADelayChange& c, std::ostream* os) { *os << c.name; }

// The cases every meter runs: 500 ms then off, 500 then 100, 100 then 500, and
// a pause of 400 ms, with the over at moments before and after the display
// reaches it; the longest delay with a pause past the history's length.
inline const std::vector<OverAroundADelayChange> overAroundADelayChangeCases = {
    { "Off100msAfter", 500, 0, 100 },
    { "Off450msAfter", 500, 0, 450 },
    { "OffAfterItWasShown", 500, 0, 600 },
    { "OffBeforeIt", 500, 0, -100 },
    { "To100_100msAfter", 500, 100, 100 },
    { "To100_20msAfter", 500, 100, 20 }, // not yet reached with 100 ms
    { "To100_300msAfter", 500, 100, 300 },
    { "To500_50msAfter", 100, 500, 50 }, // not yet reached: reached later
    { "To500_150msAfter", 100, 500, 150 }, // shown before the display moves back
    { "To500_100msBefore", 100, 500, -100 },
    { "Pause400WhileItIsPassed", 500, 500, 0, 300, 400 },
    { "Pause400BeforeItIsReached", 500, 500, 0, 20, 400 },
    { "Pause400AndTo100", 500, 100, 100, 50, 400 },
    { "Pause400AndOff", 500, 0, 100, 50, 400 },
    { "Pause1200At999", 999, 999, 0, 800, 1200 },
};

// Blocks of 30 ms at 44100 Hz of a quiet tone, each followed by a display tick
// (none during the pause), with an over (eight samples at full scale and beyond)
// 40 blocks in, and the delay changed as the case says. The LED lights on
// exactly one tick: the first on which the display has passed the over, that
// is shows the history of the over's moment or later (with the delay off, the
// live values, past everything). The history slot that takes the over is
// written within a slot after it, so a tick within a slot of the moment is not
// counted on either way: the cases keep their ticks clear of it.
template <typename Processor, typename Editor, typename NeedleMeter>
void checkAnOverLightsOnceWhereTheDisplayPassesIt(Processor& processor, Editor& editor, NeedleMeter& meter,
                                                  const OverAroundADelayChange& c)
{
    constexpr int tickSamples = 1323; // 30 ms at 44100 Hz
    constexpr int overTick = 40, overSample = 600, ticks = overTick + 90;
    const double overMs = overTick * 30.0 + overSample / 44.1;
    setParameter(processor, Processor::latencyParameter, (float) c.delayBefore / 1000.0f);
    int delay = c.delayBefore;

    std::vector<int> litTicks;
    int expectedTick = -1;
    for (int tick = 0; tick < ticks; ++tick)
    {
        auto block = tone(0.05f, tickSamples);
        if (tick == overTick)
            for (std::size_t i = 0; i < 8; ++i)
                block[0][overSample + i] = block[1][overSample + i] = i % 2 == 0 ? 1.5f : -1.5f;
        process(processor, block, { tickSamples });
        testMilliseconds += 30;

        const double now = (tick + 1) * 30.0; // the end of this block
        const bool paused = c.pauseMs > 0 && now > overMs + c.pauseAfterOver && now <= overMs + c.pauseAfterOver + c.pauseMs;
        if (! paused)
        {
            editor.timerCallback();
            if (meter.ledState == 1)
                litTicks.push_back(tick);
            // How far the display has come past the over's moment.
            const double slotMs = 1000.0 * processor.getRingStep() / processor.getProcessingRate();
            const double past = delay == 0 ? now - overMs : now - delay * slotMs - overMs;
            const bool passed = delay == 0 ? past > 1.0 : past >= slotMs + 0.25;
            ASSERT_TRUE(passed || past < 0.0) << "tick " << tick << " is within a slot of the over's moment";
            if (passed && expectedTick < 0)
                expectedTick = tick;
        }
        if (delay != c.delayAfter && now >= overMs + c.changeAfterOver)
        {
            delay = c.delayAfter;
            setParameter(processor, Processor::latencyParameter, (float) delay / 1000.0f);
        }
    }
    ASSERT_GE(expectedTick, overTick);
    EXPECT_EQ(litTicks, std::vector<int> { expectedTick });
}

// A host block longer than the history (two seconds at once, with an over in
// its second half), with a 500 ms delay: the display has passed the over by the
// tick after it, which lights the LED, once, although the write position has
// gone round the ring twice and stands only a few slots past where it stood.
template <typename Processor, typename Editor, typename NeedleMeter>
void checkAnOverInABlockLongerThanTheHistoryLightsOnce(Processor& processor, Editor& editor, NeedleMeter& meter)
{
    setParameter(processor, Processor::latencyParameter, 0.5f);
    int lit = 0;
    const auto count = [&] { lit += meter.ledState == 1 ? 1 : 0; };
    tickThrough(processor, editor, 0.05f, 600, count);
    auto block = tone(0.05f, 88440); // 2010 slots of 44 samples
    for (std::size_t i = 0; i < 8; ++i)
        block[0][52920 + i] = block[1][52920 + i] = i % 2 == 0 ? 1.5f : -1.5f; // 1.2 s in
    process(processor, block, { 88440 });
    testMilliseconds += 2005;
    editor.timerCallback();
    EXPECT_EQ(meter.ledState, 1);
    count();
    tickThrough(processor, editor, 0.05f, 1200, count);
    EXPECT_EQ(lit, 1);
}
} // namespace kittest

namespace kittest
{
// A run as a host may drive it: a host rate, block sizes that change (cycled),
// the display delay set at moments of the audio, the editor's ticks paused for a
// while, the meter released and prepared again, and overs on one channel.
struct HostRun
{
    const char* name;
    double rate;
    std::vector<int> blocks;                   // frames, cycled
    std::vector<std::pair<int, int>> delays;   // from that ms of audio on, that delay in ms
    std::vector<int> overs;                    // ms of audio
    int pauseFrom = 0, pauseMs = 0;            // no ticks from then on for that long
    int lengthMs = 4000;
    bool prepareOnNewSize = false;             // prepareToPlay whenever the block size changes
    int releaseAt = -1;                        // releaseResources and prepareToPlay there
};

inline void PrintTo(const HostRun& r, std::ostream* os) { *os << r.name; }

// Runs the audio through the processor as the case says (a quiet tone, the overs
// eight samples of one sign beyond full scale, so that the points interpolated
// between them are over too, on `overChannel`, 0 or 1, or both when -1),
// with a tick every 30 ms of audio after the block that reaches it. Each over
// lights the LED on one tick: the first after the display, delayed or live, has
// passed its moment at the end of some block, within two history slots; never on
// any other tick. otherMeter, when given, never lights.
template <typename Processor, typename Editor, typename NeedleMeter>
void checkOversLightOnceAsTheHostRuns(Processor& processor, Editor& editor, NeedleMeter& meter, const HostRun& r,
                                      int overChannel = -1, NeedleMeter* otherMeter = nullptr)
{
    const int firstSize = r.blocks.front() > 0 ? r.blocks.front() : 1024;
    configure(processor, 2, 2, r.rate, firstSize);
    const double perMs = r.rate / 1000.0;
    const auto samples = static_cast<std::size_t>(std::ceil(r.lengthMs * perMs));
    auto audio = tone(0.05f, static_cast<int>(samples));
    for (int over : r.overs)
        for (std::size_t i = 0; i < 8; ++i)
            for (int c = 0; c < 2; ++c)
                if (overChannel < 0 || overChannel == c)
                    audio[(std::size_t) c][static_cast<std::size_t>(over * perMs) + i] = 3.0f;

    const auto delayAt = [&](double ms) {
        int d = 0;
        for (const auto& [from, delay] : r.delays)
            if (ms >= from)
                d = delay;
        return d;
    };
    const bool exactSlots = r.rate >= 22050.0 && r.rate <= 192000.0;
    const auto slotMs = [&] {
        return exactSlots ? 1000.0 * processor.getRingStep() / processor.getProcessingRate() : 1.0;
    };

    constexpr double slack = 2.0; // history slots
    // Per over: the first tick after the display has come within slack slots of
    // it, and the first after it has passed it by slack slots.
    std::vector<int> earliest(r.overs.size(), -1), latest(r.overs.size(), -1);
    std::vector<int> litTicks;
    double furthestShown = -1.0e9;
    int ticks = 0, delay = delayAt(0.0), lastSize = firstSize;
    double nextTick = 30.0;
    bool released = false;
    setParameter(processor, Processor::latencyParameter, (float) delay / 1000.0f);

    std::vector<float*> pointers(2);
    juce::MidiBuffer midi;
    std::size_t start = 0, which = 0;
    while (start < samples)
    {
        const double startMs = static_cast<double>(start) / perMs;
        if (! released && r.releaseAt >= 0 && startMs >= r.releaseAt)
        {
            released = true;
            processor.releaseResources();
            processor.prepareToPlay(r.rate, lastSize);
        }
        const int wanted = r.blocks[which++ % r.blocks.size()];
        const auto n = std::min(static_cast<std::size_t>(wanted), samples - start);
        if (r.prepareOnNewSize && n > 0 && static_cast<int>(n) != lastSize)
            processor.prepareToPlay(r.rate, static_cast<int>(n));
        if (n > 0)
            lastSize = static_cast<int>(n);
        for (std::size_t c = 0; c < 2; ++c)
            pointers[c] = audio[c].data() + start;
        juce::AudioBuffer<float> buffer(pointers.data(), 2, static_cast<int>(n));
        {
            const juce::ScopedLock lock(processor.getCallbackLock());
            processor.processBlock(buffer, midi);
        }
        start += n;
        const double endMs = static_cast<double>(start) / perMs;
        // Where the display stands at the block's end, as far as it has come.
        const double shown = delay == 0 ? endMs : endMs - delay * slotMs();
        furthestShown = std::max(furthestShown, shown);

        const int newDelay = delayAt(endMs);
        if (newDelay != delay)
        {
            delay = newDelay;
            setParameter(processor, Processor::latencyParameter, (float) delay / 1000.0f);
            // The next tick shows the new delay.
            furthestShown = std::max(furthestShown, endMs - delay * slotMs());
        }
        if (endMs < nextTick)
            continue;
        nextTick = endMs + 30.0;
        const bool paused = r.pauseMs > 0 && endMs > r.pauseFrom && endMs <= r.pauseFrom + r.pauseMs;
        if (paused)
            continue;
        testMilliseconds += 30;
        editor.timerCallback();
        const int tick = ticks++;
        for (std::size_t i = 0; i < r.overs.size(); ++i)
        {
            if (earliest[i] < 0 && furthestShown >= r.overs[i] - slack * slotMs())
                earliest[i] = tick;
            if (latest[i] < 0 && furthestShown >= r.overs[i] + slack * slotMs())
                latest[i] = tick;
        }
        if (meter.ledState == 1)
            litTicks.push_back(tick);
        if (otherMeter != nullptr)
        {
            EXPECT_NE(otherMeter->ledState, 1) << "tick " << tick << " at " << endMs << " ms";
        }
    }
    ASSERT_EQ(litTicks.size(), r.overs.size()) << "lit on " << ::testing::PrintToString(litTicks);
    for (std::size_t i = 0; i < r.overs.size(); ++i)
    {
        ASSERT_GE(latest[i], 0) << "the display never passed the over at " << r.overs[i] << " ms";
        EXPECT_GE(litTicks[i], earliest[i]) << "over at " << r.overs[i] << " ms";
        EXPECT_LE(litTicks[i], latest[i]) << "over at " << r.overs[i] << " ms";
    }
}

// Overs apart by more than a tick and two slots, wherever the display stands, so
// that each lights on a tick of its own.
inline const std::vector<HostRun> hostRunCases = {
    { "Pause500At999", 44100.0, { 512 }, { { 0, 999 } }, { 1200, 1800 }, 2100, 500 },
    { "Pause2000At999", 44100.0, { 512 }, { { 0, 999 } }, { 1200, 3500 }, 1900, 2000, 5000 },
    { "Pause5000At999", 48000.0, { 480 }, { { 0, 999 } }, { 1200, 6000 }, 1300, 5000, 8000 },
    { "Pause2000At500", 44100.0, { 512 }, { { 0, 500 } }, { 1200, 4000 }, 1300, 2000, 5000 },
    { "Pause2000Live", 44100.0, { 512 }, { { 0, 0 } }, { 1200 }, 1100, 2000, 5000 },
    { "Ticks999To0To999", 44100.0, { 441 }, { { 0, 999 }, { 1500, 0 }, { 1600, 999 } }, { 1200, 2000 } },
    { "Paused999To0To999", 44100.0, { 441 }, { { 0, 999 }, { 1500, 0 }, { 1600, 999 } }, { 1200, 2000 }, 1400, 400 },
    { "Paused999To0To999Long", 44100.0, { 441 }, { { 0, 999 }, { 1500, 0 }, { 1600, 999 } }, { 1200, 3600 }, 1400, 2000, 5000 },
    { "To1", 44100.0, { 441 }, { { 0, 999 }, { 1500, 1 } }, { 1200, 2000 } },
    { "Blocks1", 44100.0, { 1 }, { { 0, 300 } }, { 700, 1100 }, 0, 0, 1600 },
    { "Blocks1025", 44100.0, { 1025 }, { { 0, 700 } }, { 1200, 1400 } },
    { "Blocks4097", 44100.0, { 4097 }, { { 0, 700 } }, { 1200, 1600 } },
    { "Blocks1023And1", 44100.0, { 1023, 1 }, { { 0, 700 } }, { 1200, 1400 } },
    { "Blocks1023And1And0Prepared", 44100.0, { 1023, 1, 0 }, { { 0, 700 } }, { 1200, 1400 }, 0, 0, 4000, true },
    { "Block48000At48k", 48000.0, { 48000, 480 }, { { 0, 500 } }, { 1200, 2000 } },
    { "Block96000At48k", 48000.0, { 96000, 480 }, { { 0, 999 } }, { 1200, 4200 }, 0, 0, 6500 },
    { "Block96000At96k", 96000.0, { 96000, 960 }, { { 0, 999 } }, { 600, 1800 }, 0, 0, 4000 },
    { "Released", 44100.0, { 512 }, { { 0, 500 } }, { 800, 2200 }, 0, 0, 4000, false, 1800 },
    { "Rate8000", 8000.0, { 80 }, { { 0, 999 } }, { 1200, 3000 }, 1250, 1500, 5000 },
    { "Rate8999", 8999.0, { 90, 17 }, { { 0, 999 } }, { 1200, 1400 }, 2300, 300 },
    { "Rate11025", 11025.0, { 110 }, { { 0, 999 }, { 2500, 100 } }, { 1200, 2300 } },
    { "Rate22049", 22049.0, { 220 }, { { 0, 999 } }, { 1200, 1400 } },
    { "Rate22050", 22050.0, { 220 }, { { 0, 999 } }, { 1200, 1400 } },
    { "Rate192000", 192000.0, { 1920 }, { { 0, 999 } }, { 1200, 1400 } },
    { "Rate192001", 192001.0, { 1920 }, { { 0, 999 }, { 2500, 300 } }, { 1200, 2300 } },
    { "Rate384000", 384000.0, { 4096 }, { { 0, 999 } }, { 1200, 3700 }, 1500, 2000, 5000 },
    { "Rate768000", 768000.0, { 8192, 1 }, { { 0, 999 } }, { 1200, 1400 }, 2300, 400 },
};
} // namespace kittest
