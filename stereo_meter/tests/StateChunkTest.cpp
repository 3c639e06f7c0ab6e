// The state chunk "VYRTARVOsettings": its exact bytes, the round trip, the
// restore order the host sees, and data that must leave the instance alone.
#include "TarvoTestSupport.h"

#include "StateChunk.h"
#include "StateChunkChecks.h"

#include <string>

using namespace vyrtarvo;
using namespace vyrtarvo::testing;
using namespace kittest;

namespace
{
using P = VyrTarvoAudioProcessor;

TEST(TarvoState, ANewInstanceSavesExactlyThisChunk)
{
    // The expected text fixes the attribute order, the number formatting and the default
    // signature, since the chunk is compared byte for byte.
    checkANewInstanceSavesExactly<P>("<VYRTARVOsettings hold=\"0\" LRMS=\"0\" trim=\"0.5\" active=\"0\" "
                                     "signature=\"Master Track\" latency=\"0\" size=\"0\"/>",
                                     "VYRTARVOsettings");
}

TEST(TarvoState, EveryAttributeRoundTrips)
{
    P a, b;
    // Sets the values for parameters 0 to 4 in index order. The track name holds quotes, an
    // ampersand and angle brackets, which must come back unchanged. The expected fragment shows
    // latency 0.3f saved at full double precision.
    checkEveryAttributeRoundTrips(a, b, { 1.0f, 1.0f, 0.3f, 0.123456789f, 1.0f }, "Bass \"DI\" & <amp>",
                                  { "latency=\"0.30000001192092895508\"" });
    EXPECT_EQ(parameterText(b, 1), " MS ");
    // Latency 0.3 comes back as 300 ms.
    EXPECT_EQ(b.getLatencyMs(), 300);
}

TEST(TarvoState, RestoreNotifiesTheHostInOrderAndAcceptsAnyLetterCase)
{
    P p;
    // The element name is all lower case and still applies. The host is told of active, trim,
    // latency, hold and LRMS in that order, not in attribute order. With no signature attribute,
    // the signature stays "Master Track".
    checkRestoreTellsTheHostInOrder(p, "<vyrtarvosettings hold=\"0.5\" LRMS=\"1\" trim=\"1.1\" active=\"1\" latency=\"0.25\"/>",
                                    { { 4, 1.0f }, { 3, 1.1f }, { 2, 0.25f }, { 0, 0.5f }, { 1, 1.0f } },
                                    "Master Track");
    // Trim 1.1 lies past the normalised range and is kept as is.
    EXPECT_EQ(parameterText(p, 3), "24.0 dB"); // no clamp
    EXPECT_EQ(parameterText(p, 0), "Infinity");
}

TEST(TarvoState, TextsWithoutANumberReadAsZero)
{
    P p;
    // Both values start at 0.8, so reading 0 afterwards shows that the restore wrote them.
    setParameter(p, 3, 0.8f);
    setParameter(p, 2, 0.8f);
    // "nan", "inf" and "abc" have no leading number and read as 0. " 1.0e0x" reads its leading 1.
    // Size 1.9 truncates to flag 1.
    restoreState(p, chunkOf("<VYRTARVOsettings trim=\"nan\" latency=\"inf\" hold=\"abc\" active=\" 1.0e0x\" size=\"1.9\"/>"));
    EXPECT_EQ(parameter(p, 3), 0.0f);
    EXPECT_EQ(parameter(p, 2), 0.0f);
    EXPECT_EQ(parameter(p, 0), 0.0f);
    EXPECT_EQ(parameter(p, 4), 1.0f);
    EXPECT_EQ(p.getSizeFlag().load(), 1);
    EXPECT_TRUE(std::isfinite(p.getTrimTargetGain()));
}

TEST(TarvoState, AbsurdNumbersStayFinite)
{
    // 1e39 overflows a float and 1e300 overflows one too. Neither may bring a non-finite value
    // into the audio.
    checkAbsurdNumbersKeepTheAudioFinite<P>("<VYRTARVOsettings trim=\"1e30\" active=\"1\" latency=\"1e300\" LRMS=\"-1e39\"/>");
}

TEST(TarvoState, MalformedChunksLeaveTheStateAlone)
{
    checkChunksOfNoStateChangeNothing<P>("VYRTARVOsettings", P::trimParameter);

    // A length past the end of the data: the chunk is read up to the data's end.
    P p;
    setParameter(p, P::trimParameter, 0.25f);
    // The declared length of 100000 runs far past the data, yet trim still moves from 0.25 to 1.
    restoreState(p, chunkOf("<VYRTARVOsettings trim=\"1\"/>", 100000));
    EXPECT_EQ(parameter(p, P::trimParameter), 1.0f);
}

TEST(TarvoState, StatesAtTheReaderBoundsRoundTrip)
{
    checkStatesAtTheReaderBoundsRoundTrip<P>("VYRTARVOsettings");
}

TEST(TarvoState, ATrackNameThatAloneMakesTheStateTooLargeIsLeftOut)
{
    checkATrackNameThatAloneMakesTheStateTooLargeIsLeftOut<P>({ 1.0f, 1.0f, 0.3f, 0.123456789f, 1.0f });
}

TEST(TarvoState, WhateverAnInstanceHoldsIsRestored)
{
    checkWhateverAnInstanceHoldsIsRestored<P>();
}

TEST(TarvoState, ShallowNestingInsideAStateIsStillRead)
{
    // A state with a few harmless children (from a later version, say) still applies.
    P p;
    // An attribute value holding "/>" and a comment holding a tag must not end the element early.
    restoreState(p, chunkOf("<VYRTARVOsettings trim=\"1\"><a><b c=\"/>\"/></a><!-- <x> --></VYRTARVOsettings>"));
    EXPECT_EQ(parameter(p, P::trimParameter), 1.0f);
}
} // namespace
