/*
 * Turns normalised host setting values into the shared peak programme settings and their derived
 * values, and back into display text. applySetting keeps each raw value, quantises the three times
 * to quarter knob positions, moves those positions through a table and derives milliseconds. The
 * generation counter moves only for a changed time or measurement mode, so instances derive their
 * rate-dependent values again only then. overThreshold and midAttenuation turn the stored
 * selectors into the values a block uses.
 */
#include "PeakProgrammeSettings.h"

#include "DecibelText.h"
#include "MeterRates.h"
#include "SafeNumbers.h"

#include <cmath>

namespace vyrkit::peak_programme
{
namespace
{
struct PositionMapping
{
    float from, to;
};

constexpr PositionMapping tableA[] = {
    { 1.75f, 1.6f }, { 2.0f, 1.7f }, { 6.0f, 6.25f }, { 6.25f, 6.4f }, { 8.0f, 8.095f },
    { 10.0f, 10.4f }, { 10.25f, 10.45f }, { 10.5f, 10.6f }, { 11.75f, 11.6f }, { 12.0f, 11.73f },
    { 14.0f, 14.12f }, { 16.0f, 16.09f }, { 18.0f, 18.47f }, { 18.25f, 18.5f }, { 18.5f, 18.65f },
};

constexpr PositionMapping tableB[] = {
    { 1.75f, 1.6f }, { 2.0f, 1.7f }, { 5.75f, 5.6f }, { 6.0f, 5.7f }, { 8.0f, 8.155f },
    { 11.75f, 11.6f }, { 12.0f, 11.76f }, { 14.0f, 14.47f }, { 14.25f, 14.52f }, { 14.5f, 14.6f },
    { 16.0f, 16.025f }, { 18.0f, 18.451f }, { 18.25f, 18.5f }, { 18.5f, 18.6f },
};

template <size_t N>
float mapPosition(const PositionMapping (&table)[N], float position) noexcept
{
    // Rows match by exact float equality, which holds because quantised positions are multiples of
    // 0.25 and exactly representable; a position not listed, such as 4, passes through unchanged.
    for (const auto& row : table)
        if (position == row.from)
            return row.to;
    return position;
}

// 100 ms to 10 s from a mapped knob position.
double timeMs(float position) noexcept
{
    // Exponential in the position: 0 gives 100 ms, 10 gives 1000 ms, 20 gives 10000 ms.
    return std::pow(100.0, static_cast<double>(static_cast<float>(position * 0.05))) * 100.0;
}

// A new time or measurement mode: every instance derives its own values again.
void ballisticsChanged(PeakProgrammeSettings& s) noexcept
{
    s.ballisticsGeneration.fetch_add(1, std::memory_order_release);
}

// Stores a derived time; true when it differs from the one before.
bool storeTime(RelaxedAtomic<double>& time, double ms) noexcept
{
    // exchange stores and returns the old value in one step, so a value sent again leaves the
    // generation where it was.
    return time.exchange(ms) != ms;
}
} // namespace

float mapIntegrationPosition(float position) noexcept { return mapPosition(tableA, position); }
float mapTimePosition(float position) noexcept { return mapPosition(tableB, position); }

double quantiseTimeSetting(float value) noexcept
{
    // Example: 0.51 gives 40.8, truncated to 40, so 0.5; times 20 at the call sites that is knob
    // position 10, so every position is a quarter step.
    const float product = value * 80.0f;
    return truncToInt(product) * 0.0125;
}

bool applySetting(PeakProgrammeSettings& s, int index, float value) noexcept
{
    switch (index)
    {
        case referenceSetting:
        {
            s.referenceValue = static_cast<double>(value);
            // Maps 0..1 to about -24..0 dB: 0.5 gives 10^-0.6, about 0.251, and 1 gives 1. The
            // generation does not move, as each block reads the inverse gain at its start.
            const double gain = std::pow(10.0, (s.referenceValue * 24.0 - 24.0) * static_cast<double>(0.05f));
            if (gain != s.referenceGain)
            {
                s.referenceGain = gain;
                s.inverseReferenceGain = 1.0 / gain;
            }
            return false;
        }
        case integrationSetting:
        {
            s.integrationValue = quantiseTimeSetting(value);
            const float c = mapIntegrationPosition(static_cast<float>(s.integrationValue * 20.0));
            const float exponent = static_cast<float>(c * 0.05);
            // Position to milliseconds, 0 to 100: position 0 gives 101^0 - 1 = 0, 20 gives 100,
            // and 10 moves to 10.4 and gives about 10 ms.
            if (storeTime(s.integrationMs, std::pow(101.0, static_cast<double>(exponent)) - 1.0))
                ballisticsChanged(s);
            return false;
        }
        case holdSetting:
        {
            s.holdValue = quantiseTimeSetting(value);
            if (storeTime(s.holdMs, timeMs(mapTimePosition(static_cast<float>(s.holdValue * 20.0)))))
                ballisticsChanged(s);
            return false;
        }
        case fallBackSetting:
        {
            s.returnValue = quantiseTimeSetting(value);
            if (storeTime(s.returnMs, timeMs(mapTimePosition(static_cast<float>(s.returnValue * 20.0)))))
                ballisticsChanged(s);
            return false;
        }
        case overCountSetting:
            // One more step, added in double: for an absurd value the whole part
            // stops at the largest int, and one more in int would overflow (to a
            // negative count that lights the over LED for good).
            s.oversValue = value;
            s.overCount = truncToInt(static_cast<double>(value * 9.0f) + 0.5) + 1.0;
            return false;
        case overReferenceSetting:
            s.overReferenceValue = value;
            // Rounded to four selectors, 0, 1/3, 2/3 or 1, which overThreshold tells apart by its
            // quarter boundaries.
            s.overReferenceSelector = truncToInt(static_cast<double>(value * 3.0f) + 0.5) / 3.0;
            return false;
        case midAttenuationSetting:
            s.midValue = static_cast<double>(value);
            return false;
        case measurementSetting:
        {
            s.measureValue = value;
            const int on = oversamplingOnFor(value);
            // Only a real change of oversampling returns true, so the caller recomputes its
            // processing rate once per change.
            if (on == s.oversamplingOn)
                return false;
            s.oversamplingOn = on;
            ballisticsChanged(s);
            return true;
        }
        default:
            return false;
    }
}

juce::String settingText(const PeakProgrammeSettings& s, int index)
{
    switch (index)
    {
        case referenceSetting:
        {
            const double gain = s.referenceGain;
            // Settings start all zero, so before the reference is first applied the gain is 0 and
            // the text reads -100.0dBFS without taking log10 of zero.
            float d = gain > 0.0 ? static_cast<float>(20.0 * std::log10(gain)) : -100.0f;
            if (d <= -100.0f)
                d = -100.0f;
            return decibelsWithUnit(d, 1, "dBFS");
        }
        case integrationSetting:
            return decibelsWithUnit(s.integrationMs, 1, "ms");
        case holdSetting:
            return decibelsWithUnit(s.holdMs * static_cast<double>(0.001f), 2, "s");
        case fallBackSetting:
            return decibelsWithUnit(s.returnMs * static_cast<double>(0.001f), 2, "s");
        default:
            return {};
    }
}

double overThreshold(double selector, double inverseReferenceGain) noexcept
{
    // Selector 0 uses a fixed level that ignores the reference; the others scale with the inverse
    // reference gain.
    if (selector < 0.25)
        return 2.5556419010641385;
    if (selector < 0.5)
        return 0.7071 * inverseReferenceGain;
    if (selector < 0.75)
        return 0.8912509381337456 * inverseReferenceGain;
    return inverseReferenceGain;
}

float midAttenuation(double midValue) noexcept
{
    if (midValue >= 0.6)
        return 0.5f;
    if (midValue >= 0.3)
        return 0.708f;
    return 1.0f;
}
} // namespace vyrkit::peak_programme
