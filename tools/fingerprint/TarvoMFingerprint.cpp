// The single-channel meter's outputs over the fixed programme and settings
// matrix. Its settings come from the stereo meter's key of the settings store,
// which every instance reads.
#include "MeterOf.h"
#include "NeedleMeterState.h"

#include "TarvoMCommandIds.h"
#include "VyrTarvoMAudioProcessor.h"
#include "VyrTarvoMAudioProcessorEditor.h"

namespace
{
using vyrfp::exact;
using vyrtarvom::VyrTarvoMAudioProcessor;

// The stored values of settings 0 to 6.
const char* const valueNames[] = { "tarvoReference", "tarvoIntegration", "tarvoHold", "tarvoReturn",
                                   "tarvoOver", "tarvoOverReference", "tarvoOverSampling" };

// Drives the single-channel meter. Settings are written to the store under storeKey rather than
// applied to a live processor.
class TarvoMMeter : public vyrfp::StoreReadingMeterOf<VyrTarvoMAudioProcessor, vyrtarvom::VyrTarvoMAudioProcessorEditor>
{
public:
    TarvoMMeter()
    {
        // Where the stereo meter saves them.
        storeKey = "HKEY_CURRENT_USER\\Software\\Korvanta\\VYRTARVO";
        // With firstStoredSetting at 0, setting index i is stored under valueNames[i], so setting
        // 3 goes to "tarvoReturn".
        storedValueNames = valueNames;
        firstStoredSetting = 0;
        name = "single";
        measurementSetting = VyrTarvoMAudioProcessor::measurementSetting;
        showFrontCommand = vyrtarvom::CommandId::showFrontPanel;
        showBackCommand = vyrtarvom::CommandId::showBackPanel;
        // The seven settings start at these values. Setting 6 has a default but no axis.
        defaultSettings = { { 0, 0.5f }, { 1, 0.5f }, { 2, 0.5f }, { 3, 0.65f }, { 4, 0.222f }, { 5, 1.0f }, { 6, 0.0f } };
        settingAxes = { { 0, "reference", {}, true }, { 1, "integration", {} }, { 2, "holdtime", {} },
                        { 3, "return", {} }, { 4, "overcount", {} }, { 5, "overreference", {} } };
        settingTextIndices = { 0, 5, 6, 7, 8, 9, 10, 11 };
    }

    std::string globalState(juce::AudioProcessor& p) override
    {
        auto& t = processor(p);
        std::string text;
        // numSettings slots are read through the static getGlobalSetting, followed by the static
        // over count and this instance's rates and ring step.
        for (int index = 0; index < VyrTarvoMAudioProcessor::numSettings; ++index)
            text += exact(VyrTarvoMAudioProcessor::getGlobalSetting(index)) + " ";
        return text + "over " + exact(VyrTarvoMAudioProcessor::getOverCount()) + " rates " + exact(t.getMeterRate())
             + " " + exact(t.getProcessingRate()) + " ring step " + exact(t.getRingStep());
    }

    std::string shownState(juce::AudioProcessorEditor& e) override
    {
        auto& w = editor(e);
        // The one widget's state comes first, then the latch, whether this editor holds the poll
        // role, and its poll tick count, with the flags written as 1 or 0.
        return vyrfp::shownBy(*w.getFrontPanel().meter) + " | latched " + exact(w.isOverLatched() ? 1 : 0) + " poll "
             + exact(w.ownsThePollRole() ? 1 : 0) + " " + exact(w.getPollTickCount());
    }

    // The click goes to the front panel's meter widget.
    void clickMeter(juce::AudioProcessorEditor& e) override { vyrfp::click(*editor(e).getFrontPanel().meter); }
};
} // namespace

int main(int argc, char** argv)
{
    TarvoMMeter meter;
    // runFingerprint's result becomes the process exit code.
    return vyrfp::runFingerprint(argc, argv, meter);
}
