/*
 * Times the needle display: how far it has glided through the last block, and how long a new block
 * glides.
 */
#include "NeedleReadout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyrkit::readout
{
float displayFraction(double nowSeconds, double lastBlockTime, double glide) noexcept
{
    if (! (glide > 0.0))
        return 0.0f;
    const double fraction = (nowSeconds - lastBlockTime) / glide;
    if (! std::isfinite(fraction) || fraction < 0.0)
        return 0.0f;
    return static_cast<float>(std::min(fraction, static_cast<double>(std::numeric_limits<float>::max())));
}

double glideDuration(double duration, double now, double lastTime, double lastGlide) noexcept
{
    if (! (duration < lastGlide))
        return duration;
    const double untilLastGlideEnds = lastTime + lastGlide - now;
    // Duration 0.0002, lastGlide 0.01, lastTime 1.0, now 1.008: 0.002 remains, which is above the
    // resolution, so the block glides 0.002.
    return std::max(duration, std::min(lastGlide, std::max(untilLastGlideEnds, stampResolution)));
}
} // namespace vyrkit::readout
