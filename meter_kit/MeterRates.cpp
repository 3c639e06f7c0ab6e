/*
 * Derives what a meter needs from a rate: a fallback host rate, history slot length and its
 * fractional carry, trim smoothing, and the oversampling choice.
 */
#include "MeterRates.h"

#include "SafeNumbers.h"

#include <algorithm>
#include <cmath>

namespace vyrkit
{
double usableSampleRate(double rate) noexcept
{
    return (std::isfinite(rate) && rate > 0.0) ? rate : 44100.0;
}

int ringStepFor(double processingRate) noexcept
{
    return truncToInt(processingRate * static_cast<double>(0.001f));
}

std::uint32_t ringStepFractionFor(double meterRate, double processingRate) noexcept
{
    if (meterRate >= 22050.0 && meterRate <= 192000.0)
        return 0;
    // At 8999 Hz the ring step is 8, so the fraction is about 0.999 of a step.
    const double fraction = processingRate / 1000.0 - static_cast<double>(ringStepFor(processingRate));
    // Negative when the float constant makes the ring step one more than a thousandth of the rate;
    // either way, no carry.
    if (! (fraction > 0.0 && fraction < 1.0))
        return 0;
    return static_cast<std::uint32_t>(std::min(fraction * 4294967296.0, 4294967295.0));
}

float trimSmoothingFor(double rate) noexcept
{
    const float coefficient = static_cast<float>(static_cast<double>(trimGlideConstant) / rate);
    return coefficient > 1.0f ? 1.0f : coefficient;
}

int oversamplingFactorFor(double meterRate) noexcept
{
    if (meterRate > 100000.0)
        return 0;
    return meterRate > 88200.0 ? 2 : 4;
}

int oversamplingOnFor(float measurementValue) noexcept
{
    return truncToInt(static_cast<double>(measurementValue) + 0.5) != 0 ? 1 : 0;
}
} // namespace vyrkit
