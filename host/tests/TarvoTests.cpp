// The stereo meter's deliverable driven through the C interface: what it tells
// the host, its host parameters, its audio path, its chunks, its settings in
// the store when an instance is deleted, and its editor.
#include "HostTestSupport.h"
#include "HostWindow.h"
#include "RegistryStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <mutex>

using namespace vyrhosttest;
using vyrhost::PluginInstance;

namespace
{
// Host parameter indices of the stereo meter, in the order getParameterInfo reports them: the five
// plug-in parameters come first and the master bypass follows at index 5.
constexpr int hold = 0, lrms = 1, latency = 2, trim = 3, active = 4, bypass = 5;

// Each test loads the meter's library afresh in SetUp, so no instance or state is carried from one
// test to the next.
class Tarvo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A build without the meter reports these tests as skipped, not failed; GTEST_SKIP in
        // SetUp keeps the test body from running.
        if (tarvoPath().empty())
            GTEST_SKIP() << "the stereo meter is not built";
        library = loadLibrary(tarvoPath());
        // A fatal failure in SetUp also stops the test body, so every test may take library as
        // non-null.
        ASSERT_NE(library, nullptr);
    }

    // Creates an instance at 44100 Hz in the configuration at that index (0 is two in and two out,
    // 1 is one in and one out, 2 is one in and two out). EXPECT rather than ASSERT because a fatal
    // assertion cannot return a value, so each caller checks for null again.
    std::unique_ptr<PluginInstance> create(int configuration, PluginInstance::Callbacks callbacks = {})
    {
        auto instance = PluginInstance::create(*library, configuration, 44100.0, std::move(callbacks));
        EXPECT_NE(instance, nullptr);
        return instance;
    }

    // One second of a steady signal through the instance in blocks of 512.
    std::vector<std::vector<float>> run(PluginInstance& instance, const std::vector<std::vector<float>>& input)
    {
        // The outputs start as 99.0f, so any sample the plug-in leaves unwritten differs from the
        // input and fails the bit-exact comparisons.
        std::vector<std::vector<float>> output(static_cast<std::size_t>(instance.getNumOutputs()),
                                               std::vector<float>(input[0].size(), 99.0f));
        std::vector<const float*> in(input.size());
        std::vector<float*> out(output.size());
        // For 44100 input samples this makes 86 full blocks of 512 (44032 samples) and a last
        // block of 68.
        for (std::size_t start = 0; start < input[0].size(); start += 512)
        {
            const int n = static_cast<int>(std::min<std::size_t>(512, input[0].size() - start));
            // The channel pointers follow the instance, not the signal: configuration 2 gets one
            // input pointer and two output pointers into the same stretch.
            for (std::size_t c = 0; c < in.size(); ++c)
                in[c] = input[c].data() + start;
            for (std::size_t c = 0; c < out.size(); ++c)
                out[c] = output[c].data() + start;
            instance.process(in.data(), out.data(), n);
        }
        return output;
    }

    std::unique_ptr<vyrhost::PluginLibrary> library;
};

// Returns the text of a state chunk, or an empty string when the chunk is too short for its header
// and zero byte (9 bytes) or for the length it announces.
std::string stateText(const std::vector<unsigned char>& chunk)
{
    // "VC2!", a 32-bit little-endian length, the text, a zero byte.
    if (chunk.size() < 9)
        return {};
    // Little-endian, low byte first; the top byte is widened to 32 bits before its shift of 24,
    // because a shifted promoted int cannot hold a top bit of 1.
    const std::uint32_t length = chunk[4] | (chunk[5] << 8) | (chunk[6] << 16) | (static_cast<std::uint32_t>(chunk[7]) << 24);
    if (chunk.size() < 8 + length)
        return {};
    // The copy holds length bytes, the trailing zero among them; c_str() then ends the text at the
    // first zero, so the result has no terminator.
    return std::string(chunk.begin() + 8, chunk.begin() + 8 + length).c_str();
}

// Builds a chunk in the layout that stateText reads. The length counts the zero byte after the
// text: ten characters give a length of 11, written as 0b 00 00 00.
std::vector<unsigned char> stateChunk(const std::string& text)
{
    std::vector<unsigned char> chunk { 'V', 'C', '2', '!' };
    const auto length = static_cast<std::uint32_t>(text.size() + 1);
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back(static_cast<unsigned char>(length >> shift));
    chunk.insert(chunk.end(), text.begin(), text.end());
    chunk.push_back(0);
    return chunk;
}
} // namespace

// The description comes from the library alone; no instance is created, which is why canUnloadNow
// can answer 1.
TEST_F(Tarvo, DescribesItselfWithoutAnInstance)
{
    const auto& d = library->getDescription();
    EXPECT_EQ(library->canUnloadNow(), 1) << "only the session is alive";
    EXPECT_NE(std::string(d.effectIdentifier).find('.'), std::string::npos);
    EXPECT_STREQ(d.manufacturerName, "Korvanta");
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_STREQ(d.effectNames[i], "Vyr Tarvo");
        EXPECT_STREQ(d.packageNames[i], "Vyr Tarvo");
    }
    EXPECT_EQ(d.packageVersion, 0x20100u);
    EXPECT_EQ(d.category, 0u);
    ASSERT_EQ(d.numConfigurations, 3);
    // The configurations are checked by index, which is the number create() passes, so their order
    // here is part of the interface.
    const std::tuple<int, int, const char*> configurations[] = { { 2, 2, "jcaa" }, { 1, 1, "jcab" }, { 1, 2, "jcac" } };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(d.configurations[i].inputs, std::get<0>(configurations[i]));
        EXPECT_EQ(d.configurations[i].outputs, std::get<1>(configurations[i]));
        EXPECT_EQ(vyrhost::fourCharCode(d.configurations[i].nativeId), std::get<2>(configurations[i]));
    }
    // The length argument keeps the leading zero byte; a plain literal would end the string before
    // "VYR".
    EXPECT_EQ(vyrhost::fourCharCode(d.manufacturerId), std::string("\0VYR", 4));
    EXPECT_EQ(vyrhost::fourCharCode(d.productId), "Trvs");
    EXPECT_EQ(d.canBypass, 1);
    EXPECT_EQ(d.latencySamples, 0);
    const auto& v = d.versionResource;
    EXPECT_STREQ(v.companyName, "Korvanta");
    EXPECT_STREQ(v.fileDescription, "Vyr Tarvo");
    EXPECT_STREQ(v.fileVersion, "2.1.0");
    EXPECT_STREQ(v.productName, "Vyr Tarvo");
    EXPECT_STREQ(v.productVersion, "2.1.0");
    // The version numbers are pinned as they are: the file version carries 2.1.0 while the product
    // version number stays all zeros, even though the product version text is "2.1.0".
    const std::uint16_t fileVersion[4] = { 2, 1, 0, 0 }, productVersion[4] = { 0, 0, 0, 0 };
    EXPECT_TRUE(std::equal(fileVersion, fileVersion + 4, v.fileVersionNumber));
    EXPECT_TRUE(std::equal(productVersion, productVersion + 4, v.productVersionNumber));
}

TEST_F(Tarvo, ReportsItsFiveParametersAndTheBypass)
{
    auto instance = create(0);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->getFactory().getLatencySamples(instance->getHandle()), 0);
    // Six host parameters: the five of the plug-in and the master bypass.
    ASSERT_EQ(instance->getNumParameters(), 6);
    struct Expected
    {
        const char* id;
        const char* name;
        float defaultValue;
        const char* text;
    };
    // The names and texts carry their spaces exactly as the plug-in reports them. The trim reads
    // "-" at its default because "Active" is off.
    const Expected expected[] = {
        { "0", "Hold", 0.0f, "Off" },          { "1", " LR/MS ", 0.0f, " LR " },
        { "2", "Latency Compensation", 0.0f, "0 ms" }, { "3", "Trim", 0.5f, "-" },
        { "4", "Active", 0.0f, "Inactive" },   { "MasterBypass", "Master Bypass", 0.0f, "Off" },
    };
    for (int i = 0; i < 6; ++i)
    {
        VyrParameterInfo info {};
        ASSERT_TRUE(instance->getParameterInfo(i, info));
        EXPECT_STREQ(info.id, expected[i].id);
        EXPECT_STREQ(info.name, expected[i].name);
        // Exact float comparisons hold because 0 and 0.5 are exact in float.
        EXPECT_EQ(info.defaultValue, expected[i].defaultValue);
        EXPECT_EQ(info.minimumValue, 0.0f);
        EXPECT_EQ(info.maximumValue, 1.0f);
        EXPECT_EQ(instance->getParameterValue(i), expected[i].defaultValue);
        EXPECT_EQ(instance->getParameterText(i), expected[i].text);
    }
}

TEST_F(Tarvo, ParameterTextsFollowTheValues)
{
    auto instance = create(0);
    ASSERT_NE(instance, nullptr);
    struct Case
    {
        int index;
        float value;
        const char* text;
    };
    // The cases run in order on one instance, so each one depends on those before it. The trim
    // reads "-" until "Active" is set, and shows dB after that. The trim spans 40 dB: 0.5025 is
    // 0.0025 × 40 = +0.1 dB. The latency text is the value times 1000 ms. The hold switches to
    // "Infinity" at exactly 0.25.
    const Case cases[] = {
        { hold, 0.2499f, "Off" }, { hold, 0.25f, "Infinity" }, { hold, 0.75f, "On" }, { hold, 0.0f, "Off" },
        { lrms, 0.5f, " MS " },   { lrms, 0.0f, " LR " },
        { latency, 0.25f, "250 ms" }, { latency, 1.0f, "1000 ms" },
        { trim, 1.0f, "-" },      // inactive
        { active, 1.0f, "Active" },
        { trim, 1.0f, "20.0 dB" }, { trim, 0.0f, "-20.0 dB" }, { trim, 0.5f, "0.0 dB" },
        { trim, 0.5025f, "0.1 dB" }, { trim, 0.4975f, "-0.1 dB" },
        { active, 0.0f, "Inactive" }, { bypass, 1.0f, "On" }, { bypass, 0.0f, "Off" },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(instance->setParameterValue(c.index, c.value));
        // The stored value must come back unchanged, even for a stepped parameter such as hold at
        // 0.2499.
        EXPECT_EQ(instance->getParameterValue(c.index), c.value);
        EXPECT_EQ(instance->getParameterText(c.index), c.text) << "parameter " << c.index << " at " << c.value;
    }
}

struct TrimCase
{
    int configuration;
    bool activeOn;
    bool bypassed;
};

// Gives gtest a readable name for a case in failure messages, instead of a byte dump.
void PrintTo(const TrimCase& c, std::ostream* os)
{
    *os << "configuration " << c.configuration << (c.activeOn ? ", active" : ", inactive") << (c.bypassed ? ", bypassed" : "");
}

// Indexes names by the configuration, so only 0 to 2 are valid. For example, { 2, true, true }
// becomes "In1Out2ActiveBypassed", which contains only alphanumerics, as gtest requires.
std::string trimCaseName(const TrimCase& c)
{
    static const char* const names[] = { "In2Out2", "In1Out1", "In1Out2" };
    return std::string(names[c.configuration]) + (c.activeOn ? "Active" : "Inactive") + (c.bypassed ? "Bypassed" : "");
}

class TarvoTrim : public Tarvo, public ::testing::WithParamInterface<TrimCase>
{
};

// The trim (+20 dB here) reaches the audio only while "Active" is on and the
// plug-in is not bypassed; with one input and two outputs the second output
// carries the input from before the trim, bypassed too.
TEST_P(TarvoTrim, AppliesTheTrimOnlyWhileActive)
{
    const auto p = GetParam();
    auto instance = create(p.configuration);
    ASSERT_NE(instance, nullptr);
    // A value of 1.0 sets the trim to +20 dB, a gain of 10, before the switches that decide
    // whether it is applied.
    instance->setParameterValue(trim, 1.0f);
    instance->setParameterValue(active, p.activeOn ? 1.0f : 0.0f);
    instance->setParameterValue(bypass, p.bypassed ? 1.0f : 0.0f);

    const auto input = makeTestSignal(instance->getNumInputs(), 44100, 7);
    const auto output = run(*instance, input);

    const bool trimmed = p.activeOn && ! p.bypassed;
    // Only the output channels paired with an input are checked here; the extra second output of
    // configuration 2 is checked below.
    for (int c = 0; c < instance->getNumInputs(); ++c)
    {
        SCOPED_TRACE(c);
        const auto& in = input[static_cast<std::size_t>(c)];
        const auto& out = output[static_cast<std::size_t>(c)];
        // When the trim does not apply, the output must be bit-exact, which also catches samples
        // left at the 99.0f fill. When it does apply, only the last 100 samples are checked, with
        // a tolerance of 1e-4 times (1 + |expected|).
        if (! trimmed)
            EXPECT_EQ(std::memcmp(out.data(), in.data(), in.size() * sizeof(float)), 0);
        else
            // The gain moves smoothly to 10; after a second it has arrived.
            for (std::size_t i = in.size() - 100; i < in.size(); ++i)
                EXPECT_NEAR(out[i], in[i] * 10.0f, 1.0e-4f * (1.0f + std::fabs(in[i] * 10.0f))) << i;
    }
    // In configuration 2 the second output must equal the input bit for bit in every one of the
    // four active and bypass combinations.
    if (instance->getNumInputs() == 1 && instance->getNumOutputs() == 2)
    {
        EXPECT_EQ(std::memcmp(output[1].data(), input[0].data(), input[0].size() * sizeof(float)), 0)
            << "the second output carries the untrimmed input";
    }
}

// All twelve combinations: three configurations, each with "Active" off and on, bypassed or not.
INSTANTIATE_TEST_SUITE_P(Cases, TarvoTrim,
                         ::testing::Values(TrimCase { 0, false, false }, TrimCase { 0, true, false },
                                           TrimCase { 0, false, true }, TrimCase { 0, true, true },
                                           TrimCase { 1, false, false }, TrimCase { 1, true, false },
                                           TrimCase { 1, false, true }, TrimCase { 1, true, true },
                                           TrimCase { 2, false, false }, TrimCase { 2, true, false },
                                           TrimCase { 2, false, true }, TrimCase { 2, true, true }),
                         [](const auto& info) { return trimCaseName(info.param); });

TEST_F(Tarvo, ChunksRoundTripAndTheHostHearsTheRestore)
{
    auto source = create(0);
    ASSERT_NE(source, nullptr);
    const auto fresh = source->saveChunks();
    // A fresh instance saves two chunks; this test reads only the second one, "juce".
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[1].id, "juce");
    // The attribute order is part of the expected text, so any change in how the plug-in writes
    // its settings shows up here.
    EXPECT_EQ(stateText(fresh[1].data),
              "<VYRTARVOsettings hold=\"0\" LRMS=\"0\" trim=\"0.5\" active=\"0\" signature=\"Master Track\" "
              "latency=\"0\" size=\"0\"/>");

    source->setParameterValue(hold, 1.0f);
    source->setParameterValue(lrms, 1.0f);
    // A trim of 0.75 is (0.75 − 0.5) × 40 = +10 dB, which the target reports as "10.0 dB" below.
    source->setParameterValue(trim, 0.75f);
    source->setParameterValue(active, 1.0f);
    source->setParameterValue(latency, 0.125f);
    const auto chunks = source->saveChunks();

    // The lock keeps the callback's writes and the test's read of notified from racing, should the
    // callback arrive on another thread.
    std::mutex mutex;
    std::vector<int> notified;
    PluginInstance::Callbacks callbacks;
    callbacks.parameterChanged = [&](int index, float) {
        std::lock_guard<std::mutex> lock(mutex);
        notified.push_back(index);
    };
    // The restore goes into configuration 2, so chunks saved in one configuration must load in
    // another.
    auto target = create(2, callbacks);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->restoreChunks(chunks));
    // Only the five plug-in parameters are compared; the bypass is not part of the chunk state.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(target->getParameterValue(i), source->getParameterValue(i)) << i;
    EXPECT_EQ(target->getParameterText(trim), "10.0 dB");
    // Saving again after the restore must give the same "juce" bytes that were restored.
    EXPECT_EQ(target->saveChunks()[1].data, chunks[1].data);
    // Only the processor's restore tells the host, in its own order.
    const std::vector<int> expected { active, trim, latency, hold, lrms };
    // Comparing whole vectors means each parameter is reported exactly once, in the processor's
    // order, with nothing for the bypass.
    EXPECT_EQ(notified, expected);
}

// The store is moved to an empty temporary directory, and every value must be absent first, so
// settings from an earlier run cannot make the test pass.
TEST_F(Tarvo, WritesItsEightSettingsToTheStoreWhenAnInstanceIsDeleted)
{
    TempDirectory config;
    const std::string key = "HKEY_CURRENT_USER\\Software\\Korvanta\\VYRTARVO\\";
    const char* names[] = { "tarvoReference", "tarvoIntegration", "tarvoHold", "tarvoReturn",
                            "tarvoOver", "tarvoOverReference", "tarvoMS", "tarvoOverSampling" };
    // This process reads the store under config, while the child is given XDG_CONFIG_HOME set to
    // the same directory; the test relies on both resolving to one place.
    vyrplatform::RegistryStore::setRootDirectory(juce::File(config.path()));
    for (const char* name : names)
        ASSERT_FALSE(vyrplatform::RegistryStore::valueExists(key + name));

    // A fresh process loads the library, creates one instance, renders and
    // deletes it.
    TempDirectory work;
    const auto result = runProcess({ vyrhostPath(), "render", tarvoPath(), "--demo", "--output", work.file("out.wav") },
                                   { { "XDG_CONFIG_HOME", config.path() } });
    ASSERT_EQ(result.exitCode, 0) << result.err;

    for (const char* name : names)
    {
        EXPECT_TRUE(vyrplatform::RegistryStore::valueExists(key + name)) << name;
        EXPECT_FALSE(vyrplatform::RegistryStore::getValue(key + name).isEmpty()) << name;
    }
    // Clears the root before config's directory is removed, so later tests in this process do not
    // look for a directory that is gone.
    vyrplatform::RegistryStore::setRootDirectory({});
}

TEST_F(Tarvo, EditorIsEmbeddedAndFollowsARestoredSize)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs an X display";
    std::mutex mutex;
    std::pair<int, int> lastSize { 0, 0 };
    PluginInstance::Callbacks callbacks;
    callbacks.editorResized = [&](int w, int h) {
        std::lock_guard<std::mutex> lock(mutex);
        lastSize = { w, h };
    };
    auto instance = create(0, callbacks);
    ASSERT_NE(instance, nullptr);
    vyrhost::HostWindow window;
    std::string error;
    // The host window has the editor's smaller size, 586 by 167, which the open editor is expected
    // to report back.
    ASSERT_TRUE(window.create("tarvo", 586, 167, error)) << error;

    const auto small = instance->saveChunks();
    std::string text = stateText(small[1].data);
    // The state text is taken from the instance itself. Only the size attribute is switched below,
    // so both restores differ from the present state in that one field.
    const auto at = text.find("size=\"0\"");
    ASSERT_NE(at, std::string::npos);
    std::string largeText = text;
    // Eight characters is the length of size="0".
    largeText.replace(at, 8, "size=\"1\"");
    // Each restore gives only the "juce" chunk, so it must be enough on its own to change the
    // editor.
    const std::vector<PluginInstance::Chunk> large { { "juce", stateChunk(largeText) } };
    const std::vector<PluginInstance::Chunk> back { { "juce", stateChunk(text) } };

    // Three rounds show that after closing, the editor opens again at the small size and follows
    // restores each time.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        int w = 0, h = 0;
        ASSERT_EQ(instance->openEditor(window.getNativeHandle(), w, h), VYR_OK);
        EXPECT_EQ(w, 586);
        EXPECT_EQ(h, 167);

        // A restore on this (host) thread switches the open editor's height.
        ASSERT_TRUE(instance->restoreChunks(large));
        // The new size reaches the host through the editorResized callback, perhaps later, so the
        // test polls. size="1" gives a height of 205 with the width unchanged.
        EXPECT_TRUE(waitFor([&] {
            std::lock_guard<std::mutex> lock(mutex);
            return lastSize == std::make_pair(586, 205);
        }));
        ASSERT_TRUE(instance->restoreChunks(back));
        EXPECT_TRUE(waitFor([&] {
            std::lock_guard<std::mutex> lock(mutex);
            return lastSize == std::make_pair(586, 167);
        }));
        EXPECT_EQ(instance->closeEditor(), VYR_OK);
    }
}
