// What the editors show between the host's blocks, whatever sizes the host
// sends through the binding's C interface: larger blocks that the binding
// meters in pieces, a period split into a long and a one-frame block, random
// sizes, and empty calls. The editor of each meter is ticked on a clock the
// test moves along with the audio, as a host delivers it in real time.
//
// A shown needle or hold may only lie between the meter's true readings over
// the audio delivered last: from the display delay before the start of the last
// host block to the delay before its newest frame. Blocks of 1024 frames keep
// close to that (a tick may come a little after the block's time has run out,
// and the delayed display glides between millisecond slots); every other
// pattern must keep as close, give or take half a decibel.
#include "MessageThread.h"
#include "MetersInProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using vyrinprocess::Instance;
using vyrinprocess::MeterUnderTest;
using vyrplatform::MessageThread;

namespace
{
constexpr double rate = 48000.0;
constexpr int steadyFrames = 48000;     // a second of the steady tone
constexpr int fallingFrames = 3 * 48000; // then three seconds falling
constexpr int totalFrames = steadyFrames + fallingFrames;
constexpr juce::uint32 startMs = 500000;

std::atomic<juce::uint32> nowMs { startMs };
juce::uint32 testClock() { return nowMs.load(); }

// The milliseconds counter when the frame at this position plays.
juce::uint32 clockAt(long long frame) { return startMs + static_cast<juce::uint32>(frame * 1000 / (long long) rate); }

// A 1 kHz tone, steady for a second, then falling by 12 dB a second: the
// needles and holds fall through the second part.
std::vector<std::vector<float>> fallingTone()
{
    std::vector<float> tone((std::size_t) totalFrames);
    for (int i = 0; i < totalFrames; ++i)
    {
        const double fall = i < steadyFrames ? 0.0 : -12.0 * (i - steadyFrames) / rate;
        const double amplitude = 0.5 * std::pow(10.0, fall / 20.0);
        tone[(std::size_t) i] = (float) (amplitude * std::sin(2.0 * juce::MathConstants<double>::pi * 1000.0 * i / rate));
    }
    return { tone, tone };
}

// The host's blocks, grouped in periods: the blocks of one period are sent
// back to back at the time the period's first frame plays.
struct Pattern
{
    std::string name;
    std::vector<std::vector<int>> periods; // cycled
};

Pattern fixedBlocks(int size) { return { std::to_string(size), { { size } } }; }

Pattern randomBlocks(int largest, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> size(1, largest);
    Pattern pattern { "random 1.." + std::to_string(largest) + " seed " + std::to_string(seed), {} };
    for (int total = 0; total < totalFrames; total += pattern.periods.back()[0])
        pattern.periods.push_back({ size(generator) });
    return pattern;
}

// framesPerTick: the editor's tick period in frames.
std::vector<Pattern> patterns(int framesPerTick)
{
    // A block of one frame right before each tick, after one that started a
    // whole number of milliseconds earlier: the stamps of both lie at the same
    // point of their millisecond, so nothing of the millisecond the ticks come
    // after is left of the long block's glide.
    const Pattern oneFrameBeforeEachTick { "1 frame before each tick",
                                           { { 47 }, { framesPerTick - 48 }, { 1 } } };
    return { fixedBlocks(1024),
             fixedBlocks(1025),
             fixedBlocks(2049),
             fixedBlocks(4097),
             { "1023 + 1 per period", { { 1023, 1 } } },
             { "1 + 1023 per period", { { 1, 1023 } } },
             randomBlocks(4096, 3),
             randomBlocks(4096, 22),
             randomBlocks(64, 5),
             oneFrameBeforeEachTick };
}

// The meter's true needle and hold readings, per metered channel, after each
// frame: the blocks of one frame each.
struct Readings
{
    std::vector<std::vector<double>> needle, hold;
};

void useCpuSafeMode(const MeterUnderTest& meter, Instance& instance)
{
    meter.setMeasurementMode(*instance.processor, false);
}

Readings trueReadings(const MeterUnderTest& meter, const std::vector<std::vector<float>>& input)
{
    Instance instance(rate);
    Readings readings;
    if (instance.processor == nullptr)
        return readings;
    useCpuSafeMode(meter, instance);
    instance.setParameter("Hold", 1.0f);
    readings.needle.assign((std::size_t) meter.channels, std::vector<double>((std::size_t) totalFrames));
    readings.hold = readings.needle;
    std::vector<float> out(2);
    for (int i = 0; i < totalFrames; ++i)
    {
        const float* in[] = { input[0].data() + i, input[1].data() + i };
        float* outs[] = { &out[0], &out[1] };
        instance.process(in, outs, 1);
        const auto values = meter.read(*instance.processor);
        for (int c = 0; c < meter.channels; ++c)
        {
            readings.needle[(std::size_t) c][(std::size_t) i] = values[(std::size_t) (c * vyrinprocess::valuesPerChannel)];
            readings.hold[(std::size_t) c][(std::size_t) i] = values[(std::size_t) (c * vyrinprocess::valuesPerChannel + 1)];
        }
    }
    return readings;
}

double decibels(double value) { return 20.0 * std::log10(std::max(value, 1.0e-3)); }

// How far a shown value lies outside the readings from..to (frame indices), as
// the meter keeps them within its stops, in dB.
double errorOutside(const MeterUnderTest& meter, const std::vector<double>& readings, long long from, long long to,
                    double shown)
{
    from = std::clamp(from, 0LL, (long long) totalFrames - 1);
    to = std::clamp(to, from, (long long) totalFrames - 1);
    const auto [lowest, highest] = std::minmax_element(readings.begin() + from, readings.begin() + to + 1);
    const double low = std::clamp(*lowest, (double) meter.lowestShown, (double) meter.highestShown);
    const double high = std::clamp(*highest, (double) meter.lowestShown, (double) meter.highestShown);
    if (shown > high)
        return decibels(shown) - decibels(high);
    if (shown < low)
        return decibels(low) - decibels(shown);
    return 0.0;
}

// The editor of an instance, made and ticked on the binding's message thread
// by the test alone (its own timer is stopped).
class TickedEditor
{
public:
    TickedEditor(const MeterUnderTest& m, juce::AudioProcessor& p) : meter(m), processor(p)
    {
        MessageThread::callAndWait([this] {
            editor = processor.createEditorIfNeeded();
            if (auto* timer = dynamic_cast<juce::Timer*>(editor))
            {
                periodMs = timer->getTimerInterval();
                timer->stopTimer();
            }
        });
    }

    ~TickedEditor()
    {
        MessageThread::callAndWait([this] {
            if (editor == nullptr)
                return;
            processor.editorBeingDeleted(editor);
            delete editor;
        });
    }

    bool isOpen() const { return editor != nullptr && periodMs > 0; }
    // The period of the editor's own display timer.
    int periodMs = 0;

    // One display tick, then what the meters show: needle and hold per channel.
    std::vector<float> tick()
    {
        std::vector<float> values;
        MessageThread::callAndWait([&] {
            dynamic_cast<juce::Timer&>(*editor).timerCallback();
            values = meter.shown(*editor);
        });
        return values;
    }

private:
    const MeterUnderTest& meter;
    juce::AudioProcessor& processor;
    juce::AudioProcessorEditor* editor = nullptr;
};

// An instance with its editor, the clock under the test's hand, hold "On" and
// the display delay given.
struct Session
{
    Session(const MeterUnderTest& m, int delayMs) : meter(m), instance(rate)
    {
        if (instance.processor == nullptr)
            return;
        useCpuSafeMode(meter, instance);
        nowMs = startMs;
        meter.setClock(*instance.processor, &testClock);
        instance.setParameter("Hold", 1.0f);
        instance.setParameter("Latency Compensation", (float) delayMs / 1000.0f);
        editor = std::make_unique<TickedEditor>(meter, *instance.processor);
    }

    ~Session()
    {
        editor.reset();
        if (instance.processor != nullptr)
            meter.setClock(*instance.processor, nullptr);
    }

    bool ready() const { return editor != nullptr && editor->isOpen(); }

    void send(const std::vector<std::vector<float>>& input, int from, int frames)
    {
        const float* in[] = { input[0].data() + from, input[1].data() + from };
        float* out[] = { output[0].data(), output[1].data() };
        instance.process(in, out, frames);
    }

    const MeterUnderTest& meter;
    Instance instance;
    std::unique_ptr<TickedEditor> editor;
    std::vector<std::vector<float>> output { std::vector<float>(8192), std::vector<float>(8192) };
};

struct WorstErrors
{
    double needle = 0.0, hold = 0.0;
    int ticks = 0;
    int tickPeriodMs = 0;
};

// Plays the tone in the pattern's blocks, ticking the editor whenever its
// period has passed on the clock, and measures how far the shown values lie
// outside the readings of the audio delivered last, over the falling part.
WorstErrors play(const MeterUnderTest& meter, int delayMs, const Pattern& pattern,
                 const std::vector<std::vector<float>>& input, const Readings& truth)
{
    Session session(meter, delayMs);
    EXPECT_TRUE(session.ready());
    if (! session.ready())
        return {};

    const long long delayFrames = (long long) delayMs * 48;
    const juce::uint32 measureFrom = clockAt(steadyFrames) + (juce::uint32) delayMs + 100;
    WorstErrors worst;
    worst.tickPeriodMs = session.editor->periodMs;
    juce::uint32 nextTick = startMs + (juce::uint32) session.editor->periodMs;
    long long lastBlockStart = 0, lastBlockEnd = 0;

    const auto tickUntil = [&](juce::uint32 until) {
        for (; nextTick <= until; nextTick += (juce::uint32) session.editor->periodMs)
        {
            nowMs = nextTick;
            const auto shown = session.editor->tick();
            if (nextTick < measureFrom)
                continue;
            ++worst.ticks;
            // From the delay before the start of the last block (the reading
            // after the frame before it) to the delay before its newest frame.
            const long long from = lastBlockStart - 1 - delayFrames, to = lastBlockEnd - 1 - delayFrames;
            for (int c = 0; c < meter.channels; ++c)
            {
                worst.needle = std::max(worst.needle, errorOutside(meter, truth.needle[(std::size_t) c], from, to,
                                                                   shown[(std::size_t) (2 * c)]));
                worst.hold = std::max(worst.hold, errorOutside(meter, truth.hold[(std::size_t) c], from, to,
                                                               shown[(std::size_t) (2 * c + 1)]));
            }
        }
    };

    int position = 0;
    for (std::size_t p = 0; position < totalFrames; ++p)
    {
        const auto arrival = clockAt(position);
        tickUntil(arrival);
        nowMs = arrival;
        for (int size : pattern.periods[p % pattern.periods.size()])
        {
            const int n = std::min(size, totalFrames - position);
            if (n == 0)
                break;
            session.send(input, position, n);
            lastBlockStart = position;
            lastBlockEnd = position + n;
            position += n;
        }
    }
    tickUntil(clockAt(totalFrames));
    return worst;
}

// The period of the meter's editor's display timer.
int tickPeriodMs(const MeterUnderTest& meter)
{
    Instance instance(rate);
    if (instance.processor == nullptr)
        return 0;
    return TickedEditor(meter, *instance.processor).periodMs;
}

class DisplayBetweenHostBlocks : public ::testing::TestWithParam<const MeterUnderTest*>
{
};
} // namespace

TEST_P(DisplayBetweenHostBlocks, StaysWithinTheAudioDelivered)
{
    const auto& meter = *GetParam();
    vyrinprocess::choose(meter);
    const auto input = fallingTone();
    const Readings truth = trueReadings(meter, input);
    ASSERT_EQ(truth.needle.size(), (std::size_t) meter.channels);
    // The tone falls by 36 dB: the needle and, after its hold time, the hold
    // fall with it, or as fast as the meter lets them.
    EXPECT_GT(decibels(truth.needle[0][steadyFrames]) - decibels(truth.needle[0].back()), 20.0);
    EXPECT_GT(decibels(truth.hold[0][steadyFrames]) - decibels(truth.hold[0].back()), 20.0);

    const int framesPerTick = tickPeriodMs(meter) * 48;
    for (int delayMs : { 0, 250 })
    {
        std::string table = std::string(meter.name) + ", delay " + std::to_string(delayMs)
                          + " ms, worst needle / hold error in dB:";
        WorstErrors reference;
        for (const auto& pattern : patterns(framesPerTick))
        {
            SCOPED_TRACE(std::string("delay ") + std::to_string(delayMs) + " ms, blocks " + pattern.name);
            const auto worst = play(meter, delayMs, pattern, input, truth);
            EXPECT_GT(worst.ticks * worst.tickPeriodMs, 2500);
            char line[160];
            std::snprintf(line, sizeof line, "\n  %-26s %6.2f / %6.2f", pattern.name.c_str(), worst.needle, worst.hold);
            table += line;
            if (pattern.name == "1024")
            {
                reference = worst;
                // Close to the truth with the blocks the instance is prepared for.
                EXPECT_LT(reference.needle, 0.5);
                EXPECT_LT(reference.hold, 0.5);
                continue;
            }
            EXPECT_LE(worst.needle, reference.needle + 0.5);
            EXPECT_LE(worst.hold, reference.hold + 0.5);
        }
        std::printf("%s\n", table.c_str());
    }
}

// A host may call with no frames between its blocks. The display reads nothing
// new from it: after the last block a falling needle goes on falling as when
// no call comes at all.
TEST_P(DisplayBetweenHostBlocks, AnEmptyCallChangesNothingShown)
{
    const auto& meter = *GetParam();
    vyrinprocess::choose(meter);
    const auto input = fallingTone();
    const int played = steadyFrames + 48000; // a second into the fall

    for (int delayMs : { 0, 250 })
        for (int emptyAfterMs : { 0, 3, 40 })
        {
            SCOPED_TRACE(std::string("delay ") + std::to_string(delayMs) + " ms, empty call "
                         + std::to_string(emptyAfterMs) + " ms after the last block");
            std::vector<std::vector<float>> shown[2];
            for (bool emptyCall : { false, true })
            {
                Session session(meter, delayMs);
                ASSERT_TRUE(session.ready());
                for (int position = 0; position < played; position += 1024)
                {
                    nowMs = clockAt(position);
                    session.send(input, position, std::min(1024, played - position));
                }
                const juce::uint32 last = nowMs;
                auto& ticks = shown[emptyCall ? 1 : 0];
                for (juce::uint32 t = last; t <= last + 300; ++t)
                {
                    nowMs = t;
                    if (emptyCall && t == last + (juce::uint32) emptyAfterMs)
                        session.send(input, played, 0);
                    if (t > last && (t - last) % (juce::uint32) session.editor->periodMs == 0)
                        ticks.push_back(session.editor->tick());
                }
            }
            EXPECT_EQ(shown[1], shown[0]);
            // The needle shown falls on while no blocks come.
            ASSERT_GE(shown[0].size(), 5u);
            EXPECT_LT(shown[0].back()[0], shown[0][1][0]);
        }
}

INSTANTIATE_TEST_SUITE_P(Meters, DisplayBetweenHostBlocks, ::testing::ValuesIn(vyrinprocess::everyMeter()),
                         vyrinprocess::meterName);
