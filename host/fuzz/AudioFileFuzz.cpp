// Fuzz target: vyrhost's reader of input audio files, through readAudioFile.
//
// The input is the file. For every input:
//  1. readAudioFile answers: one line of error, or audio of 1 channel or more,
//     all of one length, at a rate above 0, every sample a finite number.
//  2. Read, the audio holds at least the frames that the header announces, and
//     where the header holds a placeholder for an unknown length, exactly the
//     whole frames from the start of the audio to the end of the file.
#include "AnnouncedFrames.h"
#include "AudioFile.h"
#include "FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
using vyrplatform::fuzzing::expect;
using vyrplatform::fuzzing::fail;

// What the header says, as the reader finds it. A file that libsndfile opens
// only with the lengths corrected is looked at through a corrected copy.
vyrhost::AnnouncedFrames announcedFrames(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
    {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        const auto corrections = vyrhost::readCorrectionsToOpen(fd);
        for (const auto& correction : corrections)
            for (std::size_t i = 0; i < correction.bytes.size() && correction.offset + i < bytes.size(); ++i)
                bytes[static_cast<std::size_t>(correction.offset) + i] = static_cast<char>(correction.bytes[i]);
        if (! corrections.empty())
        {
            const std::string opened = path + "-opened";
            FILE* copy = std::fopen(opened.c_str(), "wb");
            expect(copy != nullptr, "cannot write the corrected copy");
            expect(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), copy) == bytes.size(),
                   "cannot write the corrected copy");
            std::fclose(copy);
            info = SF_INFO {};
            file = sf_open(opened.c_str(), SFM_READ, &info);
            std::remove(opened.c_str());
        }
    }
    vyrhost::AnnouncedFrames announced;
    if (file != nullptr)
    {
        sf_close(file);
        announced = vyrhost::readAnnouncedFrames(fd, info);
    }
    ::close(fd);
    return announced;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = vyrplatform::fuzzing::scratchFolder().getChildFile("input").getFullPathName().toStdString();
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        expect(file != nullptr, "cannot write the input file");
        expect(size == 0 || std::fwrite(data, 1, size, file) == size, "cannot write the input file");
        std::fclose(file);
    }

    vyrhost::AudioData audio;
    std::string error;
    if (! vyrhost::readAudioFile(path, audio, error))
    {
        expect(! error.empty() && error.find('\n') == std::string::npos, "an error is one line", error);
        return 0;
    }
    expect(audio.getNumChannels() >= 1, "audio has a channel");
    expect(std::isfinite(audio.sampleRate) && audio.sampleRate > 0.0, "audio has a rate",
           juce::String(audio.sampleRate));
    const long frames = audio.getNumFrames();
    for (const auto& channel : audio.channels)
    {
        expect(static_cast<long>(channel.size()) == frames, "every channel has the same length");
        for (const float sample : channel)
            if (! std::isfinite(sample))
                fail("a sample is not a finite number");
    }

    const auto announced = announcedFrames(path, data, size);
    const juce::String counts = "read " + juce::String(frames) + ", announced " + juce::String(announced.frames);
    if (announced.kind == vyrhost::AnnouncedFrames::Kind::exact)
        expect(frames >= announced.frames, "the frames announced are read", counts);
    else if (announced.kind == vyrhost::AnnouncedFrames::Kind::unknown)
        expect(frames == announced.frames, "a stream of unknown length is read to its end", counts);
    return 0;
}
