// The history's slots, one per ring step of processed steps: at host rates from
// 22050 to 192000 Hz exactly the whole ring step each, as always; below and
// above, a step more now and then, so that the slots average a millisecond
// exactly however far the rate's millisecond is from a whole number of steps.
#include "HistoryRing.h"
#include "MeterRates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace
{
struct SlotCase
{
    double hostRate;
    int factor; // processed steps per sample: 1, 2 or 4
};

class HistorySlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(HistorySlots, LastAMillisecondOnAverage)
{
    const auto c = GetParam();
    const double processingRate = c.hostRate * c.factor;
    const int ringStep = vyrkit::ringStepFor(processingRate);
    const auto fraction = vyrkit::ringStepFractionFor(c.hostRate, processingRate);
    vyrkit::HistoryPosition position;
    long long steps = 0;
    int slots = 0, stepsInSlot = 0, shortest = INT_MAX, longest = 0;
    while (slots < 10000) // ten seconds
    {
        ++steps;
        ++stepsInSlot;
        if (position.step(ringStep, fraction))
        {
            ++slots;
            shortest = std::min(shortest, stepsInSlot);
            longest = std::max(longest, stepsInSlot);
            stepsInSlot = 0;
        }
    }
    EXPECT_EQ(shortest, ringStep);
    const bool usualRate = c.hostRate >= 22050.0 && c.hostRate <= 192000.0;
    if (usualRate)
    {
        EXPECT_EQ(longest, ringStep);
        EXPECT_EQ(steps, 10000LL * ringStep);
    }
    else
    {
        EXPECT_LE(longest, ringStep + 1);
        EXPECT_NEAR((double) steps, 10.0 * processingRate, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rates, HistorySlots,
    ::testing::Values(SlotCase { 22050, 1 }, SlotCase { 44100, 1 }, SlotCase { 44100, 4 }, SlotCase { 48000, 1 },
                      SlotCase { 96000, 2 }, SlotCase { 176400, 1 }, SlotCase { 192000, 1 }, SlotCase { 8000, 1 },
                      SlotCase { 8000, 4 }, SlotCase { 8999, 1 }, SlotCase { 8999, 4 }, SlotCase { 11025, 1 },
                      SlotCase { 11025, 4 }, SlotCase { 22049, 1 }, SlotCase { 22049, 4 }, SlotCase { 192001, 1 },
                      SlotCase { 384000, 1 }, SlotCase { 705600, 1 }, SlotCase { 768000, 1 }),
    [](const auto& info) { return std::to_string((int) info.param.hostRate) + "x" + std::to_string(info.param.factor); });
} // namespace
