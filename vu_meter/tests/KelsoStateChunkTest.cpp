// The instance state: the exact bytes a new instance saves, the round trip, and
// chunks that are malformed, foreign or partial.
#include "KelsoTestSupport.h"

#include "KelsoSettings.h"
#include "StateChunkChecks.h"

#include <string>

using namespace vyrkelsom;
using namespace vyrkelsom::testing;
using namespace kittest;

namespace
{
using KelsoState = KelsoTest;

// A fresh instance, with no parameter or setting touched, must save exactly this element under
// this tag.
TEST_F(KelsoState, ANewInstanceSavesExactlyThisChunk)
{
    checkANewInstanceSavesExactly<VyrKelsoMAudioProcessor>(
        "<VYRKELSOMsettings hold=\"0\" trim=\"0.5\" active=\"0\" signature=\"M Track\" latency=\"0\" size=\"0\"/>",
        "VYRKELSOMsettings");
}

TEST_F(KelsoState, EveryValueRoundTripsAndReachesTheHostInOrder)
{
    // The four values fill parameters 0 to 3 in index order: hold 1.0, latency 0.123, trim 0.6 and
    // active 1.0, as the pairs in `order` confirm.
    VyrKelsoMAudioProcessor a, b;
    // Twenty significant digits of the float widened to double.
    const auto heard = checkEveryAttributeRoundTrips(a, b, { 1.0f, 0.123f, 0.6f, 1.0f }, "Bass & <Drums> \"2\"",
                                                     { "trim=\"0.60000002384185791016\"" });
    // The restored normalised values show in units: trim 0.6 reads as 4.0 dB, latency 0.123 as 123
    // ms and hold 1.0 as hold mode 2.
    EXPECT_EQ(parameterText(b, 2), "4.0 dB");
    EXPECT_EQ(b.getLatencyMs(), 123);
    EXPECT_EQ(b.getHoldMode(), 2.0f);
    // The host hears the restored values from the last index down to the first, each as a pair of
    // index and value.
    const std::vector<std::pair<int, float>> order = { { 3, 1.0f }, { 2, 0.6f }, { 1, 0.123f }, { 0, 1.0f } };
    EXPECT_EQ(heard, order);
}

TEST_F(KelsoState, TheTagComparesWithoutRegardToCase)
{
    VyrKelsoMAudioProcessor p;
    // The tag matches in mixed case, and trim 1 then reads as 20.0 dB.
    restoreState(p, chunkOf("<vyrkelsomSETTINGS trim=\"1\" active=\"1\"/>"));
    EXPECT_EQ(parameter(p, 2), 1.0f);
    EXPECT_EQ(parameterText(p, 2), "20.0 dB");
}

TEST_F(KelsoState, MalformedOrForeignChunksChangeNothing)
{
    checkChunksOfNoStateChangeNothing<VyrKelsoMAudioProcessor>("VYRKELSOMsettings", VyrKelsoMAudioProcessor::trimParameter);
}

TEST_F(KelsoState, StatesAtTheReaderBoundsRoundTrip)
{
    checkStatesAtTheReaderBoundsRoundTrip<VyrKelsoMAudioProcessor>("VYRKELSOMsettings");
}

TEST_F(KelsoState, ATrackNameThatAloneMakesTheStateTooLargeIsLeftOut)
{
    checkATrackNameThatAloneMakesTheStateTooLargeIsLeftOut<VyrKelsoMAudioProcessor>({ 1.0f, 0.123f, 0.6f, 1.0f });
}

TEST_F(KelsoState, WhateverAnInstanceHoldsIsRestored)
{
    checkWhateverAnInstanceHoldsIsRestored<VyrKelsoMAudioProcessor>();
}

// One restore case: the chunk to restore, and the parameter values, signature and size expected
// after restoring it over the values the test sets first.
struct AttributeCase
{
    const char* name;
    const char* element;
    // In parameter order these are indices 0, 2, 3 and 1.
    float hold, trim, active, latency;
    const char* signature;
    int size;
};

TEST_F(KelsoState, MissingOrOddAttributesKeepOrNormaliseTheValues)
{
    const AttributeCase cases[] = {
        // Missing attributes keep the present values (set before the restore).
        { "only trim", "<VYRKELSOMsettings trim=\"0.25\"/>", 1.0f, 0.25f, 1.0f, 0.5f, "Kept", 1 },
        { "no signature, no size", "<VYRKELSOMsettings hold=\"0\"/>", 0.0f, 0.75f, 1.0f, 0.5f, "Kept", 1 },
        // Text without a number reads as 0; "nan" and "inf" are no numbers here.
        { "garbage", "<VYRKELSOMsettings trim=\"abc\" hold=\"nan\" latency=\"inf\"/>", 0.0f, 0.0f, 1.0f, 0.0f, "Kept", 1 },
        // A number beyond the float range is no value either.
        { "huge", "<VYRKELSOMsettings trim=\"1e300\"/>", 1.0f, 0.0f, 1.0f, 0.5f, "Kept", 1 },
        // The window has two sizes.
        { "size 7", "<VYRKELSOMsettings size=\"7\"/>", 1.0f, 0.75f, 1.0f, 0.5f, "Kept", 1 },
        { "size -1", "<VYRKELSOMsettings size=\"-1\"/>", 1.0f, 0.75f, 1.0f, 0.5f, "Kept", 1 },
        { "size 0", "<VYRKELSOMsettings size=\"0\" signature=\"\"/>", 1.0f, 0.75f, 1.0f, 0.5f, "", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VyrKelsoMAudioProcessor p;
        // Starting values that differ from the defaults, so that a kept value can be told from a
        // reset one.
        setParameter(p, 0, 1.0f);
        setParameter(p, 1, 0.5f);
        setParameter(p, 2, 0.75f);
        setParameter(p, 3, 1.0f);
        p.setSignature("Kept");
        // `getSizeFlag` gives a writable flag; `load` below reads what the restore left in it.
        p.getSizeFlag() = 1;
        restoreState(p, chunkOf(c.element));
        EXPECT_EQ(parameter(p, 0), c.hold);
        EXPECT_EQ(parameter(p, 2), c.trim);
        EXPECT_EQ(parameter(p, 3), c.active);
        EXPECT_EQ(parameter(p, 1), c.latency);
        EXPECT_EQ(p.getSignature(), c.signature);
        EXPECT_EQ(p.getSizeFlag().load(), c.size);
        // The gain derived from trim stays finite for every case, including text that reads as no
        // number.
        EXPECT_TRUE(std::isfinite(p.getTrimTargetGain()));
    }
}

TEST_F(KelsoState, RestoringTheHoldModeKeepsOrForgetsTheInfinityHold)
{
    VyrKelsoMAudioProcessor p;
    configure(p, 2, 2, 44100.0, 441);
    setParameter(p, 0, 0.5f);
    auto audio = sine(2, 4410, 1000.0, 44100.0, 0.2);
    process(p, audio, { 441 });
    // Asking for the display hold after a second of tone leaves a positive infinity hold, which
    // the assertion below requires.
    p.getDisplayHold(0.0f);
    const double held = p.getInfinityHold();
    ASSERT_GT(held, 0.0);
    restoreState(p, chunkOf("<VYRKELSOMsettings hold=\"0.5\"/>"));
    EXPECT_EQ(p.getSettingText(0), "Infinity");
    // Restoring hold mode Infinity keeps the captured value; restoring Off resets it to -0.05.
    EXPECT_EQ(p.getInfinityHold(), held);
    restoreState(p, chunkOf("<VYRKELSOMsettings hold=\"0\"/>"));
    EXPECT_EQ(p.getSettingText(0), "Off");
    EXPECT_EQ(p.getInfinityHold(), -0.05);
}

TEST_F(KelsoState, TheSettingsAreNeverPartOfTheState)
{
    VyrKelsoMAudioProcessor p;
    // Setting 7 is the integration time, so 1.0 selects the longest one before the state is saved.
    p.setGlobalSetting(7, 1.0f);
    juce::MemoryBlock block;
    p.getStateInformation(block);
    p.setGlobalSetting(7, 0.0f);
    restoreState(p, block);
    // The restore leaves setting 7 at 53 ms, the value shown for 0, because the saved chunk holds
    // no text containing "vu".
    EXPECT_EQ(p.getSettingText(7), "53ms");
    EXPECT_EQ(chunkText(block).find("vu"), std::string::npos);
}
} // namespace
