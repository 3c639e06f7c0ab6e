// Cost of restoring a saved state, as the host does when it loads a session and
// waits for every instance: a state with a long track name of each script, saved
// by the kit's writer and read back by JUCE's parser behind the guard; and
// hostile chunks, which the guard refuses or lets through bounded.
#include "FourParameterMeter.h"
#include "MeterStateChunk.h"
#include "StateTextGuard.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <string>

namespace
{
// Just what the kit's writer and reader need of a meter's processor.
struct Instance
{
    std::array<float, 4> values { 0.5f, 0.25f, 0.6f, 1.0f };
    std::atomic<int> size { 1 };
    juce::String name { "M Track" };

    float getParameter(int index) const { return values[(size_t) index]; }
    juce::String getSignature() const { return name; }
    void setSignature(const juce::String& newName) { name = newName; }
    std::atomic<int>& getSizeFlag() noexcept { return size; }
};

constexpr auto layout = vyrkit::fourParameterStateLayout("VYRTARVOMsettings");

// One character of each kind the writer treats differently: plain ASCII kept as
// it is, the markup characters it writes as named references, and characters of
// two, three and four UTF-8 bytes it writes as numeric references.
const char* const scripts[] = { "Lead Vocal Take ", "&<>\"", "\xc3\xa9", "\xe4\xb8\xbb", "\xf0\x9f\x8e\xb8" };
const char* const scriptNames[] = { "plain", "markup", "e-acute", "cjk", "guitar" };

juce::String nameOf(int script, int characters)
{
    const auto piece = juce::String::fromUTF8(scripts[script]);
    return juce::String::repeatedString(piece, characters / piece.length() + 1).substring(0, characters);
}

// A state with a track name of range(1) characters of script range(0), as the
// writer saves it, restored into an instance as a session load does.
void restoreLongTrackName(benchmark::State& state)
{
    const int script = (int) state.range(0);
    const int characters = (int) state.range(1);
    Instance saved;
    saved.name = nameOf(script, characters);
    const auto chunk = vyrkit::writeMeterState(saved, layout);

    Instance restored;
    for (auto _ : state)
    {
        restored.name = "M Track";
        const auto size = vyrkit::restoreMeterState(restored, layout, chunk.getData(), (int) chunk.getSize(),
                                                    [&](int index, float value) { restored.values[(size_t) index] = value; });
        benchmark::DoNotOptimize(size);
    }
    if (restored.name != saved.name)
        state.SkipWithError("the track name was not restored");
    state.SetLabel(scriptNames[script]);
    state.counters["chunk bytes"] = (double) chunk.getSize();
}
BENCHMARK(restoreLongTrackName)
    ->ArgsProduct({ { 0, 1, 2, 3, 4 }, { 1000, 10000, 20000 } })
    ->Unit(benchmark::kMillisecond);

std::string repeat(const std::string& s, size_t n)
{
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

juce::MemoryBlock chunkOf(const std::string& text)
{
    juce::MemoryBlock block;
    const auto length = (juce::uint32) text.size();
    block.append("VC2!", 4);
    block.append(&length, 4);
    block.append(text.data(), text.size());
    block.append("", 1);
    return block;
}

// Chunks built to make a reader crash, recurse, loop or take quadratic time,
// one as costly to parse as the guard lets through, and texts a little too
// large: by their track name alone (which is left out), or by more than it,
// which the reader must refuse without reading more than it would of a text
// within the bound.
const char* const hostileNames[] = {
    "stray quote, 100000 start tags", "100000 nested elements", "100000 attributes",
    "1 MiB of references in a value", "1 MiB of references in text", "document type with entities",
    "text of 1 MiB and one byte by its name", "1 MiB of values at the cost bound",
    "text of 1 MiB and one byte, a short name", "1 MiB of white space, then a long name",
    "a long name, then 1 MiB of text", "a long name, then 1 MiB of values at the cost bound",
    "1 MiB of comment, then a long name", "an attribute name of 1 MiB, then a long name",
    "20 long names within their bounds", "1 MiB of short attributes, then a long name",
};

// Attributes that each cost the parser as much as one may, filling `bytes`: k
// plain characters and k references in turn make 2k appends to a value of 5k
// bytes.
std::string valuesAtTheCostBound(size_t bytes)
{
    size_t k = 1;
    while ((2 * (k + 1) + 1) * 5 * (k + 1) <= vyrkit::maximumStateValueCost)
        ++k;
    const std::string value = repeat("a&#127928;", k);
    std::string s;
    for (int i = 0; s.size() + value.size() + 16 < bytes; ++i)
        s += " v" + std::to_string(i) + "=\"" + value + "\"";
    return s;
}

std::string hostileText(int which)
{
    const std::string tag = "VYRTARVOMsettings";
    const auto longName = " signature=\"" + repeat("&amp;", 300000) + "\"";
    switch (which)
    {
        case 0: return "<" + tag + " hold=\"1\"><a\"" + repeat("<b>", 100000);
        case 1: return "<" + tag + ">" + repeat("<a>", 100000) + repeat("</a>", 100000) + "</" + tag + ">";
        case 2:
        {
            std::string s = "<" + tag;
            for (int i = 0; i < 100000; ++i)
                s += " n" + std::to_string(i) + "=\"\"";
            return s + "/>";
        }
        case 3: return "<" + tag + " signature=\"" + repeat("&#233;", 174000) + "\"/>";
        case 4: return "<" + tag + ">" + repeat("&#233;", 174000) + "</" + tag + ">";
        case 5: return "<!DOCTYPE x [<!ENTITY a \"" + repeat("a", 1000) + "\">]><" + tag + " signature=\"" + repeat("&a;", 1000) + "\"/>";
        case 6: return "<" + tag + " signature=\"" + repeat("x", (1u << 20) - 32) + "\"/>";
        case 7: return "<" + tag + valuesAtTheCostBound(vyrkit::maximumStateTextBytes - 1 - tag.size()) + "/>";
        case 8:
        {
            const std::string start = "<" + tag + " signature=\"M Track\">", end = "</" + tag + ">";
            return start + repeat(" ", vyrkit::maximumStateTextBytes + 1 - start.size() - end.size()) + end;
        }
        case 9: return repeat(" ", vyrkit::maximumStateTextBytes) + "<" + tag + longName + "/>";
        case 10: return "<" + tag + longName + ">" + repeat(" ", vyrkit::maximumStateTextBytes) + "</" + tag + ">";
        case 11: return "<" + tag + longName + valuesAtTheCostBound(vyrkit::maximumStateTextBytes) + "/>";
        case 12: return "<!--" + repeat(" ", vyrkit::maximumStateTextBytes) + "--><" + tag + longName + "/>";
        case 13: return "<" + tag + " " + repeat("a", vyrkit::maximumStateTextBytes) + "=\"\"" + longName + "/>";
        case 15: return "<" + tag + repeat(" a=''", vyrkit::maximumStateTextBytes / 5) + longName + "/>";
        default:
        {
            // Each a little shorter than a value may be, and cheap to read.
            std::string s = "<" + tag;
            for (int i = 0; i < 20; ++i)
                s += " signature=\"" + repeat("x", vyrkit::maximumStateValueBytes - 4096) + "\"";
            return s + "/>";
        }
    }
}

// "restored" is 1 where the reader took the chunk as a state, 0 where it
// refused it.
void hostileChunk(benchmark::State& state)
{
    const int which = (int) state.range(0);
    const auto chunk = chunkOf(hostileText(which));
    Instance instance;
    bool restored = false;
    for (auto _ : state)
    {
        const auto size = vyrkit::restoreMeterState(instance, layout, chunk.getData(), (int) chunk.getSize(),
                                                    [&](int index, float value) { instance.values[(size_t) index] = value; });
        restored = size.has_value();
        benchmark::DoNotOptimize(size);
    }
    state.SetLabel(hostileNames[which]);
    state.counters["chunk bytes"] = (double) chunk.getSize();
    state.counters["restored"] = restored ? 1 : 0;
}
BENCHMARK(hostileChunk)->DenseRange(0, 15)->Unit(benchmark::kMicrosecond);

// A state whose track name alone makes its text larger than the reader takes:
// everything else restores and the name is left out, after one pass over it at
// the speed of a memory search. The name: range(0) megabytes of plain
// characters, or (range(0) = 0) 300000 '&' written as "&amp;".
void restoreOversizedTrackName(benchmark::State& state)
{
    const int megabytes = (int) state.range(0);
    Instance saved;
    saved.name = "Name";
    const auto savedChunk = vyrkit::writeMeterState(saved, layout);
    std::string text(static_cast<const char*>(savedChunk.getData()) + 8, savedChunk.getSize() - 9);
    const std::string name = "signature=\"Name\"";
    const auto value = megabytes == 0 ? repeat("&amp;", 300000) : repeat("x", (size_t) megabytes << 20);
    text.replace(text.find(name), name.size(), "signature=\"" + value + "\"");
    const auto chunk = chunkOf(text);

    Instance restored;
    for (auto _ : state)
    {
        restored.values = {};
        restored.size = 0;
        const auto size = vyrkit::restoreMeterState(restored, layout, chunk.getData(), (int) chunk.getSize(),
                                                    [&](int index, float v) { restored.values[(size_t) index] = v; });
        benchmark::DoNotOptimize(size);
    }
    if (restored.values != saved.values || restored.size != 1 || restored.name != "M Track")
        state.SkipWithError("the state was not restored without its track name");
    state.SetLabel(megabytes == 0 ? "300000 ampersands" : "plain");
    state.counters["chunk bytes"] = (double) chunk.getSize();
    state.SetBytesProcessed((int64_t) state.iterations() * (int64_t) chunk.getSize());
}
BENCHMARK(restoreOversizedTrackName)->Arg(0)->Arg(2)->Arg(64)->Unit(benchmark::kMillisecond);
} // namespace
