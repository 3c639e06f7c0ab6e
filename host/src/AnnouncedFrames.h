#pragma once

#include <sndfile.h>

#include <cstdint>
#include <vector>

namespace vyrhost
{
// What an audio file's header says about its number of frames, for the formats
// whose header records the length of the audio: WAV (also WAVE_FORMAT_EXTENSIBLE
// and RF64), Sony Wave64, AIFF/AIFC, AU and CAF. libsndfile shortens its own
// count to the frames that a cut file still holds, without a word; this count
// is the one the file was written with.
//
// A tool that writes to a pipe cannot go back to fill the length in, so it
// leaves a placeholder in its place, and such a length is unknown: the audio
// runs to the end of the file. The placeholders known are sox's WAV data size
// 0x7ffff000 rounded down to whole frames and its AIFF frame count 0x7f000000 /
// (bytes x channels); 0 in every length field (flac -d -c, in WAV, AIFF, RF64
// and Wave64); 0xffffffff (and the 64-bit all-ones of RF64, Wave64 and CAF).
struct AnnouncedFrames
{
    enum class Kind
    {
        notGiven, // another format, or a compressed encoding counted in bytes
        exact,
        unknown
    };
    Kind kind = Kind::notGiven;

    // exact: the frames announced; unknown: the whole frames from the start of
    // the audio to the end of the file.
    std::int64_t frames = 0;

    // unknown: the header's length fields as they would read for those frames
    // (or as many as the fields can count), for libsndfile, which takes some of
    // the placeholders at their word and reads nothing.
    struct Correction
    {
        std::uint64_t offset;
        std::vector<unsigned char> bytes;
    };
    std::vector<Correction> corrections;
};

// Reads the header of the open file fd; info is what libsndfile read from it.
AnnouncedFrames readAnnouncedFrames(int fd, const SF_INFO& info);

// libsndfile refuses to open a file whose header holds some of these
// placeholders at all: CAF's data size of -1 (the format's own mark for a
// length that runs to the end of the file) and RF64's all-ones data size in
// "ds64". These corrections of the open file fd give those lengths in bytes, to
// the end of the file, so that libsndfile opens it and tells its encoding;
// readAnnouncedFrames then counts the frames. Empty for any other file.
std::vector<AnnouncedFrames::Correction> readCorrectionsToOpen(int fd);
} // namespace vyrhost
