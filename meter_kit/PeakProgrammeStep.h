#pragma once

#include "HistoryRing.h"
#include "PeakProgrammeBallistics.h"
#include "PeakProgrammeSettings.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vyrkit::peak_programme
{
// The settings in force for one block of a peak programme meter, read once at
// its start.
struct BlockBallistics
{
    double inverseReference, threshold, attack, release, holdLength, overLimit;
    bool writeHistory;
    int ringStep;
    std::uint32_t ringStepFraction;
};

inline BlockBallistics blockBallistics(const PeakProgrammeSettings& s, const PeakProgrammeBallistics& ballistics,
                                       bool writeHistory) noexcept
{
    BlockBallistics b;
    b.inverseReference = s.inverseReferenceGain;
    b.threshold = overThreshold(s.overReferenceSelector, b.inverseReference);
    b.attack = ballistics.attackCoefficient;
    b.release = ballistics.releaseCoefficient;
    b.holdLength = ballistics.holdSamples;
    b.overLimit = s.overCount;
    b.writeHistory = writeHistory;
    b.ringStep = ballistics.ringStep;
    b.ringStepFraction = ballistics.ringStepFraction;
    return b;
}

// The meter state of the metered channels, held in locals for the length of a
// block so that the compiler keeps it in registers rather than in the processor.
template <int channels>
struct StepState
{
    double needle[channels], hold[channels], overs[channels];
    int holdCounter[channels];
    HistoryPosition position;
};

// The history slot a step has ended: the write position moves on and the slot
// receives the needle, hold and over count of every channel. Once a
// millisecond.
template <int channels>
__attribute__((noinline)) void writeSlotOutOfLine(const BlockBallistics& b, StepState<channels>& st,
                                                  ChannelHistory* history) noexcept
{
    st.position.startNextSlot(b.ringStepFraction);
    for (int c = 0; c < channels; ++c)
        history[c].write(st.position.writeIndex, static_cast<float>(st.needle[c]), static_cast<float>(st.hold[c]),
                         st.overs[c], b.overLimit);
}

// One processed step of every metered channel, from the magnitude of its point:
// level, over count, needle, hold and the history (one per channel).
template <int channels>
inline void meterStep(const float (&magnitude)[channels], const BlockBallistics& b, StepState<channels>& st,
                      ChannelHistory* history) noexcept
{
    for (int c = 0; c < channels; ++c)
    {
        const float a = static_cast<float>(static_cast<double>(magnitude[c]) * b.inverseReference);
        const double level = a;

        if (level >= b.threshold)
            st.overs[c] += 1.0;
        else if (st.overs[c] < b.overLimit)
            st.overs[c] = 0.0;

        // Attack or release: one update, with the coefficient chosen.
        double needle = st.needle[c];
        const double coefficient = level > needle ? b.attack : b.release;
        needle += (level - needle) * coefficient;
        st.needle[c] = (needle + 1e-14) - 1e-14;
    }

    for (int c = 0; c < channels; ++c)
    {
        if (st.needle[c] > st.hold[c])
        {
            st.hold[c] = st.needle[c];
            st.holdCounter[c] = 0;
        }
        if (static_cast<double>(st.holdCounter[c]) >= b.holdLength)
            st.hold[c] = st.hold[c] + (0.0 - st.hold[c]) * b.release;
        // Held at its limit: hours without a new peak keep the hold released.
        if (st.holdCounter[c] < std::numeric_limits<int>::max())
            ++st.holdCounter[c];
        st.hold[c] = (st.hold[c] + 1e-14) - 1e-14;
    }

    // The history, once a millisecond. Where the compiler lays the sample loop
    // out best, measured: the one-needle meter's loop runs 3 % slower with the
    // slot's work inline, the two-needle meter's 2 to 3 % slower with it out of
    // line.
    if constexpr (channels == 1)
    {
        if (b.writeHistory && st.position.stepEndsSlot(b.ringStep))
            writeSlotOutOfLine(b, st, history);
    }
    else if (b.writeHistory && st.position.step(b.ringStep, b.ringStepFraction))
    {
        for (int c = 0; c < channels; ++c)
            history[c].write(st.position.writeIndex, static_cast<float>(st.needle[c]), static_cast<float>(st.hold[c]),
                             st.overs[c], b.overLimit);
    }
}
} // namespace vyrkit::peak_programme
