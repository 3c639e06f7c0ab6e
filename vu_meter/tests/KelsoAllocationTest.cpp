// processBlock and the display read-out must never allocate, nor the editor's
// tick while it holds the callback lock: operator new is counted on the calling
// thread while they run.
#include "EditorTestSupport.h"
#include "KelsoTestSupport.h"

#include "AllocationCounting.h"
#include "TickLockChecks.h"

#include <cmath>

using namespace vyrkelsom;
using namespace vyrkelsom::testing;

namespace
{
// One configuration per pass: the channel layout and host rate, the value given to global setting
// 12 (the mode the metering tests call Precise at 1 and CPU Safe at 0), and the value of parameter
// 1, the display delay.
struct AllocationCase
{
    int ins, outs;
    double rate;
    float measurement;
    float latency;
};

using KelsoRealTime = KelsoTest;

TEST_F(KelsoRealTime, ProcessBlockAndReadOutAllocateNothing)
{
    // Covers mono in with stereo out, both modes, host rates from 44100 to 192000, and display
    // delays of 0, 0.2, 0.5 and 1.
    const AllocationCase cases[] = {
        { 2, 2, 44100.0, 1.0f, 0.2f }, { 2, 2, 96000.0, 1.0f, 0.0f }, { 1, 2, 48000.0, 0.0f, 1.0f },
        { 1, 1, 192000.0, 1.0f, 0.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.ins) + " in, " + juce::String(c.rate));
        // A fresh processor for each case, so nothing prepared for an earlier case is reused.
        VyrKelsoMAudioProcessor p;
        // Set before configure, so preparing for this mode happens outside the counted region.
        p.setGlobalSetting(12, c.measurement);
        configure(p, c.ins, c.outs, c.rate, 512);
        // Hold 0.5 (the Infinity hold), the case's delay, trim 0.7 and trim active: the hold,
        // delay ring and trim paths all run while operator new is counted.
        setParameter(p, 0, 0.5f);
        setParameter(p, 1, c.latency);
        setParameter(p, 2, 0.7f);
        setParameter(p, 3, 1.0f);
        std::vector<std::vector<float>> audio((size_t) c.outs, std::vector<float>(512));
        // Only channel 0 carries the tone, and its peak of 1.2 is above full scale.
        for (int i = 0; i < 512; ++i)
            audio[0][(size_t) i] = (float) (1.2 * std::sin(i * 0.1));
        std::vector<float*> pointers;
        for (auto& channel : audio)
            pointers.push_back(channel.data());
        // The buffer wraps the vectors' storage and is built before counting starts, so the loop's
        // blocks reuse it.
        juce::AudioBuffer<float> buffer(pointers.data(), c.outs, 512);
        juce::MidiBuffer midi;

        // Counts operator new on this thread while the lambda runs; 50 passes of 512 samples give
        // many ring steps.
        EXPECT_EQ(kittest::allocationsDuring([&] {
                      for (int i = 0; i < 50; ++i)
                      {
                          // Taken as the audio thread takes it, so the display read-out below also
                          // runs under the lock.
                          const juce::ScopedLock lock(p.getCallbackLock());
                          p.processBlock(buffer, midi);
                          p.processBlockBypassed(buffer, midi);
                          p.updateDisplayIndex();
                          const float x = p.getDisplayFraction(p.nowInSeconds());
                          p.getDisplayLevel(x);
                          p.getDisplayHold(x);
                          p.resetPeakHold(x);
                          // Clears the count as the LED does once it reaches the limit, so
                          // setOverCount is counted too.
                          if (p.readOverCount() >= VyrKelsoMAudioProcessor::getOverCountLimit())
                              p.setOverCount(0.0);
                      }
                  }),
                  0);
    }
}

// Another instance's reread is taken up at the next block, on the audio thread:
// the processing rate for a new measurement mode is chosen and the needle bank
// redesigned in place, and nothing is allocated.
TEST_F(KelsoRealTime, TakingUpAnotherInstancesRereadAllocatesNothing)
{
    VyrKelsoMAudioProcessor rereading;
    VyrKelsoMAudioProcessor other;
    configure(other, 2, 2, 48000.0, 512);
    std::vector<std::vector<float>> audio(2, std::vector<float>(512, 0.25f));
    std::vector<float*> pointers { audio[0].data(), audio[1].data() };
    juce::AudioBuffer<float> buffer(pointers.data(), 2, 512);
    juce::MidiBuffer midi;

    // Stores type B and oversampling 1, read back only by the other instance.
    storeValue("vuType", "1");
    storeValue("vuIntegration", "1");
    storeValue("vuHold", "0.9");
    storeValue("vuOverSampling", "1");
    rereading.reloadStoredDefaults();
    // Read before the block, so a changed hold length shows that the reread was taken up inside
    // the counted block.
    const float holdLengthBefore = other.getHoldLength();
    EXPECT_EQ(kittest::allocationsDuring([&] {
                  const juce::ScopedLock lock(other.getCallbackLock());
                  other.processBlock(buffer, midi);
              }),
              0);
    EXPECT_NE(other.getHoldLength(), holdLengthBefore);
    // 0.85 is the Q start the concurrency test expects after a type B reread.
    EXPECT_EQ(other.getNeedleBank().getQStart(), 0.85);
    // 48000 times 4: the reread mode oversamples at this host rate.
    EXPECT_EQ(other.getProcessingRate(), 192000.0);
}

using KelsoTickUnderTheLock = editortest::EditorFixture;

TEST_F(KelsoTickUnderTheLock, AllocatesNothing)
{
    kittest::checkTheTickAllocatesNothingWhileItHoldsTheCallbackLock(*processor, *editor, *front().meter);
}
} // namespace
