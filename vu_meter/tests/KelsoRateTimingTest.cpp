// The VU needle's times at host rates outside 22050..192000 Hz: the rise and
// fall of the needle, the hold time and the hold's fall, and the display delay
// last what they last at 48000 Hz, in either measurement mode (above 100000 Hz
// it does not oversample).
#include "KelsoTestSupport.h"

#include "DisplayDelayTiming.h"
#include "KelsoSettings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace vyrkelsom;
using namespace vyrkelsom::testing;

namespace
{
struct RateCase
{
    double rate;
    bool precise;
};

std::string rateCaseName(const ::testing::TestParamInfo<RateCase>& info)
{
    return std::to_string((int) info.param.rate) + (info.param.precise ? "Precise" : "CpuSafe");
}

// What a user sees of the needle and the hold, read after every millisecond:
// a 100 Hz tone whose needle settles at 1, two seconds long, then silence; at
// 3.5 s a burst of the same tone, 250 ms long, whose needle peaks just after
// it ends, then silence again.
struct Timing
{
    double settled; // the mean over the tone's last half second
    int riseMs; // from the tone's start to 99 % of the settled reading
    int fallMs; // from the tone's end to a tenth of it
    int holdMs; // from the burst's needle peak until the hold starts to fall
    int holdFallMs; // from then until the hold is a sixteenth of what it held
};

// beforeMs, when given, runs before each millisecond's block with the processor,
// the millisecond and the rate the samples come at from then on.
using BeforeMs = std::function<void(VyrKelsoMAudioProcessor&, int ms, double& rate)>;

Timing timingAt(const RateCase& c, const BeforeMs& beforeMs = {})
{
    VyrKelsoMAudioProcessor p;
    p.setGlobalSetting(12, c.precise ? 1.0f : 0.0f);
    configure(p, 2, 2, c.rate, 1024);
    double rate = c.rate;
    const double peak = processWideSettings().referenceGain / 1.56 * juce::MathConstants<double>::halfPi;
    const auto sounds = [](int ms) { return ms < 2000 || (ms >= 3500 && ms < 3750); };

    std::vector<double> needle, hold;
    std::vector<std::vector<float>> block(2);
    long sample = 0;
    for (int ms = 0; ms < 6000; ++ms)
    {
        if (beforeMs)
            beforeMs(p, ms, rate);
        const int perMs = kittest::samplesInMillisecond(ms, rate);
        for (auto& channel : block)
            channel.resize((size_t) perMs);
        for (int i = 0; i < perMs; ++i, ++sample)
            block[0][(size_t) i] = block[1][(size_t) i]
                = sounds(ms) ? (float) (peak * std::sin(juce::MathConstants<double>::twoPi * 100.0 * (double) sample / rate))
                             : 0.0f;
        process(p, block, { perMs });
        needle.push_back(p.getNeedleLevel());
        hold.push_back(p.getHoldNeedle());
    }

    const auto first = [](const std::vector<double>& v, int from, auto&& test) {
        for (int i = from; i < (int) v.size(); ++i)
            if (test(v[(size_t) i]))
                return i;
        return -1;
    };
    Timing t {};
    for (int ms = 1500; ms < 2000; ++ms)
        t.settled += needle[(size_t) ms] / 500.0;
    t.riseMs = first(needle, 0, [&](double v) { return v >= 0.99 * t.settled; });
    t.fallMs = first(needle, 2000, [&](double v) { return v <= 0.1 * t.settled; }) - 2000;

    int lastRise = 3500;
    for (int ms = 3500; ms < 4000; ++ms)
        if (hold[(size_t) ms] > hold[(size_t) ms - 1])
            lastRise = ms;
    const double held = hold[(size_t) lastRise];
    const int falls = first(hold, lastRise, [&](double v) { return v < held; });
    t.holdMs = falls - lastRise;
    t.holdFallMs = first(hold, falls, [&](double v) { return v <= held / 16.0; }) - falls;
    return t;
}

class KelsoRateTiming : public KelsoTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(KelsoRateTiming, NeedleAndHoldKeepTheTimesOf48000Hz)
{
    const RateCase c = GetParam();
    const Timing reference = timingAt({ 48000.0, c.precise });
    const Timing t = timingAt(c);
    // At 48000 Hz: the default type A needle with 300 ms, a hold of 1 s that
    // falls in the internal integration time (350.1 ms).
    ASSERT_NEAR(reference.settled, 1.0, 0.01);
    ASSERT_NEAR(reference.riseMs, 290.0, 15.0);
    ASSERT_NEAR(reference.holdMs, 1000.0, 3.0);
    ASSERT_NEAR(reference.holdFallMs, 350.0, 3.0);

    EXPECT_NEAR(t.settled, reference.settled, 0.01 * reference.settled);
    EXPECT_NEAR(t.riseMs, reference.riseMs, 0.02 * reference.riseMs);
    EXPECT_NEAR(t.fallMs, reference.fallMs, 0.02 * reference.fallMs);
    EXPECT_NEAR(t.holdMs, reference.holdMs, 0.02 * reference.holdMs);
    EXPECT_NEAR(t.holdFallMs, reference.holdFallMs, 0.02 * reference.holdFallMs);
}

// The measurement mode switched while the hold stands, here or by another
// instance (which this one takes up at its next block), or the instance
// prepared again for twice the host's rate: the hold still stands for its time
// after its last rise, whatever the number of processed points a second before
// and after.
TEST_P(KelsoRateTiming, TheHoldKeepsItsTimeWhenTheProcessingRateChanges)
{
    const RateCase c = GetParam();
    const Timing reference = timingAt(c);
    ASSERT_NEAR(reference.holdMs, 1000.0, 3.0);
    const float otherMode = c.precise ? 0.0f : 1.0f;

    enum class Change { modeHere, modeElsewhere, preparedForTwiceTheRate };
    for (const auto change : { Change::modeHere, Change::modeElsewhere, Change::preparedForTwiceTheRate })
        for (int changeAtMs : { 3900, 4200, 4500, 4700 }) // the burst's needle peaks before 3800 ms
        {
            SCOPED_TRACE(::testing::Message() << (change == Change::modeHere        ? "the mode switched here"
                                                  : change == Change::modeElsewhere ? "the mode switched elsewhere"
                                                                                     : "prepared for twice the rate")
                                              << " at " << changeAtMs << " ms");
            std::unique_ptr<VyrKelsoMAudioProcessor> elsewhere;
            const Timing t = timingAt(c, [&](VyrKelsoMAudioProcessor& p, int ms, double& rate) {
                if (ms != changeAtMs)
                    return;
                if (change == Change::modeHere)
                    p.setGlobalSetting(12, otherMode);
                else if (change == Change::modeElsewhere)
                    (elsewhere = std::make_unique<VyrKelsoMAudioProcessor>())->setGlobalSetting(12, otherMode);
                else
                    configure(p, 2, 2, rate = 2.0 * c.rate, 1024);
            });
            EXPECT_NEAR(t.holdMs, reference.holdMs, 1.0);
        }
}

// A tone after silence reaches the delayed display the delay after the live
// needle, within 0.5 % (the display shows whole slots of about a millisecond,
// read here every tenth of a millisecond): at the usual rates, and from the
// lowest rate the binding takes to the highest, odd rates among them.
class KelsoDisplayDelay : public KelsoTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(KelsoDisplayDelay, KeepsItsTime)
{
    const RateCase c = GetParam();
    kittest::checkTheDisplayDelayKeepsItsTime<VyrKelsoMAudioProcessor>(
        c.rate, 500, 0.1f, 0.4,
        [&c](VyrKelsoMAudioProcessor& p, int delayMs) {
            p.setGlobalSetting(12, c.precise ? 1.0f : 0.0f);
            configure(p, 2, 2, c.rate, 1024);
            setParameter(p, 1, (float) delayMs / 1000.0f);
        },
        [](VyrKelsoMAudioProcessor& p) { return (double) p.getNeedleLevel(); },
        [](VyrKelsoMAudioProcessor& p) { return (double) p.getDisplayLevel(0.0f); });
}

INSTANTIATE_TEST_SUITE_P(OuterRates, KelsoDisplayDelay, ::testing::ValuesIn(kittest::displayDelayCases<RateCase>()),
                         rateCaseName);
INSTANTIATE_TEST_SUITE_P(Rates, KelsoDisplayDelay,
                         ::testing::Values(RateCase { 22050, false }, RateCase { 44100, true },
                                           RateCase { 192000, false }),
                         rateCaseName);

// A processor prepared directly for rates far outside those the binding takes
// (8000 to 768000 Hz), as another host could: at 1 Hz, 100 Hz and 1 MHz the
// values derived from the rate are usable and a tone whose needle settles at 1
// (at 100 Hz and 1 MHz; the 2 Hz DC blocker takes away most of a tone sampled at
// 1 Hz), delayed or not, reads as a finite needle no further than the needle's
// overshoot.
TEST_F(KelsoTest, RatesAtTheBindingsLimitsMeterFinite)
{
    for (double rate : { 1.0, 100.0, 1.0e6 })
        for (bool precise : { false, true })
        {
            SCOPED_TRACE(::testing::Message() << rate << (precise ? " Hz, Precise" : " Hz"));
            VyrKelsoMAudioProcessor p;
            p.setGlobalSetting(12, precise ? 1.0f : 0.0f);
            configure(p, 2, 2, rate, 512);
            EXPECT_GE(p.getHoldLength(), 0.0f);
            EXPECT_GT(p.getHoldRelease(), 0.0f);
            EXPECT_LE(p.getHoldRelease(), 1.0f);
            EXPECT_GE(p.getRingStep(), 0);
            const double peak = processWideSettings().referenceGain / 1.56 * juce::MathConstants<double>::halfPi;
            for (float delay : { 0.0f, 0.5f })
            {
                setParameter(p, 1, delay);
                auto audio = sine(2, std::max(2048, (int) (rate * 2.0)), rate / 4.1, rate, peak);
                process(p, audio, { 512 });
                const juce::ScopedLock lock(p.getCallbackLock());
                p.updateDisplayIndex();
                for (float v : { p.getNeedleLevel(), p.getHoldNeedle(), p.getDisplayLevel(0.5f), p.getDisplayHold(0.5f) })
                {
                    EXPECT_TRUE(std::isfinite(v));
                    EXPECT_GE(v, -0.05f);
                    EXPECT_LE(v, 1.1f);
                }
                if (rate >= 100.0)
                {
                    EXPECT_NEAR(p.getNeedleLevel(), 1.0, 0.1);
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(OuterRates, KelsoRateTiming,
                         ::testing::Values(RateCase { 8000, false }, RateCase { 8000, true },
                                           RateCase { 384000, false }, RateCase { 768000, false },
                                           RateCase { 768000, true }),
                         rateCaseName);

// The usual rates, for comparison.
INSTANTIATE_TEST_SUITE_P(Rates, KelsoRateTiming,
                         ::testing::Values(RateCase { 22050, false }, RateCase { 44100, true },
                                           RateCase { 192000, false }),
                         rateCaseName);
} // namespace
