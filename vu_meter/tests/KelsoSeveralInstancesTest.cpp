// Several VU instances in one process share the settings, and each meters with
// them: whichever instance rereads a new VU type, integration time or hold time,
// every instance's needle and hold follow from its next block on, at its own
// processing rate, as does an instance made afterwards.
#include "KelsoTestSupport.h"

#include "KelsoSettings.h"

#include <cmath>

using namespace vyrkelsom;
using namespace vyrkelsom::testing;

namespace
{
using KelsoInstances = KelsoTest;

// A tone whose needle settles at `target` on the default reference level.
std::vector<std::vector<float>> toneFor(double target, double seconds, double rate)
{
    const double peak = target * processWideSettings().referenceGain / 1.56 * juce::MathConstants<double>::halfPi;
    return sine(2, (int) (rate * seconds), 1000.0, rate, peak);
}

// The needle and the hold after every sample, fed one sample a block.
struct Paths
{
    std::vector<float> needle, hold;
};

Paths pathsOf(VyrKelsoMAudioProcessor& p, std::vector<std::vector<float>> audio)
{
    Paths paths;
    process(p, audio, { 1 }, [&](int) {
        paths.needle.push_back(p.getNeedleLevel());
        paths.hold.push_back(p.getHoldNeedle());
    });
    return paths;
}

// The settings another meter's window (or the user) leaves in the store: type B,
// the longest integration time (1697 ms shown) and a hold time of 7 s.
void storeSlowerBallistics()
{
    storeValue("vuType", "1");
    storeValue("vuIntegration", "1");
    storeValue("vuHold", "0.9");
}

// What this instance's hold must be for the settings and its own rate.
void expectHoldValuesFollow(const VyrKelsoMAudioProcessor& p)
{
    const auto& s = processWideSettings();
    const double rate = p.getProcessingRate();
    EXPECT_EQ(p.getHoldLength(), (float) (s.holdTimeMs * 0.001 * rate));
    EXPECT_EQ(p.getHoldRelease(), (float) (1.0 - std::pow(0.0625, 1.0 / (rate * s.integrationMs * 0.001))));
}

// The bank of this instance, designed for the settings at its own rate.
void expectNeedleFollows(const VyrKelsoMAudioProcessor& p)
{
    const auto& bank = p.getNeedleBank();
    EXPECT_EQ(bank.getQStart(), 0.85);
    EXPECT_EQ(bank.getQEnd(), 0.43);
    for (int i = 0; i < bank.getSectionCount(); ++i)
    {
        EXPECT_EQ(bank.getSection(i).getFrequency(), VyrKelsoMAudioProcessor::getNeedleCutoff()) << i;
        EXPECT_EQ(bank.getSection(i).getSampleRate(), p.getProcessingRate()) << i;
    }
}

// One instance rereads while both needles stand deflected; the other, fed in
// the blocks a host gives it, meters from its next block as the first does: the
// same needle and hold at the end of every block, the same hold length.
TEST_F(KelsoInstances, ARereadReachesAnotherInstancesNeedleAndHoldFromItsNextBlock)
{
    const std::vector<int> hostBlocks[] = { { 1025 }, { 1023, 1 }, { 1025, 0, 480, 4097, 7 } };
    for (const auto& blocks : hostBlocks)
    {
        SCOPED_TRACE(::testing::PrintToString(blocks));
        useEmptyStore();
        VyrKelsoMAudioProcessor rereading;
        VyrKelsoMAudioProcessor other;
        configure(rereading, 2, 2, 48000.0, 1);
        configure(other, 2, 2, 48000.0, 4097);

        // Half a second of a quieter tone: both needles near 0.4, alike.
        const auto before = toneFor(0.4, 0.5, 48000.0);
        const auto shownBefore = pathsOf(rereading, before);
        auto otherBefore = before;
        process(other, otherBefore, blocks);
        ASSERT_EQ(other.getNeedleLevel(), shownBefore.needle.back());
        const float holdLengthBefore = other.getHoldLength();

        storeSlowerBallistics();
        rereading.reloadStoredDefaults();
        EXPECT_EQ(rereading.getSettingText(7), "1697ms");
        EXPECT_EQ(other.getSettingText(7), "1697ms");
        EXPECT_EQ(other.getSettingText(5), " B ");

        // Then a tone to full deflection for four seconds.
        const auto after = toneFor(1.0, 4.0, 48000.0);
        const auto shown = pathsOf(rereading, after);
        auto otherAfter = after;
        int blocksCompared = 0, firstDifferent = -1;
        process(other, otherAfter, blocks, [&](int last) {
            if (last < 0)
                return;
            ++blocksCompared;
            if (firstDifferent < 0
                && (other.getNeedleLevel() != shown.needle[(size_t) last]
                    || other.getHoldNeedle() != shown.hold[(size_t) last]))
                firstDifferent = last;
        });
        EXPECT_GT(blocksCompared, 40);
        EXPECT_EQ(firstDifferent, -1) << "the needle or hold differs after sample " << firstDifferent;

        expectNeedleFollows(other);
        expectHoldValuesFollow(other);
        EXPECT_EQ(other.getHoldLength(), rereading.getHoldLength());
        EXPECT_EQ(other.getHoldRelease(), rereading.getHoldRelease());
        EXPECT_NE(other.getHoldLength(), holdLengthBefore);
        EXPECT_NEAR(other.getHoldLength(), 7000.03 * 48.0, 1.0);
    }
}

// All needles from rest after the reread: the one that reread, another at the
// same rate, another at twice the rate (both prepared before the reread), and
// one made afterwards rise to 99 % in the same time, with the same overshoot,
// and take far longer than the 300 ms a needle took before.
TEST_F(KelsoInstances, EveryInstanceSettlesAlikeAfterAnotherOnesReread)
{
    VyrKelsoMAudioProcessor earlier;
    VyrKelsoMAudioProcessor rereading;
    VyrKelsoMAudioProcessor other;
    VyrKelsoMAudioProcessor otherRate;
    configure(earlier, 2, 2, 48000.0, 1);
    configure(rereading, 2, 2, 48000.0, 1);
    configure(other, 2, 2, 48000.0, 1);
    configure(otherRate, 2, 2, 96000.0, 1);
    EXPECT_LT(responseOf(pathsOf(earlier, toneFor(1.0, 1.5, 48000.0)).needle).riseMs, 300.0);

    storeSlowerBallistics();
    rereading.reloadStoredDefaults();
    VyrKelsoMAudioProcessor later;
    configure(later, 2, 2, 48000.0, 1);

    const auto tone = toneFor(1.0, 6.0, 48000.0);
    const auto shown = responseOf(pathsOf(rereading, tone).needle);
    EXPECT_NEAR(shown.settled, 1.0, 0.002);
    EXPECT_GT(shown.riseMs, 1500.0);

    for (auto* p : { &other, &later })
    {
        const auto r = responseOf(pathsOf(*p, tone).needle);
        EXPECT_EQ(r.riseMs, shown.riseMs);
        EXPECT_EQ(r.overshoot, shown.overshoot);
        expectNeedleFollows(*p);
        expectHoldValuesFollow(*p);
    }

    // At its own rate: the same times in milliseconds, within half a percent.
    const auto r = responseOf(pathsOf(otherRate, toneFor(1.0, 6.0, 96000.0)).needle, 96000.0);
    EXPECT_NEAR(r.riseMs, shown.riseMs, 0.005 * shown.riseMs);
    EXPECT_NEAR(r.overshoot, shown.overshoot, 1e-3);
    expectNeedleFollows(otherRate);
    expectHoldValuesFollow(otherRate);
    EXPECT_NEAR(otherRate.getHoldLength(), 7000.03 * 96.0, 1.0);
}

// A new hold time changes the holds, never the needles: the other instance's
// needle goes on exactly as without the change, while its hold length follows.
TEST_F(KelsoInstances, ANewHoldTimeLeavesEveryNeedleAlone)
{
    const auto tone = toneFor(0.8, 1.0, 48000.0);
    const auto run = [&](bool changeHold) {
        useEmptyStore();
        VyrKelsoMAudioProcessor rereading;
        VyrKelsoMAudioProcessor other;
        configure(other, 2, 2, 48000.0, 512);
        auto first = std::vector<std::vector<float>>(tone.size());
        auto second = first;
        for (size_t c = 0; c < tone.size(); ++c)
        {
            first[c].assign(tone[c].begin(), tone[c].begin() + 24000);
            second[c].assign(tone[c].begin() + 24000, tone[c].end());
        }
        process(other, first, { 512 });
        if (changeHold)
        {
            storeValue("vuHold", "0.9");
            rereading.reloadStoredDefaults();
        }
        std::vector<float> needle;
        process(other, second, { 512 }, [&](int) { needle.push_back(other.getNeedleLevel()); });
        expectHoldValuesFollow(other);
        return needle;
    };
    EXPECT_EQ(run(true), run(false));
}
} // namespace
