#pragma once

#include "DelayedOverReadout.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vyrkit
{
// The history a meter keeps while a display delay is set, so that the editor can
// show the needles as they stood up to 999 ms ago: per metered channel a ring
// of needle, hold and over-count values, one slot per ring step (the whole
// number of processed steps in a millisecond; at host rates outside
// 22050..192000 Hz a step more now and then, so that the slots average a
// millisecond), and one write position that the channels share.
constexpr int historyRingSize = DelayedOverReadout::ringSize;
using HistoryRing = std::array<float, historyRingSize>;

// The write position, the slot the read-out shows, and whether the rings hold
// what the meter has read since the display delay went on.
struct HistoryPosition
{
    int writeIndex = 0;
    int displayIndex = 0;
    int stepCounter = 0; // processed steps since the last write
    // The fractions of a step by which the slots written so far fell short of a
    // millisecond each, not yet made up by a longer slot, in 2^-32 steps (see
    // startNextSlot).
    std::uint32_t fractionCarried = 0;
    // The delay in ring steps that the display tick under way shows, read once
    // by it; 0 shows the live values.
    int shownDelay = 0;
    // True from the first block with the display delay on until a block or a
    // display tick finds it off: only then do the rings hold what the meter has
    // read since the delay went on.
    bool sinceDelayOn = false;
    // The write position when the block under way began.
    int writeIndexAtBlockStart = 0;

    // The rings have been cleared (the meter released): the writing goes on
    // from slot 0, and whether the delay is on stays known.
    void clear() noexcept
    {
        writeIndex = displayIndex = stepCounter = 0;
        fractionCarried = 0;
    }

    // The start of a block, with the display delay read once for it: true when
    // the delay has gone on since the rings were last written, so that they are
    // to start afresh before the block writes them.
    bool blockStartsHistory(bool delayOn) noexcept
    {
        const bool starts = delayOn && ! sinceDelayOn;
        sinceDelayOn = delayOn;
        writeIndexAtBlockStart = writeIndex;
        return starts;
    }

    // The end of a block of `steps` processed steps: the slots it has written.
    // A block long enough to write the whole ring counts as the whole ring, since
    // the write position alone cannot tell how often it went round.
    int slotsWrittenInBlock(long long steps, int ringStep) const noexcept
    {
        if (steps >= static_cast<long long>(ringStep) * (historyRingSize - 1))
            return historyRingSize;
        const int slots = writeIndex - writeIndexAtBlockStart;
        return slots < 0 ? slots + historyRingSize : slots;
    }

    // One processed step while the history is written: true when it moves the
    // write position on to the next slot, which is then to be written. ">=" so
    // that a ring step lowered by a rate change never stops the history.
    bool step(int ringStep, std::uint32_t stepFraction) noexcept
    {
        if (! stepEndsSlot(ringStep))
            return false;
        startNextSlot(stepFraction);
        return true;
    }

    // The two halves of step: the count of one processed step, true when it
    // ends the slot; and the move to the next slot. A slot is ringStep steps,
    // and one more whenever the fractions of a step it falls short of a
    // millisecond (stepFraction, in 2^-32 steps), carried from slot to slot, add
    // up to a whole step: the carry then wraps round.
    bool stepEndsSlot(int ringStep) noexcept { return ++stepCounter >= ringStep; }

    void startNextSlot(std::uint32_t stepFraction) noexcept
    {
        if (++writeIndex >= historyRingSize)
            writeIndex = 0;
        fractionCarried += stepFraction;
        stepCounter = -static_cast<int>(fractionCarried < stepFraction);
    }
};

// One metered channel's history.
struct ChannelHistory
{
    HistoryRing level {};
    HistoryRing hold {};
    HistoryRing over {};
    // The over LED's reads of the over ring.
    DelayedOverReadout overReadout;

    // Every slot holds the given needle and hold and no over. When the delay goes
    // on, the needle and hold as they stand at the start of that block: the
    // oldest reading since the delay went on, which the delayed display shows
    // until the delay's length of history has been written. Rare, and kept out of
    // line so that it leaves the block's sample loop as it was.
    __attribute__((noinline)) void fill(float levelValue, float holdValue) noexcept
    {
        fillSlots(levelValue, holdValue);
        overReadout.clear();
    }

    // The same when the delay goes on again, with the write position as it
    // stands: an over the LED has not shown is kept for its next read.
    __attribute__((noinline)) void startAfresh(float levelValue, float holdValue, int newestSlot,
                                               double overLimit) noexcept
    {
        overReadout.startAfresh(over.data(), newestSlot, overLimit);
        fillSlots(levelValue, holdValue);
    }

    // After a block: the slots it wrote, for the over LED's reads.
    void blockWritten(int slots) noexcept { overReadout.written(slots); }

    // The slot receives the needle, the hold and the over count; a count that
    // has reached the over limit is latched into the slot instead and starts
    // again from 0.
    void write(int slot, float needle, float holdValue, double& overs, double overLimit) noexcept
    {
        const auto s = static_cast<std::size_t>(slot);
        overReadout.overwriting(over[s], overLimit);
        level[s] = needle;
        hold[s] = holdValue;
        over[s] = static_cast<float>(overs);
        if (overs >= overLimit)
        {
            over[s] = static_cast<float>(overLimit);
            overs = 0.0;
        }
    }

private:
    void fillSlots(float levelValue, float holdValue) noexcept
    {
        level.fill(levelValue);
        hold.fill(holdValue);
        over.fill(0.0f);
    }
};
} // namespace vyrkit
