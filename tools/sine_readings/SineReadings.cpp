// What each meter's needle reads for a steady 1 kHz sine at a range of levels,
// with every setting at its default (an empty settings store), and the sine
// level that reads 0 on its dial: 0 dB on the peak programme scales, 0 VU on the
// VU scale. Both dials are marked in decibels of the needle value, 1.0 being 0.
//
//   sine_readings [RATE]    (default 48000 Hz)
//
// Levels are dBFS of the sine's peak, so a full-scale sine is 0 dBFS. The sine
// plays on both channels of a stereo input; a needle settles for three seconds,
// then is read after every frame for one second (frame-long blocks), and the
// reading is the mean needle value in decibels, with the ripple's extremes.
#include "VyrKelsoMAudioProcessor.h"
#include "VyrTarvoAudioProcessor.h"
#include "VyrTarvoMAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
constexpr double sineHz = 1000.0;
constexpr double settleSeconds = 3.0;
constexpr double readSeconds = 1.0;

struct Reading
{
    double meanDb, lowestDb, highestDb;
};

double decibels(double v) { return 20.0 * std::log10(std::max(v, 1.0e-12)); }

// A meter as the tool drives it: a fresh processor, and its (first) needle.
struct MeterUnderTest
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioProcessor>()> create;
    std::function<double(juce::AudioProcessor&)> needle;
    std::function<juce::String(juce::AudioProcessor&)> referenceText;
};

Reading readSine(const MeterUnderTest& meter, double levelDb, double rate)
{
    auto processor = meter.create();
    auto& p = *processor;
    constexpr int settleBlock = 1024;
    p.setPlayConfigDetails(2, 2, rate, settleBlock);
    p.prepareToPlay(rate, settleBlock);

    const double amplitude = std::pow(10.0, levelDb / 20.0);
    const double step = 2.0 * juce::MathConstants<double>::pi * sineHz / rate;
    long long frame = 0;
    juce::MidiBuffer midi;
    auto play = [&](juce::AudioBuffer<float>& buffer) {
        for (int i = 0; i < buffer.getNumSamples(); ++i, ++frame)
        {
            const auto x = static_cast<float>(amplitude * std::sin(step * static_cast<double>(frame % 48000000)));
            buffer.setSample(0, i, x);
            buffer.setSample(1, i, x);
        }
        p.processBlock(buffer, midi);
    };

    juce::AudioBuffer<float> settle(2, settleBlock);
    const auto settleFrames = static_cast<long long>(settleSeconds * rate);
    while (frame < settleFrames)
        play(settle);

    juce::AudioBuffer<float> one(2, 1);
    const auto readFrames = static_cast<int>(readSeconds * rate);
    double sum = 0.0, lowest = std::numeric_limits<double>::max(), highest = 0.0;
    for (int i = 0; i < readFrames; ++i)
    {
        play(one);
        const double v = meter.needle(p);
        sum += v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    p.releaseResources();
    return { decibels(sum / readFrames), decibels(lowest), decibels(highest) };
}

void report(const MeterUnderTest& meter, double rate)
{
    auto probe = meter.create();
    std::printf("%s, reference %s, %.0f Hz:\n", meter.name, meter.referenceText(*probe).toRawUTF8(), rate);
    probe.reset();
    std::printf("  sine dBFS   reads dB   ripple dB          reads 0 at dBFS\n");
    for (double level = -36.0; level <= 0.0; level += 6.0)
    {
        const auto r = readSine(meter, level, rate);
        std::printf("  %9.1f   %+8.2f   %+7.2f..%+6.2f   %9.2f\n", level, r.meanDb, r.lowestDb, r.highestDb,
                    level - r.meanDb);
    }
    // The needles are linear in the sine's amplitude, so one step from a level
    // near the answer lands on it; a second step shows how well it does.
    double level = -12.0;
    for (int i = 0; i < 3; ++i)
        level -= readSine(meter, level, rate).meanDb;
    const auto check = readSine(meter, level, rate);
    std::printf("  reads 0 (%+.3f dB) for a sine at %.2f dBFS\n\n", check.meanDb, level);
}
} // namespace

int main(int argc, char** argv)
{
    const double rate = argc > 1 ? std::atof(argv[1]) : 48000.0;
    if (argc > 2 || ! (rate >= 22050.0 && rate <= 192000.0))
    {
        std::fprintf(stderr, "usage: %s [RATE] (22050 to 192000 Hz)\n", argv[0]);
        return 2;
    }

    // Every setting at its default: a settings store of the tool's own, empty,
    // in $TMPDIR or /tmp, removed at the end.
    std::string configHome = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                 .getChildFile("vyr-sine-readings-XXXXXX")
                                 .getFullPathName()
                                 .toStdString();
    if (::mkdtemp(configHome.data()) == nullptr)
    {
        std::perror("mkdtemp");
        return 1;
    }
    ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    {
        juce::ScopedJuceInitialiser_GUI juce;
        using vyrkelsom::VyrKelsoMAudioProcessor;
        using vyrtarvo::VyrTarvoAudioProcessor;
        using vyrtarvom::VyrTarvoMAudioProcessor;
        const MeterUnderTest meters[] = {
            { "Vyr Tarvo (left needle)", [] { return std::make_unique<VyrTarvoAudioProcessor>(); },
              [](juce::AudioProcessor& p) { return static_cast<VyrTarvoAudioProcessor&>(p).getNeedleLevel(0); },
              [](juce::AudioProcessor&) {
                  return VyrTarvoAudioProcessor::getSettingText(vyrkit::peak_programme::referenceSetting);
              } },
            { "Vyr Tarvo (right needle)", [] { return std::make_unique<VyrTarvoAudioProcessor>(); },
              [](juce::AudioProcessor& p) { return static_cast<VyrTarvoAudioProcessor&>(p).getNeedleLevel(1); },
              [](juce::AudioProcessor&) {
                  return VyrTarvoAudioProcessor::getSettingText(vyrkit::peak_programme::referenceSetting);
              } },
            { "Vyr KelsoM", [] { return std::make_unique<VyrKelsoMAudioProcessor>(); },
              [](juce::AudioProcessor& p) {
                  return static_cast<double>(static_cast<VyrKelsoMAudioProcessor&>(p).getNeedleLevel());
              },
              [](juce::AudioProcessor& p) {
                  return static_cast<VyrKelsoMAudioProcessor&>(p).getSettingText(VyrKelsoMAudioProcessor::referenceSetting);
              } },
            { "Vyr TarvoM", [] { return std::make_unique<VyrTarvoMAudioProcessor>(); },
              [](juce::AudioProcessor& p) { return static_cast<VyrTarvoMAudioProcessor&>(p).getNeedleLevel(); },
              [](juce::AudioProcessor& p) {
                  return static_cast<VyrTarvoMAudioProcessor&>(p).getSettingText(VyrTarvoMAudioProcessor::firstSettingTextIndex
                                                                                + VyrTarvoMAudioProcessor::referenceSetting);
              } },
        };
        for (const auto& meter : meters)
            report(meter, rate);
    }
    juce::File(configHome).deleteRecursively();
    return 0;
}
