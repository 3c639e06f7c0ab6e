// The over LED's reads of a delayed over-count history: every over is read once,
// on the first read after the display has passed it, whatever the delay, however
// far a new delay moves the display or a pause between reads lets it run, and
// never earlier from slots the writer has just filled with newer history.
#include "DelayedOverReadout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr int ringSize = vyrkit::DelayedOverReadout::ringSize;
constexpr double overLimit = 3.0;

// A history writer and an over LED reading it, as a processor and its editor do.
struct History
{
    std::array<float, ringSize> ring {};
    vyrkit::DelayedOverReadout readout;
    bool marks = true;
    int written = 0; // history writes so far; the newest slot is written % ringSize
    // The writes of a block, told to the read-out at its end: a block writes
    // this many, or fewer when a read comes first.
    int block = 1;
    int unannounced = 0;

    void write(float count)
    {
        ++written;
        float& slot = ring[(size_t) (written % ringSize)];
        readout.overwriting(slot, overLimit);
        slot = count;
        if (++unannounced == block)
            endBlock();
    }

    void endBlock()
    {
        readout.written(unannounced);
        unannounced = 0;
    }

    float read(int delay)
    {
        endBlock();
        readout.beginRead(((written - delay) % ringSize + ringSize) % ringSize, delay);
        return marks ? readout.largestCount(ring.data(), -1.0f) : readout.largestCount(ring.data());
    }
};

struct DelayCase
{
    int delay;
    int tickSlots; // history writes between two reads
};

class DelayedOverReads : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedOverReads, EachOverOnTheFirstReadAfterTheDisplayPassedIt)
{
    const auto c = GetParam();
    // Overs at these writes; the second one lands while the first is on its way
    // to the display, in a slot that a long span would already reach.
    const std::vector<int> overs { 1500, 1500 + 1001 - c.delay + 5, 3000, 3001 };
    std::vector<int> expected;
    for (int over : overs)
    {
        const int due = over + c.delay; // the write at which the display shows it
        const int read = (due + c.tickSlots - 1) / c.tickSlots * c.tickSlots;
        if (expected.empty() || expected.back() != read)
            expected.push_back(read);
    }

    History h;
    std::vector<int> lit;
    while (h.written < 5000)
    {
        const int next = h.written + 1;
        h.write(std::find(overs.begin(), overs.end(), next) != overs.end() ? 3.0f : 0.0f);
        if (h.written % c.tickSlots == 0 && h.read(c.delay) >= overLimit)
            lit.push_back(h.written);
    }
    EXPECT_EQ(lit, expected) << "delay " << c.delay << ", " << c.tickSlots << " slots a tick";
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedOverReads, ::testing::Values(
    DelayCase { 1, 30 }, DelayCase { 500, 30 }, DelayCase { 975, 30 }, DelayCase { 990, 30 },
    DelayCase { 999, 30 }, DelayCase { 999, 20 }, DelayCase { 999, 1 }, DelayCase { 990, 250 }),
    [](const auto& info) {
        return "delay" + std::to_string(info.param.delay) + "_every" + std::to_string(info.param.tickSlots);
    });

// The host changes the delay, switches it off, or pauses the ticks (an editor
// closed for a while, a lock busy on every tick) around overs: each over lights
// on the first read whose display has reached it, once, however far the display
// jumped forward or back. The display then shows the slot `delay` writes behind
// the newest one; with the delay off it shows the live values, past every slot,
// and nothing is written.
struct AroundAnOver
{
    const char* name;
    int delayBefore, delayAfter, changeAt; // the delay changes at that write
    std::vector<int> overs;                // the writes that carry an over
    int pauseFrom = 0, pauseTo = 0;        // no reads after pauseFrom up to pauseTo
};

void PrintTo(const AroundAnOver& c, std::ostream* os) { *os << c.name; }

class DelayChangedAroundAnOver : public ::testing::TestWithParam<AroundAnOver>
{
protected:
    struct Run
    {
        const AroundAnOver& scenario;
        // Whether a read marks the slots it covered (as the one-needle meters'
        // do), or leaves them for the LED's 0 when it lights (the stereo meter).
        bool marks;
        int block; // slots a block writes
    };
    void run(const Run& r);
};

void DelayChangedAroundAnOver::run(const Run& r)
{
    const auto& c = r.scenario;
    History h;
    h.marks = r.marks;
    h.block = r.block;
    std::vector<int> lit, expected;
    std::vector<bool> shown(c.overs.size(), false);
    for (int t = 1; t <= 6000; ++t)
    {
        const int delay = t < c.changeAt ? c.delayBefore : c.delayAfter;
        if (delay > 0)
            h.write(std::find(c.overs.begin(), c.overs.end(), t) != c.overs.end() ? 3.0f : 0.0f);
        if (t % 30 != 0 || (t > c.pauseFrom && t <= c.pauseTo))
            continue;
        const int shownUpTo = h.written - delay;
        bool due = false;
        for (std::size_t i = 0; i < c.overs.size(); ++i)
            if (! shown[i] && c.overs[i] <= shownUpTo)
                due = shown[i] = true;
        if (due)
            expected.push_back(t);
        if (h.read(delay) >= overLimit)
        {
            lit.push_back(t);
            h.readout.setCount(h.ring.data(), 0.0f);
        }
    }
    ASSERT_TRUE(std::all_of(shown.begin(), shown.end(), [](bool b) { return b; })) << "an over never reached";
    EXPECT_EQ(lit, expected) << (r.marks ? "slots marked as read" : "slots left as they were") << ", blocks of "
                             << r.block << " slots";
}

TEST_P(DelayChangedAroundAnOver, LightsOnceWhereTheDisplayFirstReachesIt)
{
    for (bool marks : { true, false })
        for (int block : { 1, 23, 1500 })
            run({ GetParam(), marks, block });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelayChangedAroundAnOver,
    ::testing::Values(
        // Shortened or switched off after the over: the jump passes it.
        AroundAnOver { "Off100After", 500, 0, 2100, { 2000 } },
        AroundAnOver { "Off450After", 500, 0, 2450, { 2000 } },
        AroundAnOver { "OffAfterItWasShown", 500, 0, 2600, { 2000 } },
        AroundAnOver { "To100_100After", 500, 100, 2100, { 2000 } },
        AroundAnOver { "To100_50After", 500, 100, 2050, { 2000 } }, // not reached yet at 100
        AroundAnOver { "To100_300After", 500, 100, 2300, { 2000 } },
        AroundAnOver { "To1_500After", 999, 1, 2500, { 2000 } },
        AroundAnOver { "Off998After", 999, 0, 2998, { 2000 } },
        AroundAnOver { "To100_TwoOversPassedAtOnce", 500, 100, 2450, { 2000, 2300 } },
        // Lengthened: the display moves back and reaches the over later, once.
        AroundAnOver { "To500_50After", 100, 500, 2050, { 2000 } },
        AroundAnOver { "To500_150After", 100, 500, 2150, { 2000 } }, // shown before
        AroundAnOver { "To500_100Before", 100, 500, 1900, { 2000 } },
        AroundAnOver { "To999_AtTheOver", 1, 999, 2000, { 2000 } },
        AroundAnOver { "To999_AfterAnotherWasShown", 1, 999, 2100, { 2000, 2050 } },
        // Reads paused while the display passes the over: the first read after.
        AroundAnOver { "Pause400", 500, 500, 0, { 2000 }, 2300, 2700 },
        AroundAnOver { "Pause400BeforeItIsReached", 500, 500, 0, { 2000 }, 2000, 2400 },
        AroundAnOver { "Pause400Around100", 500, 100, 2100, { 2000 }, 2050, 2450 },
        // Longer than the ring: the writer has overwritten the slot meanwhile.
        AroundAnOver { "Pause1500", 999, 999, 0, { 2000 }, 2900, 4400 },
        AroundAnOver { "Pause1500Off", 999, 0, 3500, { 2000 }, 2900, 4400 }),
    [](const auto& info) { return std::string(info.param.name); });

// The delay switched off and on again while no read came (the editor's ticks
// paused): the history starts afresh, and an over the display jumped past
// meanwhile lights on the next read, once; one a read has already taken, or a
// count below the limit, lights nothing.
TEST(DelayedOverReadout, AnOverNoReadTookOutlivesAFreshHistory)
{
    struct Case
    {
        const char* name;
        float count;
        bool readBeforeRestart;
        bool lights;
    };
    for (const Case c : { Case { "unread", 3.0f, false, true }, Case { "read", 3.0f, true, false },
                          Case { "belowTheLimit", 2.0f, false, false } })
        for (bool marks : { true, false })
        {
            SCOPED_TRACE(std::string(c.name) + (marks ? ", marked" : ", left"));
            History h;
            h.marks = marks;
            for (int i = 0; i < 1100; ++i)
                h.write(i == 1000 ? c.count : 0.0f);
            if (h.read(999) >= overLimit) // not reached by the display yet
                FAIL();
            for (int i = 0; i < 40; ++i)
                h.write(0.0f);
            if (c.readBeforeRestart && h.read(0) >= overLimit)
                h.readout.setCount(h.ring.data(), 0.0f);

            h.endBlock();
            h.readout.startAfresh(h.ring.data(), h.written % ringSize, overLimit);
            h.ring.fill(0.0f);
            int lit = 0;
            for (int i = 0; i < 2000; ++i)
            {
                h.write(0.0f);
                if (h.written % 30 == 0 && h.read(999) >= overLimit)
                {
                    ++lit;
                    h.readout.setCount(h.ring.data(), 0.0f);
                }
            }
            EXPECT_EQ(lit, c.lights ? 1 : 0);
        }
}

TEST(DelayedOverReadout, TheCountSetAfterAReadGoesToTheSlotsItCovered)
{
    History h;
    for (int i = 1; i <= 1200; ++i)
        h.write(i >= 1199 ? 7.0f : 0.0f);
    // A read where the previous one ended covers the shown slot alone.
    h.readout.beginRead(1200 % ringSize, 0);
    h.readout.beginRead(1200 % ringSize, 0);
    EXPECT_EQ(h.readout.largestCount(h.ring.data()), 7.0f);
    h.readout.setCount(h.ring.data(), 0.0f);
    EXPECT_EQ(h.ring[1200 % ringSize], 0.0f);
    EXPECT_EQ(h.ring[1199 % ringSize], 7.0f);

    // The next read covers the slots written since.
    for (int i = 0; i < 20; ++i)
        h.write(4.0f);
    h.readout.beginRead(h.written % ringSize, 0);
    EXPECT_EQ(h.readout.largestCount(h.ring.data()), 4.0f);
    h.readout.setCount(h.ring.data(), 0.0f);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(h.ring[(size_t) ((h.written - k) % ringSize)], 0.0f) << k;
    EXPECT_EQ(h.ring[1199 % ringSize], 7.0f);
}

} // namespace
