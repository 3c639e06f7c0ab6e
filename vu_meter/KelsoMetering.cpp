// VU metering: the processing rate for the host rate and measurement mode, and
// the per-block loop that trims the audio and drives the needle, the hold, the
// over count and the history rings.
#include "VyrKelsoMAudioProcessor.h"

#include "KelsoSettings.h"
#include "MeterChannels.h"
#include "MeterFrontEnd.h"
#include "MeterRates.h"
#include "SafeNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

// A lambda's GNU attribute goes after noexcept for GCC and before it for clang
// (the sanitizer and fuzz builds).
#if defined(__clang__)
#define KELSO_NOEXCEPT_ALWAYS_INLINE __attribute__((always_inline)) noexcept
#else
#define KELSO_NOEXCEPT_ALWAYS_INLINE noexcept __attribute__((always_inline))
#endif

namespace vyrkelsom
{
using vyrkit::truncToInt;

void VyrKelsoMAudioProcessor::fillRings(float level, float hold) noexcept
{
    history.fill(level, hold);
    historyPosition.clear();
}

// The oversampling factor and processing rate for meterRate, the needle bank at
// that rate, the hold values and the ring step.
void VyrKelsoMAudioProcessor::chooseProcessingRate(double r) noexcept
{
    auto& s = processWideSettings();
    const double processingRateBefore = processingRate;
    meterRate = r;
    processingRate = r;
    processingFactor = 0;
    processingForMode = s.oversamplingOn;

    if (processingForMode == 1)
    {
        if (r > 100000.0)
            s.oversamplingFactor = 0;
        else
        {
            processingFactor = r > 88200.0 ? 2 : 4;
            processingRate = processingFactor * r;
            interpolation.restart(processingFactor);
            s.oversamplingFactor = processingFactor;
        }
    }

    needleBank.setSampleRate(processingRate);
    designNeedle();

    // The hold counter counts processed points: at a new processing rate it
    // counts on from the same time since the hold's last rise, so that the hold
    // keeps its time across a change of the measurement mode or of the host's
    // rate (counted on as it was, four times as many points a second would end a
    // hold at once that had run a quarter of its time). A counter stopped at its
    // limit stays beyond any hold length.
    if (processingRate != processingRateBefore && processingRateBefore > 0.0)
        holdCounter = static_cast<float>(static_cast<double>(holdCounter) * processingRate / processingRateBefore);

    setRateDependentValues();
    ringStep = vyrkit::ringStepFor(processingRate);
    ringStepFraction = vyrkit::ringStepFractionFor(meterRate, processingRate);
}

void VyrKelsoMAudioProcessor::setRateDependentValues() noexcept
{
    const auto& s = processWideSettings();
    holdFromMs = s.holdTimeMs;
    releaseFromIntegrationMs = s.integrationMs;
    holdLength = static_cast<float>(holdFromMs * 0.001 * processingRate);
    // The hold needle falls to a sixteenth of its value in the integration time.
    const double release = 1.0 - std::pow(0.0625, 1.0 / (processingRate * releaseFromIntegrationMs * 0.001));
    holdRelease = std::isfinite(release) ? static_cast<float>(release) : 1.0f;
}

void VyrKelsoMAudioProcessor::prepareToPlay(double sampleRate, int)
{
    // The editor's timer reads this state under the callback lock.
    const juce::ScopedLock lock(getCallbackLock());

    // The needle runs at the rate the samples arrive at, whatever the host's: at
    // any other rate its rise and fall, the hold and the display delay would be
    // off by the ratio.
    const double rate = vyrkit::usableSampleRate(sampleRate);
    chooseProcessingRate(rate);

    input.prepare(rate, trimTargetGain);
}

// The history goes on, here as in prepareToPlay, since a slot is about a
// millisecond at every processing rate: the delayed display keeps showing what
// the needle read, and an over it has not yet reached lights the LED when it
// does. Emptied, it would drop the delayed needle to rest for the length of
// the delay and lose that over.
void VyrKelsoMAudioProcessor::updateProcessingRate()
{
    const juce::ScopedLock lock(getCallbackLock());
    chooseProcessingRate(meterRate);
}

void VyrKelsoMAudioProcessor::releaseResources()
{
    {
        const juce::ScopedLock lock(getCallbackLock());
        needleBank.reset();
        needleBank.applyQRamp();
        input.release(trimTargetGain);

        needleLevel = -0.05f;
        holdNeedle = -0.05f;
        holdCounter = 0.0f;
        holdNeedleAtBlockStart = -0.05f;
        overSamples = 0.0;
        // The history rests with the needle.
        fillRings(-0.05f, -0.05f);
    }
    updateProcessingRate();
}

// At the first call of a host block (of n frames or more, when the binding has
// announced it): the block's start values and time stamp. Kept out of line so
// that the block's sample loop stays as it was.
__attribute__((noinline)) void VyrKelsoMAudioProcessor::beginHostBlock(int n) noexcept
{
    const int frames = hostBlockFramesBeginningHere(n);
    if (frames < 1)
        return;
    needleLevelAtBlockStart = needleLevel;
    holdNeedleAtBlockStart = holdNeedle;
    const double hostRate = getSampleRate();
    stampBlock(hostRate > 0.0 ? frames / hostRate : 0.0);
}

void VyrKelsoMAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The settings in force for this block, whichever instance read them.
    followSettings();
    routeAndMeter(buffer);
}

void VyrKelsoMAudioProcessor::routeAndMeter(juce::AudioBuffer<float>& buffer)
{
    // A hold restart a host thread asked for.
    applyPendingHoldRestart();

    const int n = buffer.getNumSamples();
    // 1. Channels: outputs without an input are silent, except that a single
    // input is copied, untrimmed, to the second output. A block without an input
    // or without frames is not metered, and leaves the display as it was.
    const int ins = vyrkit::routeMeterChannels(*this, buffer);
    if (ins < 1 || n < 1)
        return;
    const bool stereo = ins >= 2;

    // 2. and 3. The start values and time stamp of the host block.
    beginHostBlock(n);

    // The settings and parameters in force for this block.
    const auto& s = processWideSettings();
    const int factor = processingFactor;
    const double inverseReference = s.inverseReference;
    const double threshold = settings::overThreshold(s.overReferenceStep, inverseReference);
    const double overLimit = s.overCount;
    // The display delay, read once for the block. One that has just gone on shows
    // nothing from before: the rings start from the needle and hold as they
    // stand now.
    const bool writeHistory = latencyMs > 0;
    if (historyPosition.blockStartsHistory(writeHistory))
        history.startAfresh(needleLevel, holdNeedle, historyPosition.writeIndex, overLimit);
    const double release = holdRelease;
    const float length = holdLength;

    float needle = needleLevel;
    float hold = holdNeedle;
    float counter = holdCounter;
    double overs = overSamples;

    NeedleFilterBank::Run needleRun(needleBank);

    // One processed point of both channels: rectified mean, needle, over count,
    // hold and history. Inlined at every point of the loop: left to itself, the
    // compiler calls it at some of them, and which ones turns on a few
    // instructions more or less (the oversampled loop at 96 kHz then runs 14 %
    // slower).
    const auto meter = [&](const float (&v)[2]) KELSO_NOEXCEPT_ALWAYS_INLINE {
        const float m = stereo ? (std::abs(v[0]) + std::abs(v[1])) * 0.5f : std::abs(v[0]);
        const double level = m * inverseReference;

        needle = needleRun.process(level * 1.56);

        if (static_cast<double>(static_cast<float>(level)) >= threshold)
            overs += 1.0;
        else if (overs < overLimit)
            overs = 0.0;

        if (needle >= hold)
        {
            hold = needle;
            counter = 0.0f;
        }
        if (counter >= length)
            hold = static_cast<float>(hold + (0.0 - hold) * release);
        // A float counter stops at 2^24, far beyond any hold length: once released,
        // the hold stays released.
        counter += 1.0f;

        if (writeHistory && historyPosition.step(ringStep, ringStepFraction))
            history.write(historyPosition.writeIndex, needle, hold, overs, overLimit);
    };

    // With one input the silent right channel is interpolated too.
    vyrkit::meterBlock(input, buffer, stereo, factor, trimTargetGain, trimEnabled != 0, interpolation, 2, meter);

    needleLevel = needle;
    holdNeedle = hold;
    holdCounter = counter;
    overSamples = overs;
    if (writeHistory)
        history.blockWritten(historyPosition.slotsWrittenInBlock(static_cast<long long>(n) * std::max(factor, 1), ringStep));
}
} // namespace vyrkelsom
