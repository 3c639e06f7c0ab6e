// How long the display glides through a block, given the block before it: as
// long as the block lasts, unless it is shorter than the last glide; then at
// least until the last glide ends and at least a step of the stamps' clock,
// but never longer than the last glide.
#include "NeedleReadout.h"

#include <gtest/gtest.h>

namespace
{
using vyrkit::readout::glideDuration;

constexpr double block1024 = 1024.0 / 48000.0;
constexpr double block1023 = 1023.0 / 48000.0;
constexpr double oneFrame = 1.0 / 48000.0;

struct GlideCase
{
    const char* what;
    double duration, now, lastTime, lastGlide, expected;
};

TEST(GlideDuration, FollowsTheBlockUnlessItIsShorterThanTheLastGlide)
{
    const GlideCase cases[] = {
        { "the first block", block1024, 10.0, 0.0, 0.0, block1024 },
        { "the same size again, stamped early", block1024, 10.021, 10.0, block1024, block1024 },
        { "the same size again, stamped late", block1024, 10.3, 10.0, block1024, block1024 },
        { "a longer block", 4097.0 / 48000.0, 10.01, 10.0, block1024, 4097.0 / 48000.0 },
        { "one frame right after 1023", oneFrame, 10.0, 10.0, block1023, block1023 },
        { "a shorter block 15 ms into the last glide", 0.002, 10.015, 10.0, 0.021, 0.021 - 0.015 },
        { "a shorter block longer than the rest of the last glide", 0.010, 10.015, 10.0, 0.021, 0.010 },
        { "one frame when the last glide ran out", oneFrame, 10.03, 10.0, 0.021, 0.001 },
        { "one frame in the millisecond the last glide ends", oneFrame, 10.021, 10.0, block1024, 0.001 },
        { "one frame after a glide shorter than a millisecond", oneFrame, 10.002, 10.0, 0.0005, 0.0005 },
        { "a shorter block stamped before the last one", oneFrame, 9.0, 10.0, block1024, block1024 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(glideDuration(c.duration, c.now, c.lastTime, c.lastGlide), c.expected, 1e-12) << c.what;

    // Blocks of one size glide exactly as long as each lasts.
    EXPECT_EQ(glideDuration(block1024, 10.021, 10.0, block1024), block1024);
}
} // namespace
