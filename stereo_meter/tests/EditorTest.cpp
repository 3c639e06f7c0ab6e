// The editor: its construction, the command table, updateControl, the page
// swaps and window sizes, the restored state, and the two instances that share
// the process-wide settings.
#include "EditorTestSupport.h"

#include "TarvoCommandIds.h"
#include "EditorWindowSuite.h"
#include "MeasurementModeChecks.h"
#include "RegistryStore.h"
#include "StoreTesting.h"
#include "TrimActiveChecks.h"

#include <functional>

namespace vyrtarvo::testing
{
// Global settings are process-wide, so the test restores their defaults first and again at the
// end, keeping its values out of later tests; setting 6 at 0.25 must show as 6.0 on the reference
// knob's 0..24 scale, and setting 13 at 1.0 turns the measurement button on.
TEST(EditorConstruction, ShowsTheProcessorsValuesOnTheFrontPage)
{
    VyrTarvoAudioProcessor p;
    restoreDefaultSettings(p);
    p.setGlobalSetting(6, 0.25f);
    p.setGlobalSetting(13, 1.0f);
    kittest::setUpADrumsTrack(p);
    setParameter(p, 1, 1.0f);

    auto* editor = openEditor(p);
    ASSERT_NE(editor, nullptr);
    kittest::checkTheEditorOpensOnTheFrontPage(p, *editor, 586, 30);

    auto& front = editor->getFrontPanel();
    auto& back = editor->getBackPanel();
    kittest::checkTheFrontPageShowsADrumsTrack(front);
    EXPECT_TRUE(front.lrmsButton->getToggleState());
    EXPECT_TRUE(front.faceImage == front.msFaceImage);
    EXPECT_EQ(front.trimLabel->getText(), parameterText(p, 3));

    EXPECT_DOUBLE_EQ(back.referenceKnob->getValue(), 6.0);
    EXPECT_EQ(back.referenceText, VyrTarvoAudioProcessor::getSettingText(6));
    EXPECT_DOUBLE_EQ(back.integrationKnob->getValue(), 10.0);
    EXPECT_EQ(back.integrationText, VyrTarvoAudioProcessor::getSettingText(7));
    EXPECT_DOUBLE_EQ(back.holdKnob->getValue(), 10.0);
    EXPECT_EQ(back.holdText, VyrTarvoAudioProcessor::getSettingText(8));
    EXPECT_DOUBLE_EQ(back.returnKnob->getValue(), 13.0);
    EXPECT_EQ(back.returnText, VyrTarvoAudioProcessor::getSettingText(9));
    EXPECT_DOUBLE_EQ(back.overCountKnob->getValue(), 2.0);
    EXPECT_DOUBLE_EQ(back.overReferenceKnob->getValue(), 3.0);
    EXPECT_DOUBLE_EQ(back.midSwitch->getValue(), 1.0);
    EXPECT_TRUE(back.measureButton->getToggleState());

    // A freshly opened editor has latched no over LED on either channel and has no LED reset
    // pending on either meter.
    EXPECT_FALSE(editor->isLeftOverLatched());
    EXPECT_FALSE(editor->isRightOverLatched());
    EXPECT_FALSE(front.leftMeter->ledResetRequest);
    EXPECT_FALSE(front.rightMeter->ledResetRequest);

    // After closeEditor the processor's editor link must hold no editor, so nothing is left
    // pointing at the destroyed window.
    closeEditor(p, editor);
    EXPECT_EQ(p.getEditorLink()->getEditor(), nullptr);
    restoreDefaultSettings(p);
}

TEST_F(EditorFixture, PaintFillsWithPink)
{
    juce::Image image(juce::Image::ARGB, 4, 4, true);
    juce::Graphics g(image);
    editor->paint(g);
    // Only one interior pixel of the 4x4 image is sampled; a paint that fills the whole bounds
    // with opaque pink makes it match.
    EXPECT_EQ(image.getPixelAt(1, 1).getARGB(), juce::Colour(255, 192, 203).getARGB());
}

// --- Command table -----------------------------------------------------------------

struct CommandCase
{
    // Printed by operator<< and, with '.' and '-' replaced, used as the test name.
    const char* name;
    int commandId;
    // Puts the control into the state the command should read, without notifying anyone.
    std::function<void(VyrTarvoAudioProcessorEditor&)> setControl;
    int index;             // parameter 0..4 or setting 6..13 that changes
    float expected;        // its new normalised value
};

std::ostream& operator<<(std::ostream& os, const CommandCase& c) { return os << c.name; }

// Controls are set without notification so that only the handleCommandMessage call under test
// carries the value to the processor.
constexpr auto quiet = juce::dontSendNotification;

// Expected values follow each control's range: hold switch 0/1/2 gives 0/0.5/1, latency in ms over
// 1000, trim (dB + 20) / 40 so 7.5 dB gives 0.6875, integration, hold and return times over 20,
// over count over 9, mid switch 1/2 gives 0.5/1.
const CommandCase commandCases[] = {
    { "HoldOff", 0, [](auto& e) { e.getFrontPanel().holdSwitch->setValue(0.0, quiet); }, 0, 0.0f },
    { "HoldInfinity", 0, [](auto& e) { e.getFrontPanel().holdSwitch->setValue(1.0, quiet); }, 0, 0.5f },
    { "HoldOn", 0, [](auto& e) { e.getFrontPanel().holdSwitch->setValue(2.0, quiet); }, 0, 1.0f },
    { "MidSide", 1, [](auto& e) { e.getFrontPanel().lrmsButton->setToggleState(true, quiet); }, 1, 1.0f },
    { "Latency250", 2, [](auto& e) { e.getFrontPanel().latencyControl->setValue(250.0f, 0); }, 2, 0.25f },
    { "Latency999", 2, [](auto& e) { e.getFrontPanel().latencyControl->setValue(999.0f, 0); }, 2, 999.0f / 1000.0f },
    { "TrimPlus7.5", 3, [](auto& e) { e.getFrontPanel().trimSlider->setValue(7.5, quiet); }, 3, 0.6875f },
    { "TrimMinus20", 3, [](auto& e) { e.getFrontPanel().trimSlider->setValue(-20.0, quiet); }, 3, 0.0f },
    { "Active", 4, [](auto& e) { e.getFrontPanel().activeButton->setToggleState(true, quiet); }, 4, 1.0f },
    // Not 1.0: the product's factor 0.041666.
    { "Reference24", 6, [](auto& e) { e.getBackPanel().referenceKnob->setValue(24.0, quiet); }, 6,
      static_cast<float>(24.0 * 0.041666f) },
    { "Reference12.3", 6, [](auto& e) { e.getBackPanel().referenceKnob->setValue(12.3, quiet); }, 6,
      static_cast<float>(12.3 * 0.041666f) },
    { "Integration20", 7, [](auto& e) { e.getBackPanel().integrationKnob->setValue(20.0, quiet); }, 7, 1.0f },
    { "Integration2.75", 7, [](auto& e) { e.getBackPanel().integrationKnob->setValue(2.75, quiet); }, 7, 0.1375f },
    { "Hold5", 8, [](auto& e) { e.getBackPanel().holdKnob->setValue(5.0, quiet); }, 8, 0.25f },
    { "Return17.25", 9, [](auto& e) { e.getBackPanel().returnKnob->setValue(17.25, quiet); }, 9, 0.8625f },
    { "OverCount9", 10, [](auto& e) { e.getBackPanel().overCountKnob->setValue(9.0, quiet); }, 10, 1.0f },
    { "OverCount4", 10, [](auto& e) { e.getBackPanel().overCountKnob->setValue(4.0, quiet); }, 10,
      static_cast<float>(4.0 / 9.0) },
    // Not 1.0: the product's factor 0.333.
    { "OverReference3", 11, [](auto& e) { e.getBackPanel().overReferenceKnob->setValue(3.0, quiet); }, 11,
      static_cast<float>(3.0 * 0.333f) },
    { "MidAttenuation2", 12, [](auto& e) { e.getBackPanel().midSwitch->setValue(2.0, quiet); }, 12, 1.0f },
    { "MidAttenuation1", 12, [](auto& e) { e.getBackPanel().midSwitch->setValue(1.0, quiet); }, 12, 0.5f },
    { "Oversampled", 13, [](auto& e) { e.getBackPanel().measureButton->setToggleState(true, quiet); }, 13, 1.0f },
};

// Shares the editor fixture and runs once per entry of commandCases.
struct CommandTable : EditorFixture, ::testing::WithParamInterface<CommandCase>
{
    // A value other than the one the command sets, so that a change is visible.
    void moveAway(int index, float target)
    {
        // Picks the opposite end from the expected value, e.g. 1.0 for HoldInfinity's 0.5 and 0.0
        // for Integration20's 1.0, so a command that does nothing fails the check.
        const float other = target > 0.5f ? 0.0f : 1.0f;
        // Indices below 5 are host parameters; the rest are the process-wide settings.
        if (index < 5)
            setParameter(*processor, index, other);
        else
            processor->setGlobalSetting(index, other);
    }

    float current(int index)
    {
        // Settings 6..13 sit in global slots 0..7, so index 13 reads slot 7.
        return index < 5 ? parameter(*processor, index) : VyrTarvoAudioProcessor::getGlobalSetting(index - 6);
    }
};

TEST_P(CommandTable, SetsItsParameterOrSetting)
{
    const auto& c = GetParam();
    moveAway(c.index, c.expected);
    c.setControl(*editor);
    // Cleared after moveAway and setControl, so only what the command itself posts is counted.
    host.changes.clear();
    const int counterBefore = VyrTarvoAudioProcessor::getGlobalChangeCounter();

    editor->handleCommandMessage(c.commandId);

    EXPECT_EQ(current(c.index), c.expected);
    // A parameter command posts exactly one host change with its index and value and leaves the
    // global change counter alone; a setting command posts nothing to the host and raises the
    // counter.
    if (c.index < 5)
    {
        // Parameters reach the host, settings never do.
        ASSERT_EQ(host.changes.size(), 1u);
        EXPECT_EQ(host.changes[0].index, c.index);
        EXPECT_EQ(host.changes[0].value, c.expected);
        EXPECT_EQ(VyrTarvoAudioProcessor::getGlobalChangeCounter(), counterBefore);
    }
    else
    {
        EXPECT_TRUE(host.changes.empty());
        EXPECT_GT(VyrTarvoAudioProcessor::getGlobalChangeCounter(), counterBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandTable, ::testing::ValuesIn(commandCases),
                         [](const auto& info) {
                             juce::String n(info.param.name);
                             // Test names may hold only letters, digits and underscores, so
                             // "TrimPlus7.5" becomes "TrimPlus7_5".
                             return n.replaceCharacter('.', '_').replaceCharacter('-', '_').toStdString();
                         });

// A parameter command moves the control back from the stored value.
TEST_F(EditorFixture, AParameterCommandRedrawsTheControlFromTheStoredValue)
{
    // Parameter 4 is Active; with it on, the trim label shows the parameter's own text.
    setParameter(*processor, 4, 1.0f);
    front().trimSlider->setValue(7.5, quiet);
    editor->handleCommandMessage(CommandId::trim);
    EXPECT_EQ(front().trimLabel->getText(), parameterText(*processor, 3));
    // 7.5 dB is stored as 0.6875, and the label is written back from that stored value.
    EXPECT_EQ(front().trimLabel->getText(), "7.5 dB");
}

TEST_F(EditorFixture, UnassignedCommandsDoNothing)
{
    const int counterBefore = VyrTarvoAudioProcessor::getGlobalChangeCounter();
    // Ids just outside the table and far outside it must change no parameter, no setting and no
    // page.
    for (int id : { 5, 18, -1, 1000 })
        editor->handleCommandMessage(id);
    EXPECT_TRUE(host.changes.empty());
    EXPECT_EQ(VyrTarvoAudioProcessor::getGlobalChangeCounter(), counterBefore);
    EXPECT_TRUE(front().isVisible());
}

TEST_F(EditorFixture, TheMeasurementButtonInTheStoredStateChangesNothing)
{
    back().measureButton->setToggleState(false, quiet); // the default mode is 0
    const int counterBefore = VyrTarvoAudioProcessor::getGlobalChangeCounter();
    // With the button matching the stored mode the command posts nothing, so the change counter
    // does not move.
    editor->handleCommandMessage(CommandId::measurementMode);
    EXPECT_EQ(VyrTarvoAudioProcessor::getGlobalChangeCounter(), counterBefore);

    back().measureButton->setToggleState(true, quiet);
    editor->handleCommandMessage(CommandId::measurementMode);
    // Setting 13 lives in global slot 7; the press stores 1.0 there and the processing rate rises
    // above the meter rate.
    EXPECT_EQ(VyrTarvoAudioProcessor::getGlobalSetting(7), 1.0f);
    EXPECT_GT(processor->getProcessingRate(), processor->getMeterRate());
}

// The button is on exactly when the meter oversamples, whatever value set the
// mode; in another instance's window too, once its tick and its next block have
// taken the change up.
TEST_F(EditorFixture, TheMeasurementButtonIsWhatTheMeterDoes)
{
    // The helper gets a way to set the mode, a way to read the button and a way to read the
    // processing rate, and checks them against each other for each mode value.
    kittest::checkTheMeasurementModeShowsWhatTheMeterDoes({
        [&](float v) { processor->setGlobalSetting(13, v); },
        [&] { return back().measureButton->getToggleState(); },
        [&] { return processor->getProcessingRate(); },
    });

    VyrTarvoAudioProcessor other;
    configure(other, 2, 2, 44100.0, 512);
    auto* otherEditor = openEditor(other);
    // 441 silent samples per channel, 10 ms at 44100 Hz, just enough for one block that lets the
    // other processor pick up the new mode.
    std::vector<std::vector<float>> silence(2, std::vector<float>(441, 0.0f));
    kittest::checkTheMeasurementModeShowsWhatTheMeterDoes({
        [&](float v) { processor->setGlobalSetting(13, v); },
        [&] {
            // The other window takes up a setting from another instance only on its own tick, so
            // the tick comes before the button is read.
            otherEditor->timerCallback();
            return otherEditor->getBackPanel().measureButton->getToggleState();
        },
        [&] {
            process(other, silence, { 441 });
            return other.getProcessingRate();
        },
    });
    closeEditor(other, otherEditor);
}

// A press on the button always switches what the meter does: after any value
// that meters oversampled (0.5 among them) it turns the oversampling off, after
// one that does not, on.
TEST_F(EditorFixture, APressOnTheMeasurementButtonAlwaysSwitchesTheMetering)
{
    for (const auto& c : kittest::measurementModeCases)
    {
        SCOPED_TRACE(c.value);
        processor->setGlobalSetting(13, c.value);
        back().measureButton->triggerClick();
        // The click's command reaches the editor only when the message loop runs.
        pump();
        EXPECT_EQ(back().measureButton->getToggleState(), ! c.precise);
        // 176400 Hz is four times the 44100 Hz host rate, the oversampled processing rate.
        EXPECT_EQ(processor->getProcessingRate(), c.precise ? 44100.0 : 176400.0);
    }
}

// 0.5 is in the range a settings file may hold: the first instance of a process
// loads it, meters oversampled, and its window's button shows on.
TEST(EditorConstruction, AHalfForTheMeasurementModeInTheSettingsFileShowsTheButtonOn)
{
    // A fresh process is needed because the process-wide settings are read from the store only by
    // the first instance.
    kittest::inFreshProcess("vyr-tarvo-store", []() -> bool {
        // Written before any processor exists so that the first instance loads 0.5 for the
        // measurement mode.
        CHECK(vyrplatform::RegistryStore::setValue("HKEY_CURRENT_USER\\Software\\Korvanta\\VYRTARVO\\tarvoOverSampling",
                                                   "0.5"));
        VyrTarvoAudioProcessor p;
        configure(p, 2, 2, 44100.0, 512);
        // Global slot 7 is the measurement mode, loaded unchanged as 0.5, and with it the
        // processor runs at the oversampled 176400 Hz.
        CHECK(VyrTarvoAudioProcessor::getGlobalSetting(7) == 0.5f);
        CHECK(p.getProcessingRate() == 176400.0);
        auto* editor = openEditor(p);
        CHECK(editor != nullptr);
        // Read before closeEditor, since the panel belongs to the editor that closing destroys.
        const bool shownOn = editor->getBackPanel().measureButton->getToggleState();
        closeEditor(p, editor);
        CHECK(shownOn);
        return true;
    });
}

// --- updateControl -----------------------------------------------------------------

// Every value a control of the two pages shows, to see what an update touched.
std::vector<double> controlValues(VyrTarvoAudioProcessorEditor& e)
{
    // The slot order matches the indices: 0..4 the parameters, 5 the trim look, 6..13 the
    // settings, so a setting's index is also its slot.
    auto& f = e.getFrontPanel();
    auto& b = e.getBackPanel();
    return { f.holdSwitch->getValue(), f.lrmsButton->getToggleState() ? 1.0 : 0.0,
             static_cast<double>(f.latencyControl->valueMs), f.trimSlider->getValue(),
             f.activeButton->getToggleState() ? 1.0 : 0.0, f.getTrimLook().trimActive ? 1.0 : 0.0,
             b.referenceKnob->getValue(), b.integrationKnob->getValue(), b.holdKnob->getValue(),
             b.returnKnob->getValue(), b.overCountKnob->getValue(), b.overReferenceKnob->getValue(),
             b.midSwitch->getValue(), b.measureButton->getToggleState() ? 1.0 : 0.0 };
}

struct UpdateCase
{
    int index;
    float value;
    // Equals the index for assigned controls; -1 means no control may move.
    int changedSlot;  // position in controlValues, -1 for none
    double shown;
};

std::ostream& operator<<(std::ostream& os, const UpdateCase& c) { return os << c.index << " <- " << c.value; }

struct UpdateControl : EditorFixture, ::testing::WithParamInterface<UpdateCase>
{
};

TEST_P(UpdateControl, MovesOnlyItsControlAndPostsNothing)
{
    const auto& c = GetParam();
    auto before = controlValues(*editor);
    host.changes.clear();
    const int counterBefore = VyrTarvoAudioProcessor::getGlobalChangeCounter();

    // The Active update shows what the processor made of the value, which it has
    // taken before it calls updateControl.
    if (c.index == VyrTarvoAudioProcessor::activeParameter)
        setParameter(*processor, c.index, c.value);
    editor->updateControl(c.index, c.value);
    // Runs the message loop so that any asynchronous repaint or update has happened before the
    // values are read.
    pump();

    auto after = controlValues(*editor);
    // Only the expected slot is patched into the snapshot, so the full-vector compare below fails
    // if any other control moved.
    if (c.changedSlot >= 0)
    {
        EXPECT_DOUBLE_EQ(after[(size_t) c.changedSlot], c.shown);
        before[(size_t) c.changedSlot] = c.shown;
        if (c.index == 4)
            before[5] = c.shown; // the trim look follows the Active button
    }
    EXPECT_EQ(after, before);
    EXPECT_TRUE(host.changes.empty());
    EXPECT_EQ(VyrTarvoAudioProcessor::getGlobalChangeCounter(), counterBefore);
}

// Thresholds traced: hold 0.24 gives position 0 and 0.26 position 1; Active and the measurement
// mode are on from 0.5 up, so 7.0 is on too; over count 1/3 times 9 gives 3; mid 0.74 gives 1 and
// 0.76 gives 2; trim 0.6 gives -20 + 0.6 * 40 = 4 dB.
INSTANTIATE_TEST_SUITE_P(
    Indices, UpdateControl,
    ::testing::Values(UpdateCase { 0, 0.24f, 0, 0.0 }, UpdateCase { 0, 0.26f, 0, 1.0 },
                      UpdateCase { 0, 1.0f, 0, 2.0 }, UpdateCase { 1, 0.5f, 1, 1.0 },
                      UpdateCase { 2, 0.1234f, 2, 123.0 }, UpdateCase { 2, 0.0015f, 2, 2.0 },
                      UpdateCase { 3, 0.6f, 3, 4.0 }, UpdateCase { 3, 0.0f, 3, -20.0 },
                      UpdateCase { 4, 0.51f, 4, 1.0 }, UpdateCase { 4, 0.5f, 4, 1.0 },
                      UpdateCase { 4, 0.4999f, 4, 0.0 },
                      // The level and time knobs show the stored setting, not the argument.
                      UpdateCase { 6, 0.1f, -1, 0.0 }, UpdateCase { 7, 0.9f, -1, 0.0 },
                      UpdateCase { 8, 0.9f, -1, 0.0 }, UpdateCase { 9, 0.1f, -1, 0.0 },
                      UpdateCase { 10, 1.0f / 3.0f, 10, 3.0 }, UpdateCase { 11, 0.999f, 11, 3.0 },
                      UpdateCase { 12, 0.74f, 12, 1.0 }, UpdateCase { 12, 0.76f, 12, 2.0 },
                      UpdateCase { 13, 0.51f, 13, 1.0 }, UpdateCase { 13, 0.5f, 13, 1.0 },
                      UpdateCase { 13, 0.49f, 13, 0.0 }, UpdateCase { 13, 7.0f, 13, 1.0 },
                      // Unassigned indices.
                      UpdateCase { 5, 1.0f, -1, 0.0 }, UpdateCase { 14, 1.0f, -1, 0.0 },
                      UpdateCase { 15, 1.0f, -1, 0.0 }, UpdateCase { -1, 1.0f, -1, 0.0 }));

TEST_F(EditorFixture, TheLrmsUpdateSwitchesTheFace)
{
    // At 1.0 the face becomes the mid/side image; 0.49 turns the button off and brings back the
    // left/right image.
    editor->updateControl(1, 1.0f);
    EXPECT_TRUE(front().faceImage == front().msFaceImage);
    editor->updateControl(1, 0.49f);
    EXPECT_FALSE(front().lrmsButton->getToggleState());
    EXPECT_TRUE(front().faceImage == front().lrFaceImage);
}

TEST_F(EditorFixture, TheActiveUpdateRewritesTheTrimText)
{
    setParameter(*processor, 3, 0.6f);
    // The label is overwritten so that a rewrite from the stored trim is visible.
    front().trimLabel->setText("x", quiet);
    // Active at 0 turns the trim look off and rewrites the label from parameter 3.
    editor->updateControl(4, 0.0f);
    EXPECT_FALSE(front().getTrimLook().trimActive.load());
    EXPECT_EQ(front().trimLabel->getText(), parameterText(*processor, 3));
}

TEST_F(EditorFixture, TheActiveButtonShowsWhetherTheTrimIsApplied)
{
    kittest::checkTheActiveButtonShowsWhetherTheTrimIsApplied(*processor, *editor);
}

TEST_F(EditorFixture, ASettingChangeRefreshesItsKnobAndText)
{
    // Setting 8 at 1.0 shows as 20 on the hold knob's 0..20 scale, without any tick of the timer.
    processor->setGlobalSetting(8, 1.0f);
    EXPECT_DOUBLE_EQ(back().holdKnob->getValue(), 20.0);
    EXPECT_EQ(back().holdText, VyrTarvoAudioProcessor::getSettingText(8));
    EXPECT_NE(back().holdText, "");
}

// --- Pages and window sizes ---------------------------------------------------------

TEST_F(EditorFixture, LeavingTheBackPanelStoresTheSettings)
{
    // Set while on the front page, then stored when the back page is left.
    processor->setGlobalSetting(9, 0.25f);
    editor->handleCommandMessage(CommandId::showBackPanel);
    editor->handleCommandMessage(CommandId::showFrontPanel);
    EXPECT_EQ(VyrTarvoAudioProcessor::readStoredDefault(9), 0.25f);
    // The stored defaults are put back and saved so that the 0.25 does not reach later tests or
    // runs.
    restoreDefaultSettings(*processor);
    VyrTarvoAudioProcessor::saveStoredDefaults();
}

TEST_F(EditorFixture, AStateRestoreChangesTheOpenWindowAtOnce)
{
    VyrTarvoAudioProcessor source;
    source.setSignature("Restored Name");
    // Size flag 1 is the window size that makes the editor 205 pixels high.
    source.getSizeFlag() = 1;
    juce::MemoryBlock state;
    source.getStateInformation(state);

    processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    // The restore resizes the open window and rewrites its name box with no reopening.
    EXPECT_EQ(editor->getHeight(), 205);
    EXPECT_EQ(front().trackNameBox->getText(), "Restored Name");
}

// A session can carry a signature of any length: the strip shows the beginning
// that fits, and the processor keeps and saves the whole text.
TEST_F(EditorFixture, AVeryLongRestoredSignatureShowsItsBeginningAndIsSavedWhole)
{
    // 16 characters repeated 6250 times gives exactly 100000 characters.
    const auto signature = juce::String::repeatedString("Lead Vocal Take ", 6250);
    ASSERT_EQ(signature.length(), 100000);
    VyrTarvoAudioProcessor source;
    source.setSignature(signature);
    source.getSizeFlag() = 1;
    juce::MemoryBlock state;
    source.getStateInformation(state);

    processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    // The editor is reopened so that the name strip is built from the restored signature.
    closeEditor(*processor, editor);
    editor = openEditor(*processor);

    const auto& box = *front().trackNameBox;
    const auto kept = box.getText();
    EXPECT_TRUE(signature.startsWith(kept));
    // The kept text is the longest beginning that fits 496 pixels: it fits, and one more character
    // does not.
    EXPECT_LE(box.textWidth(kept), 496);
    EXPECT_GT(box.textWidth(signature.substring(0, kept.length() + 1)), 496);

    // The processor keeps the whole 100000 characters, and a save and restore into a new processor
    // returns them unchanged.
    EXPECT_EQ(processor->getSignature(), signature);
    juce::MemoryBlock saved;
    processor->getStateInformation(saved);
    VyrTarvoAudioProcessor copy;
    copy.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    EXPECT_EQ(copy.getSignature(), signature);
}

// --- Two instances -----------------------------------------------------------------

TEST_F(EditorFixture, ASettingEditedInOneEditorReachesTheOther)
{
    VyrTarvoAudioProcessor other;
    auto* otherEditor = openEditor(other);
    // One tick first, so the other editor has taken up the current settings before the edit.
    otherEditor->timerCallback();

    back().returnKnob->setValue(20.0, quiet);
    editor->handleCommandMessage(CommandId::returnTime);
    // Setting 9 is global slot 3; 20 on the 0..20 return knob stores 1.0.
    ASSERT_EQ(VyrTarvoAudioProcessor::getGlobalSetting(3), 1.0f);
    // The other window keeps showing 13 until its own tick reads the change.
    EXPECT_DOUBLE_EQ(otherEditor->getBackPanel().returnKnob->getValue(), 13.0);

    otherEditor->timerCallback();
    EXPECT_DOUBLE_EQ(otherEditor->getBackPanel().returnKnob->getValue(), 20.0);
    EXPECT_EQ(otherEditor->getBackPanel().returnText, VyrTarvoAudioProcessor::getSettingText(9));
    // After the tick the other instance has recorded the latest global change count, so the same
    // change is not taken up again.
    EXPECT_EQ(other.shownChangeCount, VyrTarvoAudioProcessor::getGlobalChangeCounter());

    closeEditor(other, otherEditor);
}

// --- What every meter's window does -------------------------------------------------

INSTANTIATE_TYPED_TEST_SUITE_P(Tarvo, MeterWindow, Window);
// The constant exists so that the typed trim tests are registered while globals are initialised,
// before any test runs.
const bool typedTrimTestsRegistered = kittest::registerTheTypedTrimTests<Window>();
} // namespace vyrtarvo::testing
