#pragma once

#include <cstdint>

namespace vyrkit
{
// Rate rules every meter processor shares.

// A host rate that is zero, negative or not finite never reaches a filter design
// or the trim smoothing: 44100 stands in for it.
double usableSampleRate(double rate) noexcept;

// History slots per processed step: one slot per whole number of steps in a
// millisecond (0.001 as the single-precision constant).
int ringStepFor(double processingRate) noexcept;

// What a history slot of ringStepFor steps falls short of a millisecond, in
// 2^-32 processed steps (a fraction of one step), which the slots carry from
// one to the next: at host rates from 22050 to 192000 Hz nothing (there the
// whole ring step is the slot, 0.23 % short at the usual rates, and the display
// delay stays as it always was); below and above, the slots average a
// millisecond to a 2^-32 step, so that the delay keeps its time at any rate
// (at 8999 Hz a slot of 8 steps would otherwise last 0.889 ms, 11 % short).
std::uint32_t ringStepFractionFor(double meterRate, double processingRate) noexcept;

// The constant of the trim glide: 22.05 as the float just above it. 22.05f
// rounds to the float below (22.049999237060547), which would shift every glide
// and every trimmed sample by about 1e-7.
constexpr float trimGlideConstant = 22.05000114440918f;

// The one-pole smoothing coefficient of the trim gain for the host rate: the
// constant over the rate, stored as float (0.0005 at 44100 Hz). It never exceeds
// 1: at rates below 22.05 Hz the quotient would make each step overshoot the
// target by more than it was away, and the gain would grow until it overflows;
// with 1 the gain takes its target at once.
float trimSmoothingFor(double rate) noexcept;

// The oversampling the measurement mode gives at a meter rate: none above
// 100000 Hz, two steps per sample above 88200 Hz, four at or below.
int oversamplingFactorFor(double meterRate) noexcept;

// Whether a measurement-mode value meters "Precise": 1 when the whole part of
// the value plus 0.5 is anything but 0 (0.5 and above, which a settings file
// may hold, and -1.5 and below), else 0. The mode is stored as this 0 or 1,
// never as the whole part itself: the texts, the stereo meter's button and the
// choice of the oversampling all read the one value, so a value of 1.5 or more
// cannot show "Precise" while the meter runs unoversampled.
int oversamplingOnFor(float measurementValue) noexcept;
} // namespace vyrkit
