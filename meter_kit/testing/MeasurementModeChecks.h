#pragma once

// The measurement mode as a user meets it: whatever value a host call or a
// settings file brings, what the meter shows of the mode (its "Precise" or
// "CPU Safe" text, the stereo meter's button) is what it does (the rate it
// meters at). Each meter gives the three ways to reach it.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>

namespace kittest
{
struct MeasurementModeCase
{
    float value;
    bool precise;
};

// Values about the point where the mode rounds on, and beyond 1, which only a
// host call can pass (a settings file holds 0..1, and 0.5 among them).
inline constexpr MeasurementModeCase measurementModeCases[] = {
    { 0.0f, false }, { 0.49f, false }, { 0.5f, true }, { 1.0f, true },
    { 1.5f, true },  { 7.0f, true },   { -0.4f, false },
};

struct MeasurementModeProbe
{
    // Sets the mode through the meter's setter.
    std::function<void(float)> set;
    // What the meter shows: true for "Precise" (the button on).
    std::function<bool()> showsPrecise;
    // The rate the meter processes at now.
    std::function<double()> processingRate;
};

// For a meter prepared at 44100 Hz, where "Precise" oversamples four times. Every
// value is set after an off and after an on mode, so that a value that keeps
// the mode and one that changes it are both seen.
inline void checkTheMeasurementModeShowsWhatTheMeterDoes(const MeasurementModeProbe& probe)
{
    for (const auto& c : measurementModeCases)
        for (const float before : { 0.0f, 1.0f })
        {
            SCOPED_TRACE(juce::String(c.value) + " after " + juce::String(before));
            probe.set(before);
            probe.set(c.value);
            EXPECT_EQ(probe.showsPrecise(), c.precise);
            EXPECT_EQ(probe.processingRate(), c.precise ? 176400.0 : 44100.0);
        }
}
} // namespace kittest
