// The processor under the threads that reach it at once: the audio thread in
// processBlock under the callback lock, a host thread automating, restoring and
// re-preparing, and the message thread rereading the settings and reading the
// display under a try-lock. Meant for the ThreadSanitizer build; in a plain
// build it checks that the values stay sane.
#include "KelsoTestSupport.h"

#include "KelsoSettings.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace vyrkelsom;
using namespace vyrkelsom::testing;

namespace
{
using KelsoConcurrency = KelsoTest;

TEST_F(KelsoConcurrency, AudioHostAndMessageThreadsTogether)
{
    storeValue("vuOverSampling", "1");
    VyrKelsoMAudioProcessor p;
    configure(p, 2, 2, 44100.0, 256);
    setParameter(p, 1, 0.05f);
    juce::MemoryBlock state;
    p.getStateInformation(state);

    std::atomic<bool> stop { false };
    std::thread audio([&] {
        auto buffer = sine(2, 256, 440.0, 44100.0, 0.8);
        juce::MidiBuffer midi;
        while (! stop)
        {
            std::vector<float*> pointers = { buffer[0].data(), buffer[1].data() };
            juce::AudioBuffer<float> block(pointers.data(), 2, 256);
            const juce::ScopedLock lock(p.getCallbackLock());
            p.processBlock(block, midi);
        }
    });
    std::thread host([&] {
        for (int i = 0; i < 300; ++i)
        {
            setParameter(p, i % 4, (float) (i % 7) / 6.0f);
            if (i % 10 == 0)
                p.setStateInformation(state.getData(), (int) state.getSize());
            if (i % 25 == 0)
                p.prepareToPlay(i % 50 == 0 ? 48000.0 : 44100.0, 256);
            p.setSignature(juce::String(i));
        }
    });

    for (int i = 0; i < 100; ++i)
    {
        if (i % 10 == 0)
        {
            storeValue("vuOverSampling", i % 20 == 0 ? "0" : "1");
            storeValue("vuType", i % 30 == 0 ? "1" : "0");
            p.reloadStoredDefaults();
        }
        const juce::ScopedTryLock lock(p.getCallbackLock());
        if (lock.isLocked())
        {
            p.updateDisplayIndex();
            const float x = p.getDisplayFraction(p.nowInSeconds());
            EXPECT_TRUE(std::isfinite(p.getDisplayLevel(x)));
            EXPECT_TRUE(std::isfinite(p.getDisplayHold(x)));
            p.resetPeakHold(x);
            if (p.readOverCount() >= VyrKelsoMAudioProcessor::getOverCountLimit())
                p.setOverCount(0.0);
        }
        p.getSettingText(5);
        p.getSignature();
    }

    host.join();
    stop = true;
    audio.join();
    EXPECT_TRUE(std::isfinite(p.getNeedleLevel()));
}

// One instance plays on its audio thread while another, on the message thread,
// rereads a VU type, integration and hold time that change every time: the
// playing instance takes each up at its next block, under its own callback lock.
TEST_F(KelsoConcurrency, AnotherInstancesRereadsWhileThisOnePlays)
{
    VyrKelsoMAudioProcessor playing;
    configure(playing, 2, 2, 48000.0, 256);
    const auto processOneBlock = [&playing](std::vector<std::vector<float>>& buffer) {
        std::vector<float*> pointers = { buffer[0].data(), buffer[1].data() };
        juce::AudioBuffer<float> block(pointers.data(), 2, 256);
        juce::MidiBuffer midi;
        const juce::ScopedLock lock(playing.getCallbackLock());
        playing.processBlock(block, midi);
    };

    std::atomic<bool> stop { false };
    std::thread audio([&] {
        auto buffer = sine(2, 256, 440.0, 48000.0, 0.8);
        while (! stop)
            processOneBlock(buffer);
    });

    VyrKelsoMAudioProcessor rereading;
    for (int i = 0; i < 60; ++i)
    {
        storeValue("vuType", i % 2 == 1 ? "1" : "0");
        storeValue("vuIntegration", juce::String((i % 5) * 0.25));
        storeValue("vuHold", juce::String((i % 3) * 0.4));
        rereading.reloadStoredDefaults();
        std::this_thread::yield();
    }
    stop = true;
    audio.join();

    auto buffer = sine(2, 256, 440.0, 48000.0, 0.8);
    processOneBlock(buffer);
    EXPECT_TRUE(std::isfinite(playing.getNeedleLevel()));
    // The last reread: type B, integration 1697 ms shown, hold 4 s.
    const auto& s = processWideSettings();
    EXPECT_EQ(playing.getNeedleBank().getQStart(), 0.85);
    EXPECT_EQ(playing.getNeedleBank().getSection(0).getFrequency(), VyrKelsoMAudioProcessor::getNeedleCutoff());
    EXPECT_EQ(playing.getHoldLength(), (float) (s.holdTimeMs * 0.001 * 48000.0));
    EXPECT_EQ(playing.getHoldRelease(),
              (float) (1.0 - std::pow(0.0625, 1.0 / (48000.0 * s.integrationMs * 0.001))));
}
} // namespace
