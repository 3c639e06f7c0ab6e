#pragma once

namespace vyrkit
{
// How the over LED reads one channel's over-count history ring (1001 slots)
// while a display delay is set, and once more when the display leaves the
// history for the live values. The editor's tick comes every 20 or 30 ms, the
// history moves on a slot per millisecond, and the host may pause the ticks or
// change the delay at any moment: a read covers every slot the delayed display
// has passed since the furthest slot an earlier read covered, however far it
// has moved, so that an over between two ticks, or one that a shortened or
// switched-off delay jumps over, lights the LED on the first tick after the
// display has passed it. A display that moves back (a longer delay) passes
// nothing new until it is beyond the furthest slot read again, so that an over
// it has not yet reached lights when it does, and none lights twice.
//
// The writer overwrites a slot 1001 slots after writing it, at least two after
// the display has shown it. An over that no read has taken by then is carried
// to the next read, however late that read comes (the live count, too, keeps
// an over until a read takes it).
//
// The processor keeps one per metered channel and calls it under its callback
// lock: the writer from processBlock, the reader from the editor's tick.
class DelayedOverReadout
{
public:
    static constexpr int ringSize = 1001;

    // Starts a read at the slot the display shows, `delay` slots (0..999)
    // behind the newest one; 0 is the live display, which has passed every slot.
    // The read covers the slots passed since the furthest one read before that
    // still hold history, at most the whole ring once; when there are none, the
    // shown slot alone.
    void beginRead(int displayIndex, int delay) noexcept;

    // Whether the read covers slots the display had not passed before (or an
    // over carried from them), and not just the shown slot once more.
    bool coversPassedSlots() const noexcept { return coversPassed; }

    // The largest count among the slots of the read, and of an over carried from
    // slots overwritten before a read took them. With a mark the slots read then
    // hold it, so that no over is counted twice.
    float largestCount(float* ring) noexcept;
    float largestCount(float* ring, float mark) noexcept;

    // What the last read found (the largest count, carried ones included).
    float largestRead() const noexcept { return lastLargest; }

    // Writes a count into the slots of the last read (the editor writes 0 once it
    // has shown an over).
    void setCount(float* ring, float count) noexcept;

    // The writer, once per history write, with the count the slot held before it
    // is overwritten: a count at the over limit that no read has taken yet.
    void overwriting(float oldCount, double overLimit) noexcept
    {
        if (static_cast<double>(oldCount) >= overLimit && oldCount > carried)
            carried = oldCount;
    }

    // The writer, once a block, after the block's history writes: the display
    // and the furthest slot read have fallen that many slots further behind the
    // newest one. Counted once a block rather than with every write, which keeps
    // the block's sample loop as it is laid out without it.
    void written(int slots) noexcept { readBehind = slots < ringSize - readBehind ? readBehind + slots : ringSize; }

    // The history has been cleared: nothing in it has been read.
    void clear() noexcept;

    // The history starts afresh because the delay has gone on again: an over in
    // the slots up to newestSlot that no read has taken (the display jumped past
    // it while the delay was off, with the editor's ticks paused) is carried to
    // the next read, as one the writer overwrites is; the rest is cleared.
    void startAfresh(const float* ring, int newestSlot, double overLimit) noexcept;

private:
    float largest(float* ring, const float* mark) noexcept;

    int readTo = 0; // the read covers readSpan slots up to readTo
    int readSpan = 1;
    bool coversPassed = false;
    float lastLargest = 0.0f;
    // Slots between the newest one written and the furthest one a read has
    // covered; ringSize once that slot has been overwritten, or nothing has been
    // read since the history was cleared.
    int readBehind = ringSize;
    float carried = 0.0f;
};
} // namespace vyrkit
