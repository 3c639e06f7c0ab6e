/*
 * Lets the tests load one of three meter processors through the binding's C interface and read it
 * from inside. A global test environment starts the binding once and fetches its effect class
 * factory. A test calls choose with a meter before making an Instance. Inside createInstance, the
 * binding's call to createPluginFilter builds that meter's processor and records it in created,
 * which the Instance constructor then keeps as its processor. Each meter entry also brings
 * functions that read its needles under the callback lock, set its clock and collect what its
 * editor's needles show.
 */
#include "MetersInProcess.h"

#include "COldVuMeter2.h"
#include "KelsoIdentity.h"
#include "PluginEntry.h"
#include "TarvoIdentity.h"
#include "TarvoMIdentity.h"
#include "VyrKelsoMAudioProcessor.h"
#include "VyrTarvoAudioProcessor.h"
#include "VyrTarvoMAudioProcessor.h"
#include "VuNeedleMeter.h"

#include <gtest/gtest.h>

#include <atomic>

namespace vyrinprocess
{
namespace
{
// Every display level and display hold read passes this same fraction, so all meters are read out
// alike.
constexpr float readOutFraction = 0.5f;

// Returns ten values, five for each of the two channels with the left one first: needle, hold,
// display level, display hold and over count. The callback lock keeps any block from running
// between updateDisplayIndex and the reads.
std::vector<double> readTarvo(juce::AudioProcessor& processor)
{
    auto& p = dynamic_cast<vyrtarvo::VyrTarvoAudioProcessor&>(processor);
    const juce::ScopedLock lock(p.getCallbackLock());
    p.updateDisplayIndex();
    std::vector<double> values;
    for (int c = 0; c < 2; ++c)
        values.insert(values.end(), { p.getNeedleLevel(c), p.getHoldNeedle(c), p.getDisplayLevel(c, readOutFraction),
                                      p.getDisplayHold(c, readOutFraction), p.readOverCount(c) });
    return values;
}

// The mono counterpart of readTarvo, returning the same five values for the one channel.
template <typename Processor>
std::vector<double> readOneChannel(juce::AudioProcessor& processor)
{
    auto& p = dynamic_cast<Processor&>(processor);
    const juce::ScopedLock lock(p.getCallbackLock());
    p.updateDisplayIndex();
    return { p.getNeedleLevel(), p.getHoldNeedle(), p.getDisplayLevel(readOutFraction),
             p.getDisplayHold(readOutFraction), p.readOverCount() };
}

template <typename Processor>
void setClock(juce::AudioProcessor& processor, juce::uint32 (*clock)())
{
    dynamic_cast<Processor&>(processor).setMillisecondClock(clock);
}

// The needle meters among the component's descendants, in the order of the
// children (the stereo meter's left one first).
template <typename Needle>
void findNeedles(juce::Component& component, std::vector<Needle*>& needles)
{
    for (auto* child : component.getChildren())
    {
        if (auto* needle = dynamic_cast<Needle*>(child))
            needles.push_back(needle);
        findNeedles(*child, needles);
    }
}

template <typename Needle>
std::vector<float> shownBy(juce::AudioProcessorEditor& editor)
{
    std::vector<Needle*> needles;
    findNeedles(editor, needles);
    std::vector<float> values;
    for (auto* needle : needles)
        values.insert(values.end(), { needle->getLevel(), needle->getHoldLevel() });
    return values;
}

// createPluginFilter reads chosen and writes created. The Instance constructor reads created right
// after createInstance returns.
std::atomic<const MeterUnderTest*> chosen { nullptr };
std::atomic<juce::AudioProcessor*> created { nullptr };
const VyrEffectFactory* factory = nullptr;

// The binding's session for the whole test program.
struct Session : ::testing::Environment
{
    // Runs before any test. A failed startup or factory lookup fails the environment, which leaves
    // factory null.
    void SetUp() override
    {
        VyrHostServices services { sizeof(VyrHostServices), VYR_ABI_VERSION, "in-process test host" };
        ASSERT_EQ(ACFStartup(&services), VYR_OK);
        ASSERT_EQ(ACFGetClassFactory(VYR_EFFECT_CLASS_ID, &factory), VYR_OK);
    }

    void TearDown() override { EXPECT_EQ(ACFShutdown(), VYR_OK); }
};

// Registered during static initialisation; gtest takes ownership of the environment.
[[maybe_unused]] const auto* const session = ::testing::AddGlobalTestEnvironment(new Session);
} // namespace

const std::vector<MeterUnderTest>& meters()
{
    // Each entry gives the name, the creator, the identity, the channel count, the
    // measurement-mode setter, the reader, the clock setter, the editor reader, and the lowest and
    // highest levels the needles show. The list is static, so the pointers handed out by
    // everyMeter stay valid for the whole program.
    static const std::vector<MeterUnderTest> list {
        { "Tarvo", vyrtarvo::createProcessor, vyrtarvo::pluginIdentity, 2,
          [](juce::AudioProcessor& p, bool precise) {
              dynamic_cast<vyrtarvo::VyrTarvoAudioProcessor&>(p).setGlobalSetting(13, precise ? 1.0f : 0.0f);
          },
          readTarvo, setClock<vyrtarvo::VyrTarvoAudioProcessor>, shownBy<vyrkit::COldVuMeter2>, 0.16f, 32.0f },
        { "KelsoM", vyrkelsom::createProcessor, vyrkelsom::pluginIdentity, 1,
          [](juce::AudioProcessor& p, bool precise) {
              dynamic_cast<vyrkelsom::VyrKelsoMAudioProcessor&>(p).setGlobalSetting(
                  vyrkelsom::VyrKelsoMAudioProcessor::measurementSetting, precise ? 1.0f : 0.0f);
          },
          readOneChannel<vyrkelsom::VyrKelsoMAudioProcessor>, setClock<vyrkelsom::VyrKelsoMAudioProcessor>,
          shownBy<vyrkelsom::COldVuMeter2>, vyrkelsom::COldVuMeter2::minimumLevel,
          vyrkelsom::COldVuMeter2::maximumLevel },
        { "TarvoM", vyrtarvom::createProcessor, vyrtarvom::pluginIdentity, 1,
          [](juce::AudioProcessor& p, bool precise) {
              dynamic_cast<vyrtarvom::VyrTarvoMAudioProcessor&>(p).setGlobalSetting(
                  vyrtarvom::VyrTarvoMAudioProcessor::measurementSetting, precise ? 1.0f : 0.0f);
          },
          readOneChannel<vyrtarvom::VyrTarvoMAudioProcessor>, setClock<vyrtarvom::VyrTarvoMAudioProcessor>,
          shownBy<vyrkit::COldVuMeter2>, 0.16f, 32.0f },
    };
    return list;
}

std::vector<const MeterUnderTest*> everyMeter()
{
    std::vector<const MeterUnderTest*> list;
    for (const auto& meter : meters())
        list.push_back(&meter);
    return list;
}

std::string meterName(const ::testing::TestParamInfo<const MeterUnderTest*>& info) { return info.param->name; }

// Gives two entries per meter, the CPU-safe mode first, then the precise mode.
std::vector<MeterInMode> everyMeterInBothModes()
{
    std::vector<MeterInMode> list;
    for (const auto& meter : meters())
        for (bool precise : { false, true })
            list.push_back({ &meter, precise });
    return list;
}

std::string testName(const MeterInMode& m)
{
    return std::string(m.meter->name) + (m.precise ? "Precise" : "CpuSafe");
}

void choose(const MeterUnderTest& meter) { chosen = &meter; }

const VyrEffectFactory& effectFactory() { return *factory; }

// The context points back at this Instance, which lets the captureless getSampleRate lambda return
// the rate given here.
Instance::Instance(double sampleRate) : rate(sampleRate)
{
    host.structSize = sizeof host;
    host.context = this;
    host.getSampleRate = [](void* context) { return static_cast<Instance*>(context)->rate; };
    host.maximumParameterNameLength = 31;
    handle = factory->createInstance(&host, 0);
    processor = created;
}

Instance::~Instance()
{
    if (handle != nullptr)
        factory->destroyInstance(handle);
}

// Scans the parameters in index order and sets the first one whose name matches. Returns false
// when no name matches or the binding does not report VYR_OK.
bool Instance::setParameter(const std::string& name, float value)
{
    VyrParameterInfo info {};
    for (int i = 0; i < factory->getNumParameters(handle); ++i)
        if (factory->getParameterInfo(handle, i, &info) == VYR_OK && name == info.name)
            return factory->setParameterValue(handle, i, value) == VYR_OK;
    return false;
}

void Instance::process(const float* const* inputs, float* const* outputs, int numSamples)
{
    factory->process(handle, inputs, outputs, numSamples);
}
} // namespace vyrinprocess

// With no meter chosen this returns null and also clears created.
juce::AudioProcessor* createPluginFilter()
{
    const auto* meter = vyrinprocess::chosen.load();
    auto* processor = meter != nullptr ? meter->create() : nullptr;
    vyrinprocess::created = processor;
    return processor;
}

// With no meter chosen this falls back to Tarvo's identity.
const vyrplatform::PluginIdentity& vyrGetPluginIdentity()
{
    const auto* meter = vyrinprocess::chosen.load();
    return meter != nullptr ? meter->identity() : vyrtarvo::pluginIdentity();
}
