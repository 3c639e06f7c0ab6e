// VU metering as a user sees it: the processing rate for each host rate and
// measurement mode, the channels, the needle's ballistics, the over count, the
// hold needle, and results that do not depend on how the host cuts the blocks.
#include "KelsoTestSupport.h"

#include "KelsoSettings.h"

#include <algorithm>
#include <limits>

using namespace vyrkelsom;
using namespace vyrkelsom::testing;

namespace
{
using KelsoMetering = KelsoTest;

// One expected preparation. ringStep is the processing rate divided by 1000 and rounded down, for
// example 176400 gives 176, so one ring slot holds about one millisecond.
struct RateCase
{
    double hostRate;
    bool precise;
    int factor;
    double processingRate;
    int ringStep;
};

TEST_F(KelsoMetering, ProcessingRatesForEachHostRateAndMode)
{
    // In Precise, the factor is 4 below 96000 Hz (8000 becomes 32000), 2 from 96000 up to 100000
    // Hz, and 0 at 176400 Hz and above, where the processing rate is the host rate. CPU Safe
    // always uses 0.
    const RateCase cases[] = {
        { 44100.0, true, 4, 176400.0, 176 },  { 48000.0, true, 4, 192000.0, 192 },
        { 88200.0, true, 4, 352800.0, 352 },  { 96000.0, true, 2, 192000.0, 192 },
        { 100000.0, true, 2, 200000.0, 200 }, { 176400.0, true, 0, 176400.0, 176 },
        { 192000.0, true, 0, 192000.0, 192 }, { 44100.0, false, 0, 44100.0, 44 },
        { 96000.0, false, 0, 96000.0, 96 },   { 16000.0, false, 0, 16000.0, 16 },
        { 8000.0, true, 4, 32000.0, 32 },     { 8000.0, false, 0, 8000.0, 8 },
        { 384000.0, false, 0, 384000.0, 384 }, { 768000.0, true, 0, 768000.0, 768 },
    };
    // One processor serves every case, so each configure must re-prepare all rate-dependent state
    // from scratch.
    VyrKelsoMAudioProcessor p;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.hostRate) + (c.precise ? " Precise" : " CPU Safe"));
        p.setGlobalSetting(12, c.precise ? 1.0f : 0.0f);
        configure(p, 2, 2, c.hostRate, 512);
        EXPECT_EQ(VyrKelsoMAudioProcessor::getOversamplingFactor(), c.factor);
        EXPECT_EQ(p.getProcessingRate(), c.processingRate);
        // The meter rate stays the host rate whatever the oversampling.
        EXPECT_EQ(p.getMeterRate(), c.hostRate);
        EXPECT_EQ(p.getRingStep(), c.ringStep);
        // The DC blockers run at the host's rate, the needle at the processing rate.
        EXPECT_EQ(p.getDcBlocker(0).getSampleRate(), c.hostRate);
        EXPECT_EQ(p.getDcBlocker(1).getSampleRate(), c.hostRate);
        EXPECT_EQ(p.getNeedleBank().getSection(0).getSampleRate(), c.processingRate);
        // At 44100 this gives about 0.0005, the value the unusable-rate test expects.
        EXPECT_EQ(p.getTrimSmoothing(), (float) (22.05000114440918 / c.hostRate));
        const auto& s = processWideSettings();
        // The hold is counted in processing-rate samples; for example a 1 s hold at 176400 Hz is
        // 176400 samples.
        EXPECT_FLOAT_EQ(p.getHoldLength(), (float) (s.holdTimeMs * 0.001 * c.processingRate));
        // A per-sample release for which the factor 1 − release, applied over integrationMs worth
        // of samples, leaves a sixteenth (0.0625).
        EXPECT_FLOAT_EQ(p.getHoldRelease(),
                        (float) (1.0 - std::pow(0.0625, 1.0 / (c.processingRate * s.integrationMs * 0.001))));
    }
}

TEST_F(KelsoMetering, AnUnusableHostRateMetersAt44100)
{
    VyrKelsoMAudioProcessor p;
    // Zero, negative, NaN and infinite rates all fall back to 44100. A finite b0 shows that the DC
    // blocker was designed from the fallback rather than from the bad rate.
    for (double rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE(rate);
        p.prepareToPlay(rate, 512);
        EXPECT_EQ(p.getProcessingRate(), 44100.0);
        EXPECT_EQ(p.getDcBlocker(0).getSampleRate(), 44100.0);
        EXPECT_EQ(p.getTrimSmoothing(), 0.0005f);
        EXPECT_TRUE(std::isfinite(p.getDcBlocker(0).getB0()));
    }
}

TEST_F(KelsoMetering, OneInputTwoOutputsTrimsOnlyTheFirstOutput)
{
    VyrKelsoMAudioProcessor p;
    configure(p, 1, 2, 44100.0, 256);
    setParameter(p, 2, 0.65f); // +6 dB
    setParameter(p, 3, 1.0f);
    // Preparing again makes the trim start at its target, so every sample can be checked against
    // one gain.
    p.prepareToPlay(44100.0, 256); // the trim starts at its target
    auto audio = sine(2, 256, 440.0, 44100.0, 0.25);
    const auto input = audio[0];
    // The second output starts with garbage and must end as a plain copy of the single input.
    audio[1].assign(256, 0.7f); // whatever the host left in the second output
    process(p, audio, { 256 });
    const float gain = p.getTrimTargetGain();
    // 10^(6/20) ≈ 1.99526, the +6 dB gain.
    EXPECT_NEAR(gain, 1.99526f, 1e-4);
    for (int i = 0; i < 256; ++i)
    {
        EXPECT_NEAR(audio[0][(size_t) i], input[(size_t) i] * gain, 1e-6) << i;
        EXPECT_EQ(audio[1][(size_t) i], input[(size_t) i]) << i;
    }
}

TEST_F(KelsoMetering, TwoChannelsPassUnchangedWhileTheTrimIsInactive)
{
    VyrKelsoMAudioProcessor p;
    configure(p, 2, 2, 44100.0, 128);
    // Parameter 3 is left off, so the output must be bit-identical while the needle still moves.
    setParameter(p, 2, 1.0f); // +20 dB, but not active
    auto audio = sine(2, 1024, 440.0, 44100.0, 0.5);
    const auto input = audio;
    process(p, audio, { 128 });
    EXPECT_EQ(audio, input);
    EXPECT_GT(p.getNeedleLevel(), 0.0f);
}

TEST_F(KelsoMetering, ExtremeInputStaysFinite)
{
    VyrKelsoMAudioProcessor p;
    configure(p, 2, 2, 44100.0, 512);
    setParameter(p, 2, 1.0f);
    setParameter(p, 3, 1.0f);
    // Float max on both channels, with alternate samples negated on channel 1, at maximum trim
    // with the trim active.
    std::vector<std::vector<float>> audio(2, std::vector<float>(44100, std::numeric_limits<float>::max()));
    for (size_t i = 0; i < audio[1].size(); i += 2)
        audio[1][i] = -audio[1][i];
    process(p, audio, { 512 });
    for (const auto& channel : audio)
        EXPECT_TRUE(std::all_of(channel.begin(), channel.end(), [](float v) { return std::isfinite(v); }));
    EXPECT_TRUE(std::isfinite(p.getNeedleLevel()));
    EXPECT_TRUE(std::isfinite(p.getHoldNeedle()));
}

// The needle's path for a tone whose needle settles at `target`, sample by
// sample, at 48000 Hz.
std::vector<float> needlePath(VyrKelsoMAudioProcessor& p, double target, double seconds)
{
    // Block size 1, so the path holds one reading per sample.
    configure(p, 2, 2, 48000.0, 1);
    // The reference test shows a sine of peak referenceGain·π/2 settles at 1.56, so scaling by
    // target/1.56 makes the needle settle at target. For example, target 0.5 gives a peak of
    // 0.5/1.56 of the reference.
    const double peak = target * processWideSettings().referenceGain / 1.56 * juce::MathConstants<double>::halfPi;
    auto audio = sine(2, (int) (48000 * seconds), 1000.0, 48000.0, peak);
    std::vector<float> path;
    process(p, audio, { 1 }, [&](int) { path.push_back(p.getNeedleLevel()); });
    return path;
}

TEST_F(KelsoMetering, ATypeANeedleReachesASteadyToneInTheIntegrationTime)
{
    VyrKelsoMAudioProcessor p; // type A, 300 ms
    const auto r = responseOf(needlePath(p, 1.0, 2.0));
    EXPECT_NEAR(r.settled, 1.0, 0.002);
    // 99 % of the final reading within the integration time shown (300 ms),
    // with a small overshoot.
    EXPECT_GT(r.riseMs, 270.0);
    EXPECT_LE(r.riseMs, 300.0);
    EXPECT_GT(r.overshoot, 0.0);
    EXPECT_LT(r.overshoot, 0.015);
}

TEST_F(KelsoMetering, LowerReadingsRiseFasterAndTypeBIsSlowerAtTheTop)
{
    VyrKelsoMAudioProcessor p;
    // A reading of 0.5 on type A must rise faster than the 300 ms a full reading takes.
    const auto a6 = responseOf(needlePath(p, 0.5, 2.0));
    EXPECT_NEAR(a6.settled, 0.5, 0.002);
    EXPECT_LT(a6.riseMs, 300.0);

    storeValue("vuType", "1");
    // The same processor takes up type B; needlePath then re-prepares it.
    p.reloadStoredDefaults();
    // At a full reading, type B rises in more than 300 ms and barely overshoots.
    const auto b0 = responseOf(needlePath(p, 1.0, 2.0));
    EXPECT_NEAR(b0.settled, 1.0, 0.002);
    EXPECT_GT(b0.riseMs, 300.0);
    EXPECT_LT(b0.overshoot, 0.001);
}

TEST_F(KelsoMetering, AToneAtTheReferenceLevelSettlesAt156)
{
    for (bool precise : { false, true })
    {
        SCOPED_TRACE(precise);
        VyrKelsoMAudioProcessor p;
        p.setGlobalSetting(12, precise ? 1.0f : 0.0f);
        configure(p, 2, 2, 44100.0, 512);
        const double peak = processWideSettings().referenceGain * juce::MathConstants<double>::halfPi;
        auto audio = sine(2, 3 * 44100, 997.0, 44100.0, peak);
        float low = 10.0f, high = -10.0f;
        process(p, audio, { 512 }, [&](int last) {
            // Only the last second is used, after the needle has settled. The midpoint of its
            // swing must be 1.56 and the ripple under 0.02.
            if (last > 2 * 44100)
            {
                low = std::min(low, p.getNeedleLevel());
                high = std::max(high, p.getNeedleLevel());
            }
        });
        EXPECT_NEAR(0.5 * (low + high), 1.56, 0.01);
        EXPECT_LT(high - low, 0.02);
    }
}

TEST_F(KelsoMetering, BlockSizesDoNotChangeTheMeter)
{
    for (bool precise : { false, true })
    {
        SCOPED_TRACE(precise);
        std::vector<float> needle, hold, slot;
        std::vector<std::vector<float>> outputs;
        // Single samples, one host-size block, and an irregular sequence of sizes must give
        // identical meters and output.
        for (const std::vector<int>& sizes : std::vector<std::vector<int>> { { 1 }, { 512 }, { 37, 1024, 5, 300 } })
        {
            VyrKelsoMAudioProcessor p;
            p.setGlobalSetting(12, precise ? 1.0f : 0.0f);
            configure(p, 2, 2, 44100.0, 1024);
            setParameter(p, 1, 0.02f);
            setParameter(p, 2, 0.6f);
            setParameter(p, 3, 1.0f);
            auto audio = sine(2, 22050, 300.0, 44100.0, 0.4);
            // Channel 1 is halved so the two channels differ.
            for (size_t i = 0; i < audio[1].size(); ++i)
                audio[1][i] *= 0.5f;
            process(p, audio, sizes);
            needle.push_back(p.getNeedleLevel());
            hold.push_back(p.getHoldNeedle());
            outputs.push_back(audio[0]);
            // One slot per ring step of processed samples: 22050 / 44 or 88200 / 176.
            EXPECT_EQ(p.getRingWriteIndex(), 501);
            // Slot 400 was written well before the end, so it compares history rather than only
            // the last value.
            slot.push_back(p.getLevelRingSlot(400));
        }
        EXPECT_EQ(needle[0], needle[1]);
        EXPECT_EQ(needle[0], needle[2]);
        EXPECT_EQ(hold[0], hold[2]);
        EXPECT_EQ(slot[0], slot[1]);
        EXPECT_EQ(slot[0], slot[2]);
        EXPECT_EQ(outputs[0], outputs[1]);
        EXPECT_EQ(outputs[0], outputs[2]);
    }
}

// Samples at plus and minus the amplitude, alternating, so that the DC
// blocker passes them almost unchanged.
std::vector<std::vector<float>> burst(const std::vector<float>& magnitudes)
{
    std::vector<std::vector<float>> audio(2);
    for (size_t i = 0; i < magnitudes.size(); ++i)
        for (auto& channel : audio)
            channel.push_back((i % 2 == 0 ? 1.0f : -1.0f) * magnitudes[i]);
    return audio;
}

struct OverCase
{
    const char* name;
    std::vector<float> magnitudes;
    float overReference;
    double expected;
};

TEST_F(KelsoMetering, OversLatchAtTheCountLimit)
{
    // Three consecutive samples above the threshold latch a count of 3, two latch none, and four
    // give 4. The over reference (setting 11) moves the threshold, as the names give it: full
    // scale, −1 dBFS, −3 dBFS or +8VU.
    const OverCase cases[] = {
        { "three at full scale latch", { 0, 1.05f, 1.05f, 1.05f, 0, 0 }, 1.0f, 3.0 },
        { "two at full scale do not", { 0, 1.05f, 1.05f, 0, 0 }, 1.0f, 0.0 },
        { "four latch and count on", { 0, 1.05f, 1.05f, 1.05f, 1.05f, 0 }, 1.0f, 4.0 },
        { "just below full scale is no over", { 0, 0.99f, 0.99f, 0.99f, 0 }, 1.0f, 0.0 },
        { "-1 dBFS", { 0, 0.9f, 0.9f, 0.9f, 0 }, 0.6f, 3.0 },
        { "-3 dBFS", { 0, 0.72f, 0.72f, 0.72f, 0 }, 0.4f, 3.0 },
        { "below -3 dBFS", { 0, 0.69f, 0.69f, 0.69f, 0 }, 0.4f, 0.0 },
        // 8 dB above the -18 dBFS reference is -10 dBFS, 0.316.
        { "+8VU", { 0, 0.33f, 0.33f, 0.33f, 0 }, 0.0f, 3.0 },
        { "below +8VU", { 0, 0.30f, 0.30f, 0.30f, 0 }, 0.0f, 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VyrKelsoMAudioProcessor p;
        p.setGlobalSetting(11, c.overReference);
        // The expected counts assume a limit of 3.
        ASSERT_EQ(VyrKelsoMAudioProcessor::getOverCountLimit(), 3.0);
        configure(p, 2, 2, 44100.0, 64);
        auto audio = burst(c.magnitudes);
        process(p, audio, { 64 });
        EXPECT_EQ(p.getOverSamples(), c.expected);
    }
}

TEST_F(KelsoMetering, TheHoldNeedleWaitsTheHoldTimeThenFalls)
{
    VyrKelsoMAudioProcessor p;
    configure(p, 2, 2, 44100.0, 1);
    auto audio = sine(2, 44100, 1000.0, 44100.0, 0.2);
    // One second of tone followed by two of silence, so the hold has time to wait and then fall.
    audio[0].resize(3 * 44100, 0.0f);
    audio[1].resize(3 * 44100, 0.0f);
    std::vector<float> needle, hold;
    process(p, audio, { 1 }, [&](int) {
        needle.push_back(p.getNeedleLevel());
        hold.push_back(p.getHoldNeedle());
    });
    // The last sample on which the needle raised the hold.
    size_t peakAt = 0;
    // The latest sample where the hold equals a needle above 0.5 is where the needle last raised
    // the hold.
    for (size_t i = 1; i < hold.size(); ++i)
        if (hold[i] == needle[i] && needle[i] > 0.5f)
            peakAt = i;
    const float peak = needle[peakAt];
    EXPECT_EQ(peak, *std::max_element(needle.begin(), needle.end()));
    // Held for the hold length (1 s), then it falls to a sixteenth of its value
    // in the integration time (350.1 ms internally).
    const size_t holdLength = (size_t) std::ceil(p.getHoldLength());
    // The hold still shows the peak on the hold length's last sample and is lower on the next.
    EXPECT_EQ(hold[peakAt + holdLength - 1], peak);
    EXPECT_LT(hold[peakAt + holdLength], peak);
    // 350.1 ms at 44100 Hz is 15439 samples after the hold ends.
    const size_t fallen = peakAt + holdLength + (size_t) (0.3501 * 44100);
    EXPECT_NEAR(hold[fallen] / peak, 0.0625, 0.001);
    // From the peak on, the hold never reads below the needle.
    for (size_t i = peakAt; i < hold.size(); ++i)
        ASSERT_GE(hold[i], needle[i]);
}

TEST_F(KelsoMetering, ABypassedBlockChangesNeitherAudioNorMeters)
{
    VyrKelsoMAudioProcessor p;
    configure(p, 2, 2, 44100.0, 512);
    setParameter(p, 2, 1.0f);
    setParameter(p, 3, 1.0f);
    auto audio = sine(2, 512, 440.0, 44100.0, 0.5);
    const auto input = audio;
    std::vector<float*> pointers = { audio[0].data(), audio[1].data() };
    juce::AudioBuffer<float> buffer(pointers.data(), 2, 512);
    juce::MidiBuffer midi;
    p.processBlockBypassed(buffer, midi);
    EXPECT_EQ(audio, input);
    // The needle stays at its rest of −0.05, and a block duration of 0 shows that no block was
    // recorded for the display.
    EXPECT_EQ(p.getNeedleLevel(), -0.05f);
    EXPECT_EQ(p.getBlockDuration(), 0.0);
}
} // namespace
