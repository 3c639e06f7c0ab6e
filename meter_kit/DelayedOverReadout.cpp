#include "DelayedOverReadout.h"

// The history ring is this read-out's ring, so its slots wrap as the ring's do.
#include "NeedleReadout.h"

#include <algorithm>

namespace vyrkit
{
using readout::wrapIndex;

void DelayedOverReadout::beginRead(int displayIndex, int delay) noexcept
{
    const int behind = std::clamp(delay, 0, ringSize - 2);
    // The shown slot and the slots before it back to the furthest one read
    // before; readBehind is at most the ring, so the read never reaches a slot
    // the writer has overwritten.
    const int passed = readBehind - behind;
    coversPassed = passed > 0 || carried != 0.0f;
    readSpan = 1;
    if (passed > 0)
    {
        readSpan = passed;
        readBehind = behind;
    }
    readTo = wrapIndex(displayIndex);
}

float DelayedOverReadout::largest(float* ring, const float* mark) noexcept
{
    float result = ring[wrapIndex(readTo - readSpan + 1)];
    for (int i = readSpan - 1; i >= 0; --i)
    {
        float& slot = ring[wrapIndex(readTo - i)];
        result = std::max(result, slot);
        if (mark != nullptr)
            slot = *mark;
    }
    // What the writer carried belongs to slots the display has passed.
    if (carried != 0.0f)
        result = std::max(result, carried);
    carried = 0.0f;
    lastLargest = result;
    return result;
}

float DelayedOverReadout::largestCount(float* ring) noexcept { return largest(ring, nullptr); }

float DelayedOverReadout::largestCount(float* ring, float mark) noexcept { return largest(ring, &mark); }

void DelayedOverReadout::setCount(float* ring, float count) noexcept
{
    for (int i = readSpan - 1; i >= 0; --i)
        ring[wrapIndex(readTo - i)] = count;
}

void DelayedOverReadout::startAfresh(const float* ring, int newestSlot, double overLimit) noexcept
{
    float unread = carried;
    for (int i = 0; i < readBehind; ++i)
        unread = std::max(unread, ring[wrapIndex(newestSlot - i)]);
    clear();
    overwriting(unread, overLimit);
}

void DelayedOverReadout::clear() noexcept
{
    readTo = 0;
    readSpan = 1;
    coversPassed = false;
    lastLargest = 0.0f;
    readBehind = ringSize;
    carried = 0.0f;
}
} // namespace vyrkit
