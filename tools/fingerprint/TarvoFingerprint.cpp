// The stereo meter's outputs over the fixed programme and settings matrix.
#include "MeterOf.h"
#include "NeedleMeterState.h"

#include "TarvoCommandIds.h"
#include "VyrTarvoAudioProcessor.h"
#include "VyrTarvoAudioProcessorEditor.h"

namespace
{
using vyrfp::exact;
using vyrtarvo::VyrTarvoAudioProcessor;

// Drives the stereo meter. Its settings are process-wide values written through setGlobalSetting,
// and its meter state and shown values cover both channels.
class TarvoMeter : public vyrfp::MeterOf<VyrTarvoAudioProcessor, vyrtarvo::VyrTarvoAudioProcessorEditor>
{
public:
    TarvoMeter()
    {
        name = "stereo";
        lrmsParameter = VyrTarvoAudioProcessor::lrmsParameter;
        measurementSetting = 13;
        showFrontCommand = vyrtarvo::CommandId::showFrontPanel;
        showBackCommand = vyrtarvo::CommandId::showBackPanel;
        // Settings 6 to 13 start at these values. Setting 13, the measurement setting, has a
        // default but no axis.
        defaultSettings = { { 6, 0.5f },   { 7, 0.5f }, { 8, 0.5f },  { 9, 0.65f },
                            { 10, 0.222f }, { 11, 1.0f }, { 12, 0.5f }, { 13, 0.0f } };
        // The midattenuation axis also lists lrmsParameter at 1.0. Only the reference axis carries
        // true as its fourth field.
        settingAxes = { { 6, "reference", {}, true }, { 7, "integration", {} }, { 8, "holdtime", {} },
                        { 9, "return", {} }, { 10, "overcount", {} }, { 11, "overreference", {} },
                        { 12, "midattenuation", { { lrmsParameter, 1.0f } } } };
        settingTextIndices = { 6, 7, 8, 9, 10, 11, 12, 13 };
    }

    void applySettings(juce::AudioProcessor& p, const vyrfp::Values& values) override
    {
        // Values are applied in the order they come, each through the processor's own
        // setGlobalSetting.
        for (const auto& [index, value] : values)
            setGlobalSetting(p, index, value);
    }

    // Another instance in the process changes them (and stores them when it goes).
    void changeSettingsElsewhere(const vyrfp::Values& values) override
    {
        // A second processor runs on the tool's clock. getGlobalSetting is static, so what this
        // instance sets is also read back through p, and the instance goes away when the function
        // returns.
        VyrTarvoAudioProcessor other;
        other.setMillisecondClock(&vyrfp::toolClock);
        applySettings(other, values);
    }

    std::string globalState(juce::AudioProcessor& p) override
    {
        std::string text;
        // Eight slots are read through the static getGlobalSetting, followed by the static change
        // counter and this instance's rates and ring step.
        for (int slot = 0; slot < 8; ++slot)
            text += exact(VyrTarvoAudioProcessor::getGlobalSetting(slot)) + " ";
        return text + "changes " + exact(VyrTarvoAudioProcessor::getGlobalChangeCounter()) + " rates "
             + exact(processor(p).getMeterRate()) + " " + exact(processor(p).getProcessingRate()) + " ring step "
             + exact(processor(p).getRingStep());
    }

    std::string meterState(juce::AudioProcessor& p) override
    {
        auto& t = processor(p);
        std::string text;
        // Needle, hold and over count are written for channel 0, then channel 1, followed by the
        // values shared by both channels.
        for (int c = 0; c < 2; ++c)
            text += exact(t.getNeedleLevel(c)) + " " + exact(t.getHoldNeedle(c)) + " " + exact(t.getOverSamples(c)) + " ";
        return text + exact(t.getTrimCurrentGain()) + " " + exact(t.getRingWriteIndex()) + " "
             + exact(t.getLastBlockTime()) + " " + exact(t.getBlockDuration());
    }

    std::string shownState(juce::AudioProcessorEditor& e) override
    {
        auto& w = editor(e);
        // The left and right widgets are separated by " | ", and the latch flags are written as 1
        // or 0.
        return vyrfp::shownBy(*w.getFrontPanel().leftMeter) + " | " + vyrfp::shownBy(*w.getFrontPanel().rightMeter)
             + " | latched " + exact(w.isLeftOverLatched() ? 1 : 0) + " " + exact(w.isRightOverLatched() ? 1 : 0);
    }

    // Only the left meter widget receives the click.
    void clickMeter(juce::AudioProcessorEditor& e) override { vyrfp::click(*editor(e).getFrontPanel().leftMeter); }
};
} // namespace

int main(int argc, char** argv)
{
    TarvoMeter meter;
    // runFingerprint's result becomes the process exit code.
    return vyrfp::runFingerprint(argc, argv, meter);
}
