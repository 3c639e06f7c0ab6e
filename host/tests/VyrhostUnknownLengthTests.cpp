// Audio files whose header holds a placeholder for an unknown length, as the
// tools that write to a pipe leave them: vyrhost reads them to their end.
#include "VyrhostRunSupport.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

using namespace vyrhosttest;
namespace fs = std::filesystem;

namespace
{
constexpr int frames = 12007;

void put(std::string& bytes, std::size_t offset, std::size_t length, bool bigEndian, std::uint64_t value)
{
    ASSERT_LE(offset + length, bytes.size());
    for (std::size_t i = 0; i < length; ++i)
        bytes[offset + (bigEndian ? length - 1 - i : i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// The offset of the first chunk with this id after the container's header:
// four-byte ids and sizes (RIFF little-endian, AIFF big-endian), or for Wave64
// 16-byte ids and 8-byte sizes that count the id and the size.
std::optional<std::size_t> chunkOffset(const std::string& bytes, const char* id, bool bigEndian, bool wave64 = false)
{
    const std::size_t idBytes = wave64 ? 16 : 4, sizeBytes = wave64 ? 8 : 4;
    for (std::size_t at = wave64 ? 40 : 12; at + idBytes + sizeBytes <= bytes.size();)
    {
        if (bytes.compare(at, 4, id) == 0)
            return at;
        std::uint64_t size = 0;
        for (std::size_t i = 0; i < sizeBytes; ++i)
            size |= std::uint64_t(static_cast<unsigned char>(bytes[at + idBytes + (bigEndian ? sizeBytes - 1 - i : i)]))
                 << (8 * i);
        at += wave64 ? (size + 7) / 8 * 8 : idBytes + sizeBytes + size + (size & 1);
    }
    return std::nullopt;
}

// Rewrites the length fields of a file that libsndfile wrote.
using Edit = std::function<void(std::string&)>;

Edit wavData(std::function<std::uint64_t(std::uint64_t)> dataSize, std::optional<std::uint64_t> riffSize = {})
{
    return [=](std::string& bytes) {
        const auto data = chunkOffset(bytes, "data", false);
        ASSERT_TRUE(data);
        put(bytes, *data + 4, 4, false, dataSize(*data + 8));
        if (riffSize)
            put(bytes, 4, 4, false, *riffSize);
    };
}

// sox's placeholder for a WAV data size: 0x7ffff000 rounded down to whole frames.
std::uint64_t soxWavPlaceholder(std::uint64_t frameBytes)
{
    return 0x7ffff000u - 0x7ffff000u % frameBytes;
}

Edit aiffFrames(std::uint64_t count, std::optional<std::uint64_t> formSize = {}, std::optional<std::uint64_t> ssndSize = {})
{
    return [=](std::string& bytes) {
        const auto comm = chunkOffset(bytes, "COMM", true), ssnd = chunkOffset(bytes, "SSND", true);
        ASSERT_TRUE(comm && ssnd);
        put(bytes, *comm + 10, 4, true, count);
        if (formSize)
            put(bytes, 4, 4, true, *formSize);
        if (ssndSize)
            put(bytes, *ssnd + 4, 4, true, *ssndSize);
    };
}

// The RIFF and data sizes and the frame count in RF64's "ds64" chunk.
Edit rf64Sizes(std::uint64_t sizes, std::uint64_t count)
{
    return [=](std::string& bytes) {
        const auto ds64 = chunkOffset(bytes, "ds64", false);
        ASSERT_TRUE(ds64);
        put(bytes, *ds64 + 8, 8, false, sizes);
        put(bytes, *ds64 + 16, 8, false, sizes);
        put(bytes, *ds64 + 24, 8, false, count);
    };
}

// The size of CAF's "data" chunk. After "caff", its version and flags, the
// chunks have a type and a 64-bit big-endian size.
Edit cafDataSize(std::uint64_t dataSize)
{
    return [=](std::string& bytes) {
        std::size_t at = 8;
        while (at + 12 <= bytes.size() && bytes.compare(at, 4, "data") != 0)
        {
            std::uint64_t size = 0;
            for (std::size_t i = 0; i < 8; ++i)
                size = size << 8 | static_cast<unsigned char>(bytes[at + 4 + i]);
            at += 12 + size;
        }
        ASSERT_LE(at + 12, bytes.size());
        put(bytes, at + 4, 8, true, dataSize);
    };
}

struct Placeholder
{
    const char* name;
    int format;
    Edit edit;
};

void PrintTo(const Placeholder& p, std::ostream* os)
{
    *os << p.name;
}

std::vector<Placeholder> placeholders()
{
    constexpr int wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16, wav24 = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    constexpr int aiff16 = SF_FORMAT_AIFF | SF_FORMAT_PCM_16, aiff24 = SF_FORMAT_AIFF | SF_FORMAT_PCM_24;
    return {
        // sox: the data size (and a RIFF size to match it).
        { "SoxWav16", wav16, wavData([](std::uint64_t) { return soxWavPlaceholder(4); }, 0x7ffff000u + 36) },
        { "SoxWav24", wav24, wavData([](std::uint64_t) { return soxWavPlaceholder(6); }, 0x7fffeffcu + 36) },
        { "SoxWavExtensibleFloat", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT,
          wavData([](std::uint64_t) { return soxWavPlaceholder(8); }) },
        // flac -d -c: 0 in every length field.
        { "ZeroWav", wav24, wavData([](std::uint64_t) { return 0; }, 0) },
        { "AllOnesWav", wav16, wavData([](std::uint64_t) { return 0xffffffffu; }) },
        // sox: the frame count 0x7f000000 / (bytes x channels).
        { "SoxAiff16", aiff16, aiffFrames(0x7f000000u / 4, 0x7f00004cu, 0x7f000008u) },
        { "SoxAiff24", aiff24, aiffFrames(0x7f000000u / 6) },
        { "ZeroAiff", aiff24, aiffFrames(0, 0, 8) },
        { "AllOnesAiff", aiff16, aiffFrames(0xffffffffu) },
        { "ZeroRf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_24,
          [](std::string& bytes) {
              const auto ds64 = chunkOffset(bytes, "ds64", false);
              ASSERT_TRUE(ds64);
              for (std::size_t field = 8; field < 32; field += 8)
                  put(bytes, *ds64 + field, 8, false, 0);
          } },
        { "ZeroWave64", SF_FORMAT_W64 | SF_FORMAT_PCM_16,
          [](std::string& bytes) {
              const auto data = chunkOffset(bytes, "data", false, true);
              ASSERT_TRUE(data);
              put(bytes, 16, 8, false, 0);
              put(bytes, *data + 16, 8, false, 24);
          } },
        { "AllOnesAu", SF_FORMAT_AU | SF_FORMAT_PCM_16, [](std::string& bytes) { put(bytes, 8, 4, true, 0xffffffffu); } },
        // RF64's 64-bit sizes in "ds64" as all ones, the frame count too or 0:
        // a writer that knows none of them.
        { "AllOnesRf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_24, rf64Sizes(~std::uint64_t(0), ~std::uint64_t(0)) },
        { "AllOnesRf64WithoutACount", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, rf64Sizes(~std::uint64_t(0), 0) },
        // CAF's own mark: a data size of -1, the audio runs to the end.
        { "AllOnesCaf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, cafDataSize(~std::uint64_t(0)) },
        { "AllOnesCaf24", SF_FORMAT_CAF | SF_FORMAT_PCM_24, cafDataSize(~std::uint64_t(0)) },
        // A FLAC stream encoded to a pipe: total samples 0 (36 bits at the end
        // of STREAMINFO's eighth to thirteenth byte), and no MD5 sum.
        { "FlacWithoutItsLength", SF_FORMAT_FLAC | SF_FORMAT_PCM_24,
          [](std::string& bytes) {
              ASSERT_EQ(bytes.compare(0, 4, "fLaC"), 0);
              const std::size_t info = 8;
              bytes[info + 13] = static_cast<char>(bytes[info + 13] & 0xf0);
              for (std::size_t i = info + 14; i < info + 34; ++i)
                  bytes[i] = 0;
          } },
    };
}

class VyrhostUnknownLength : public ::testing::TestWithParam<Placeholder>
{
};
} // namespace

// Each renders whole, as the file without the placeholder does; a last frame
// that the stream did not finish is left out.
TEST_P(VyrhostUnknownLength, IsReadToTheEndOfTheFile)
{
    TempDirectory work;
    writeFormat(work.file("whole"), GetParam().format, frames);
    ASSERT_EQ(runVyrhost(renderTo(work.file("whole"), work.file("whole.wav"))).exitCode, 0);
    const auto expected = readOutput(work.file("whole.wav"));
    ASSERT_EQ(expected.getNumFrames(), frames);

    std::string bytes = slurp(work.file("whole"));
    GetParam().edit(bytes);
    for (const bool unfinished : { false, true })
    {
        SCOPED_TRACE(unfinished ? "with an unfinished frame" : "whole frames");
        const bool flac = (GetParam().format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC;
        if (unfinished && flac)
            continue; // FLAC's frames are blocks of samples with a check sum
        spill(work.file("stream"), unfinished ? bytes + std::string("\x01\x02\x03", 3) : bytes);
        const auto result = runVyrhost(renderTo(work.file("stream"), work.file("stream.wav")));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        expectSameAudio(work.file("stream.wav"), work.file("whole.wav"));
    }
}

INSTANTIATE_TEST_SUITE_P(Placeholders, VyrhostUnknownLength, ::testing::ValuesIn(placeholders()),
                         [](const auto& info) { return std::string(info.param.name); });

// A count next to a placeholder is a count: a file that holds fewer frames than
// it announces stays truncated, whatever the count.
TEST(VyrhostUnknownLength, ACountThatIsNoPlaceholderIsTakenAtItsWord)
{
    TempDirectory work;
    const struct
    {
        const char* name;
        int format;
        Edit edit;
        std::int64_t announced;
    } cases[] = {
        { "one frame less than sox's WAV placeholder", SF_FORMAT_WAV | SF_FORMAT_PCM_24,
          wavData([](std::uint64_t) { return soxWavPlaceholder(6) - 6; }), 0x7fffeffc / 6 - 1 },
        { "sox's WAV placeholder for another frame size", SF_FORMAT_WAV | SF_FORMAT_PCM_24,
          wavData([](std::uint64_t) { return soxWavPlaceholder(4); }), 0x7ffff000 / 6 },
        { "one frame more than sox's AIFF placeholder", SF_FORMAT_AIFF | SF_FORMAT_PCM_16,
          aiffFrames(0x7f000000u / 4 + 1), 0x7f000000 / 4 + 1 },
        { "sox's AIFF placeholder for another frame size", SF_FORMAT_AIFF | SF_FORMAT_PCM_24,
          aiffFrames(0x7f000000u / 4), 0x7f000000 / 4 },
        { "a frame count above what the file holds", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, aiffFrames(frames + 1),
          frames + 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeFormat(work.file("file"), c.format, frames);
        std::string bytes = slurp(work.file("file"));
        c.edit(bytes);
        spill(work.file("file"), bytes);
        const auto result = runVyrhost(renderTo(work.file("file"), work.file("out.wav")));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "vyrhost: truncated: the header announces " + std::to_string(c.announced)
                                  + " frames, the file holds " + std::to_string(frames) + ": " + work.file("file")
                                  + "\n");
        EXPECT_FALSE(fs::exists(work.file("out.wav")));
    }
}

namespace
{
// Runs a shell command line; false when one of the tools is not installed.
bool haveTools(std::initializer_list<const char*> tools)
{
    for (const char* tool : tools)
        if (runProcess({ "/bin/sh", "-c", std::string("command -v ") + tool }).exitCode != 0)
            return false;
    return true;
}
} // namespace

// The files as the tools write them into a pipe, from raw audio that comes
// through a pipe too, so that no tool knows the length.
TEST(VyrhostUnknownLength, WhatSoxAndFlacWriteIntoAPipeRendersWhole)
{
    TempDirectory work;
    writeFormat(work.file("raw"), SF_FORMAT_RAW | SF_FORMAT_PCM_24 | SF_ENDIAN_LITTLE, frames);
    writeFormat(work.file("whole.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_24, frames);
    ASSERT_EQ(runVyrhost(renderTo(work.file("whole.wav"), work.file("expected.wav"))).exitCode, 0);

    const std::string raw = "cat '" + work.file("raw") + "' | ";
    const std::string soxIn = "sox -t raw -r 48000 -c 2 -e signed -b 24 - ";
    const std::string flacIn = "flac -s --force-raw-format --endian=little --sign=signed --channels=2 --bps=24 "
                               "--sample-rate=48000 -c - ";
    const struct
    {
        const char* name;
        std::initializer_list<const char*> tools;
        std::string command;
    } cases[] = {
        { "sox WAV", { "sox" }, raw + soxIn + "-t wav - | cat > '" + work.file("sox.wav") + "'" },
        { "sox AIFF", { "sox" }, raw + soxIn + "-t aiff - | cat > '" + work.file("sox.aiff") + "'" },
        { "flac", { "flac" }, raw + flacIn + "> '" + work.file("pipe.flac") + "'" },
        { "flac -d WAV", { "flac" }, "flac -s -d -c '" + work.file("pipe.flac") + "' > '" + work.file("flac.wav") + "'" },
        { "flac -d AIFF", { "flac" },
          "flac -s -d -c --force-aiff-format '" + work.file("pipe.flac") + "' > '" + work.file("flac.aiff") + "'" },
        { "flac -d RF64", { "flac" },
          "flac -s -d -c --force-rf64-format '" + work.file("pipe.flac") + "' > '" + work.file("flac.rf64") + "'" },
    };
    const char* outputs[] = { "sox.wav", "sox.aiff", "pipe.flac", "flac.wav", "flac.aiff", "flac.rf64" };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        if (! haveTools(c.tools))
        {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << *c.tools.begin()
                      << " is not installed (scripts/setup installs it)\n";
            continue;
        }
        const auto made = runProcess({ "/bin/bash", "-c", "set -o pipefail; " + c.command });
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const auto result = runVyrhost(renderTo(work.file(outputs[i]), work.file("out.wav")));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        expectSameAudio(work.file("out.wav"), work.file("expected.wav"));
    }
}
