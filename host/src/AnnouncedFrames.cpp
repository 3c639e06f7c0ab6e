/*
 * Reads the length an audio file's header announces and the header patches that would make that
 * length explicit, for WAV, RIFX, RF64/BW64, Wave64, AIFF/AIFC, AU and CAF. readAnnouncedFrames
 * picks a per-container reader from libsndfile's format type. Each reader uses HeaderReader to
 * walk chunks (findChunk) and read integer fields at byte offsets. A real size becomes an exact
 * frame count. A placeholder size becomes an unknown-length count of whole frames from the audio's
 * start to the end of the file, plus corrections that write those sizes into the header.
 * readCorrectionsToOpen needs no SF_INFO and gives only the patches a CAF or RF64/BW64 file with
 * an all-ones data size needs before it can be opened.
 */
#include "AnnouncedFrames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace vyrhost
{
namespace
{
// The all-ones values of 32- and 64-bit size fields, which the readers below take as placeholders
// for an unknown length.
constexpr std::uint64_t all32 = 0xffffffffu;
constexpr std::uint64_t all64 = ~std::uint64_t(0);

// Reads the header fields at byte offsets of the file; a read past the end
// fails.
class HeaderReader
{
public:
    explicit HeaderReader(int descriptor) : fd(descriptor)
    {
        struct stat status {};
        // A failed fstat or an empty file leaves size 0, so every later read fails.
        size = ::fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    }

    std::uint64_t getSize() const { return size; }

    bool read(std::uint64_t offset, void* data, std::size_t length)
    {
        // Checking offset first keeps size - offset from wrapping, and comparing against that
        // difference avoids overflowing offset + length; e.g. size 100, offset 98, length 4 fails
        // because 4 > 2.
        if (offset > size || length > size - offset)
            return false;
        auto* bytes = static_cast<char*>(data);
        while (length > 0)
        {
            // pread may return fewer bytes than asked, so the loop continues from where it
            // stopped; 0 (end of file) or -1 (error) fails the whole read.
            const ssize_t got = ::pread(fd, bytes, length, static_cast<off_t>(offset));
            if (got <= 0)
                return false;
            bytes += got;
            offset += static_cast<std::uint64_t>(got);
            length -= static_cast<std::size_t>(got);
        }
        return true;
    }

    bool tagIs(std::uint64_t offset, const char* tag)
    {
        char bytes[4];
        return read(offset, bytes, 4) && std::memcmp(bytes, tag, 4) == 0;
    }

    // An unsigned integer of length bytes, little- or big-endian.
    bool number(std::uint64_t offset, std::size_t length, bool bigEndian, std::uint64_t& value)
    {
        unsigned char bytes[8];
        if (length > sizeof bytes || ! read(offset, bytes, length))
            return false;
        value = 0;
        for (std::size_t i = 0; i < length; ++i)
            value |= static_cast<std::uint64_t>(bytes[bigEndian ? length - 1 - i : i]) << (8 * i);
        return true;
    }

private:
    int fd;
    std::uint64_t size = 0;
};

// Bytes per frame of the encodings whose frames all have one size.
std::optional<std::uint64_t> bytesPerFrame(const SF_INFO& info)
{
    std::uint64_t bytes = 0;
    // Only encodings with one fixed sample size qualify; any other encoding gives nothing, and the
    // callers then return an empty result because bytes cannot be turned into frames.
    switch (info.format & SF_FORMAT_SUBMASK)
    {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW: bytes = 1; break;
        case SF_FORMAT_PCM_16: bytes = 2; break;
        case SF_FORMAT_PCM_24: bytes = 3; break;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT: bytes = 4; break;
        case SF_FORMAT_DOUBLE: bytes = 8; break;
        default: return std::nullopt;
    }
    if (info.channels <= 0)
        return std::nullopt;
    // For example 24-bit stereo: 3 bytes times 2 channels = 6 bytes per frame.
    return bytes * static_cast<std::uint64_t>(info.channels);
}

AnnouncedFrames exact(std::uint64_t frames)
{
    AnnouncedFrames announced;
    announced.kind = AnnouncedFrames::Kind::exact;
    // Clamped so a 64-bit count above INT64_MAX does not turn negative in the signed field.
    announced.frames = static_cast<std::int64_t>(std::min<std::uint64_t>(frames, INT64_MAX));
    return announced;
}

AnnouncedFrames exactBytes(std::uint64_t bytes, std::uint64_t frameSize)
{
    // A trailing partial frame is dropped: 1000 bytes of 6-byte frames give 166 frames.
    return exact(bytes / frameSize);
}

// The audio runs from audioStart to the end of the file, in whole frames.
AnnouncedFrames unknown(HeaderReader& header, std::uint64_t audioStart, std::uint64_t frameSize)
{
    AnnouncedFrames announced;
    announced.kind = AnnouncedFrames::Kind::unknown;
    // An audio start beyond the end of the file counts as no audio rather than wrapping; e.g. a
    // 1000044-byte file, audioStart 44, 4-byte frames gives 250000 frames.
    const std::uint64_t held = header.getSize() > audioStart ? header.getSize() - audioStart : 0;
    announced.frames = static_cast<std::int64_t>(held / frameSize);
    return announced;
}

void correct(AnnouncedFrames& announced, std::uint64_t offset, std::size_t length, bool bigEndian,
             std::uint64_t value)
{
    AnnouncedFrames::Correction correction { offset, std::vector<unsigned char>(length) };
    // Writes the low `length` bytes of value in the file's byte order, ready to overwrite the
    // field at offset.
    for (std::size_t i = 0; i < length; ++i)
        correction.bytes[bigEndian ? length - 1 - i : i] = static_cast<unsigned char>(value >> (8 * i));
    announced.corrections.push_back(std::move(correction));
}

// The frames of announced that a field of fieldMaximum can count, where the
// field holds fixedBytes besides the audio.
std::uint64_t countableBytes(const AnnouncedFrames& announced, std::uint64_t frameSize, std::uint64_t fixedBytes,
                             std::uint64_t fieldMaximum)
{
    // Room is what the field can hold after its fixed part; the frame count is capped so the
    // corrected 32-bit sizes cannot overflow, and the result is a whole number of frames in bytes.
    const std::uint64_t room = fieldMaximum > fixedBytes ? fieldMaximum - fixedBytes : 0;
    const std::uint64_t frames = std::min<std::uint64_t>(static_cast<std::uint64_t>(announced.frames), room / frameSize);
    return frames * frameSize;
}

// Walks the chunks of a RIFF-like file from offset: a four-byte id, a size of
// sizeBytes, the body padded to alignment. Returns the offset of the first
// chunk with this id, or nothing.
std::optional<std::uint64_t> findChunk(HeaderReader& header, std::uint64_t offset, const char* id,
                                       std::size_t idBytes, std::size_t sizeBytes, bool bigEndian,
                                       std::uint64_t alignment, bool sizeIncludesHeader)
{
    // The chunk limit and the checks below bound the walk on a malformed file.
    for (int chunks = 0; chunks < 10000; ++chunks)
    {
        if (header.tagIs(offset, id))
            return offset;
        std::uint64_t size = 0;
        if (! header.number(offset + idBytes, sizeBytes, bigEndian, size))
            return std::nullopt;
        // Wave64 sizes count their own id and size, so the body's start is not added for them.
        std::uint64_t next = offset + (sizeIncludesHeader ? 0 : idBytes + sizeBytes);
        // Checking size against the file size first keeps next + size from overflowing.
        if (size > header.getSize() || next + size > header.getSize())
            return std::nullopt;
        next += size;
        // Rounds up to the padding boundary: next 37 with alignment 2 becomes 38; alignment 1
        // leaves it unchanged.
        next += (alignment - next % alignment) % alignment;
        // A zero-sized Wave64 chunk would not advance; stopping here prevents revisiting the same
        // chunk.
        if (next <= offset)
            return std::nullopt;
        offset = next;
    }
    return std::nullopt;
}

AnnouncedFrames riffWaveFrames(HeaderReader& header, bool bigEndian, std::uint64_t frameSize)
{
    const auto data = findChunk(header, 12, "data", 4, 4, bigEndian, 2, false);
    std::uint64_t size = 0, riffSize = 0;
    if (! data || ! header.number(*data + 4, 4, bigEndian, size) || ! header.number(4, 4, bigEndian, riffSize))
        return {};
    // The value rounded down to whole frames; with 6-byte frames, 0x7ffff000 (2147479552) minus
    // its remainder 4 is 2147479548.
    const std::uint64_t soxPlaceholder = 0x7ffff000u - 0x7ffff000u % frameSize;
    // A placeholder is all-ones, that rounded value, or both the data and RIFF sizes 0; anything
    // else is taken as the real data size.
    if (size != all32 && size != soxPlaceholder && ! (size == 0 && riffSize == 0))
        return exactBytes(size, frameSize);

    const std::uint64_t audioStart = *data + 8;
    auto announced = unknown(header, audioStart, frameSize);
    // audioStart - 8 is what the RIFF size counts before the audio, so capping both fields
    // together keeps each within 32 bits.
    const std::uint64_t bytes = countableBytes(announced, frameSize, audioStart - 8, all32);
    correct(announced, *data + 4, 4, bigEndian, bytes);
    correct(announced, 4, 4, bigEndian, audioStart - 8 + bytes);
    return announced;
}

AnnouncedFrames rf64Frames(HeaderReader& header, std::uint64_t frameSize)
{
    // The 64-bit sizes are in the "ds64" chunk: RIFF size, data size, then
    // the frame count.
    const auto ds64 = findChunk(header, 12, "ds64", 4, 4, false, 2, false);
    std::uint64_t riffSize = 0, size = 0;
    // The ds64 body starts 8 bytes into the chunk: RIFF size at +8, data size at +16, frame count
    // at +24.
    if (! ds64 || ! header.number(*ds64 + 8, 8, false, riffSize) || ! header.number(*ds64 + 16, 8, false, size))
        return {};
    if (size != all64 && ! (size == 0 && riffSize == 0))
        return exactBytes(size, frameSize);

    const auto data = findChunk(header, 12, "data", 4, 4, false, 2, false);
    if (! data)
        return {};
    const std::uint64_t audioStart = *data + 8;
    auto announced = unknown(header, audioStart, frameSize);
    // No cap here: the 64-bit fields hold any count a file can reach.
    const std::uint64_t bytes = static_cast<std::uint64_t>(announced.frames) * frameSize;
    correct(announced, *ds64 + 8, 8, false, audioStart - 8 + bytes);
    correct(announced, *ds64 + 16, 8, false, bytes);
    correct(announced, *ds64 + 24, 8, false, static_cast<std::uint64_t>(announced.frames));
    return announced;
}

AnnouncedFrames wavFrames(HeaderReader& header, const SF_INFO& info)
{
    const auto frameSize = bytesPerFrame(info);
    if (! frameSize || ! header.tagIs(8, "WAVE"))
        return {};
    // RIFX is the big-endian form of RIFF; all variants carry WAVE at byte 8.
    const bool riff = header.tagIs(0, "RIFF"), rifx = header.tagIs(0, "RIFX");
    if (riff || rifx)
        return riffWaveFrames(header, rifx, *frameSize);
    if (header.tagIs(0, "RF64") || header.tagIs(0, "BW64"))
        return rf64Frames(header, *frameSize);
    return {};
}

AnnouncedFrames wave64Frames(HeaderReader& header, const SF_INFO& info)
{
    // Chunks are named by 16-byte GUIDs whose first four bytes spell the
    // name; each size counts the 24 bytes of GUID and size.
    const auto frameSize = bytesPerFrame(info);
    if (! frameSize || ! header.tagIs(0, "riff") || ! header.tagIs(24, "wave"))
        return {};
    const auto data = findChunk(header, 40, "data", 16, 8, false, 8, true);
    std::uint64_t riffSize = 0, size = 0;
    if (! data || ! header.number(16, 8, false, riffSize) || ! header.number(*data + 16, 8, false, size))
        return {};
    // Placeholders are an all-ones data size, or a zero RIFF size with a data size of 0 or just
    // the 24-byte header; a size under 24 cannot even hold its own header.
    if (size != all64 && ! (riffSize == 0 && (size == 0 || size == 24)))
        return size < 24 ? AnnouncedFrames() : exactBytes(size - 24, *frameSize);

    const std::uint64_t audioStart = *data + 24;
    auto announced = unknown(header, audioStart, *frameSize);
    const std::uint64_t bytes = static_cast<std::uint64_t>(announced.frames) * *frameSize;
    // The riff size counts from the file's first byte, so it is the audio's start plus its length.
    correct(announced, 16, 8, false, audioStart + bytes);
    correct(announced, *data + 16, 8, false, 24 + bytes);
    return announced;
}

AnnouncedFrames aiffFrames(HeaderReader& header, const SF_INFO& info)
{
    if (! header.tagIs(0, "FORM") || ! (header.tagIs(8, "AIFF") || header.tagIs(8, "AIFC")))
        return {};
    // "COMM": channels (16 bits), then the number of frames (32 bits).
    const auto comm = findChunk(header, 12, "COMM", 4, 4, true, 2, false);
    std::uint64_t frames = 0, formSize = 0;
    if (! comm || ! header.number(*comm + 10, 4, true, frames) || ! header.number(4, 4, true, formSize))
        return {};
    const auto frameSize = bytesPerFrame(info);
    // The last placeholder is only recognised with a fixed frame size, since the division needs
    // it.
    const bool placeholder = frames == all32 || (frames == 0 && formSize == 0)
                          || (frameSize && frames == 0x7f000000u / *frameSize);
    if (! placeholder)
        return exact(frames);
    // A compressed encoding has no length but the count: it is libsndfile's.
    if (! frameSize)
        return {};

    // "SSND": the offset of the audio in the chunk's body past two 32-bit
    // fields, and a block size.
    const auto ssnd = findChunk(header, 12, "SSND", 4, 4, true, 2, false);
    std::uint64_t offset = 0;
    if (! ssnd || ! header.number(*ssnd + 8, 4, true, offset))
        return {};
    // The SSND body starts 8 bytes in with the offset and block-size fields, and the audio begins
    // `offset` bytes after them.
    const std::uint64_t audioStart = *ssnd + 16 + offset;
    auto announced = unknown(header, audioStart, *frameSize);
    const std::uint64_t bytes = countableBytes(announced, *frameSize, audioStart - 8, all32);
    // COMM counts frames, SSND's size counts its two fields, the offset and the audio, and FORM's
    // size counts from byte 8.
    correct(announced, *comm + 10, 4, true, bytes / *frameSize);
    correct(announced, *ssnd + 4, 4, true, 8 + offset + bytes);
    correct(announced, 4, 4, true, audioStart - 8 + bytes);
    return announced;
}

AnnouncedFrames auFrames(HeaderReader& header, const SF_INFO& info)
{
    // ".snd" marks a big-endian file and "dns." the same tag byte-swapped, little-endian.
    const bool bigEndian = header.tagIs(0, ".snd");
    const auto frameSize = bytesPerFrame(info);
    if (! frameSize || (! bigEndian && ! header.tagIs(0, "dns.")))
        return {};
    std::uint64_t audioStart = 0, size = 0;
    if (! header.number(4, 4, bigEndian, audioStart) || ! header.number(8, 4, bigEndian, size))
        return {};
    // 0xffffffff is the format's own mark for an unknown length, which
    // libsndfile reads to the end.
    if (size == all32)
        return unknown(header, audioStart, *frameSize);
    return exactBytes(size, *frameSize);
}

AnnouncedFrames cafFrames(HeaderReader& header, const SF_INFO& info)
{
    const auto frameSize = bytesPerFrame(info);
    if (! frameSize || ! header.tagIs(0, "caff"))
        return {};
    // CAF chunks start after the 8-byte file header, have 64-bit big-endian sizes and no padding.
    const auto data = findChunk(header, 8, "data", 4, 8, true, 1, false);
    std::uint64_t size = 0;
    // The size counts a 32-bit edit count before the audio; -1 means that the
    // audio runs to the end of the file, which libsndfile refuses.
    if (! data || ! header.number(*data + 4, 8, true, size))
        return {};
    if (size != all64)
        return size < 4 ? AnnouncedFrames() : exactBytes(size - 4, *frameSize);
    // Audio starts after the 4-byte type, 8-byte size and 4-byte edit count.
    auto announced = unknown(header, *data + 16, *frameSize);
    correct(announced, *data + 4, 8, true, 4 + static_cast<std::uint64_t>(announced.frames) * *frameSize);
    return announced;
}
} // namespace

AnnouncedFrames readAnnouncedFrames(int fd, const SF_INFO& info)
{
    HeaderReader header(fd);
    // Only the container is chosen here; each reader checks the encoding through bytesPerFrame.
    switch (info.format & SF_FORMAT_TYPEMASK)
    {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
        case SF_FORMAT_RF64: return wavFrames(header, info);
        case SF_FORMAT_W64: return wave64Frames(header, info);
        case SF_FORMAT_AIFF: return aiffFrames(header, info);
        case SF_FORMAT_AU: return auFrames(header, info);
        case SF_FORMAT_CAF: return cafFrames(header, info);
        default: return {};
    }
}

std::vector<AnnouncedFrames::Correction> readCorrectionsToOpen(int fd)
{
    HeaderReader header(fd);
    AnnouncedFrames provisional;
    std::uint64_t size = 0;
    if (header.tagIs(0, "caff"))
    {
        // The data chunk: a type, a 64-bit size, then its body.
        const auto data = findChunk(header, 8, "data", 4, 8, true, 1, false);
        if (data && header.number(*data + 4, 8, true, size) && size == all64)
            correct(provisional, *data + 4, 8, true, header.getSize() - (*data + 12));
    }
    else if ((header.tagIs(0, "RF64") || header.tagIs(0, "BW64")) && header.tagIs(8, "WAVE"))
    {
        const auto ds64 = findChunk(header, 12, "ds64", 4, 4, false, 2, false);
        const auto data = findChunk(header, 12, "data", 4, 4, false, 2, false);
        // Requiring the file to reach past the data chunk's header keeps the subtraction below
        // from wrapping.
        if (ds64 && data && header.getSize() >= *data + 8 && header.number(*ds64 + 16, 8, false, size)
            && size == all64)
        {
            // The RIFF size counts all but the first 8 bytes; the frame count is set to 0 because
            // without SF_INFO no frame size is known.
            correct(provisional, *ds64 + 8, 8, false, header.getSize() - 8);
            correct(provisional, *ds64 + 16, 8, false, header.getSize() - (*data + 8));
            correct(provisional, *ds64 + 24, 8, false, 0);
        }
    }
    return provisional.corrections;
}
} // namespace vyrhost
