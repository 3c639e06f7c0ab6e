#include "AudioFile.h"

#include "AnnouncedFrames.h"
#include "Descriptor.h"
#include "OutputFile.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vyrhost
{
namespace
{
// The input as libsndfile reads it through its descriptor, with the header's
// length fields corrected where they hold a placeholder for "unknown".
struct CorrectedInput
{
    int fd = -1;
    sf_count_t size = 0, position = 0;
    const std::vector<AnnouncedFrames::Correction>* corrections = nullptr;

    static CorrectedInput& of(void* data) { return *static_cast<CorrectedInput*>(data); }

    static sf_count_t length(void* data) { return of(data).size; }

    static sf_count_t seek(sf_count_t offset, int whence, void* data)
    {
        auto& input = of(data);
        const sf_count_t base = whence == SEEK_CUR ? input.position : whence == SEEK_END ? input.size : 0;
        if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0)
            return -1;
        input.position = base + offset;
        return input.position;
    }

    static sf_count_t read(void* destination, sf_count_t count, void* data)
    {
        auto& input = of(data);
        auto* bytes = static_cast<unsigned char*>(destination);
        sf_count_t got = 0;
        while (got < count && input.position + got < input.size)
        {
            const ssize_t n = ::pread(input.fd, bytes + got, static_cast<std::size_t>(count - got),
                                      static_cast<off_t>(input.position + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        // Every correction over the bytes read replaces them.
        const auto start = static_cast<std::uint64_t>(input.position);
        const auto end = start + static_cast<std::uint64_t>(got);
        for (const auto& correction : *input.corrections)
        {
            const std::uint64_t from = std::max(start, correction.offset);
            const std::uint64_t to = std::min(end, correction.offset + correction.bytes.size());
            for (std::uint64_t at = from; at < to; ++at)
                bytes[at - start] = correction.bytes[static_cast<std::size_t>(at - correction.offset)];
        }
        input.position += got;
        return got;
    }

    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* data) { return of(data).position; }
};
} // namespace

bool readAudioFile(const std::string& path, AudioData& audio, std::string& error)
{
    // Whatever the name leads to when it is opened is what is read: a FIFO
    // put there meanwhile is refused, not waited for.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (! fd.isOpen() || ::fstat(fd.get(), &status) != 0)
    {
        error = errno == ENOENT ? "no such file: " + path : "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    if (! S_ISREG(status.st_mode))
    {
        error = "not a file: " + path;
        return false;
    }

    // By name, so that libsndfile can tell the formats without a header by
    // their extension.
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    SF_VIRTUAL_IO io { CorrectedInput::length, CorrectedInput::seek, CorrectedInput::read, CorrectedInput::write,
                       CorrectedInput::tell };
    // A placeholder that libsndfile refuses outright is given as the length
    // the file holds, for a first look at its encoding.
    const auto correctionsToOpen = file == nullptr ? readCorrectionsToOpen(fd.get())
                                                   : std::vector<AnnouncedFrames::Correction>();
    CorrectedInput provisional { fd.get(), static_cast<sf_count_t>(status.st_size), 0, &correctionsToOpen };
    if (file == nullptr && ! correctionsToOpen.empty())
    {
        const std::string refusal = sf_strerror(nullptr);
        info = SF_INFO {};
        file = sf_open_virtual(&io, SFM_READ, &info, &provisional);
        if (file == nullptr)
        {
            error = "not a readable audio file: " + path + " (" + refusal + ")";
            return false;
        }
    }
    if (file == nullptr)
    {
        error = "not a readable audio file: " + path + " (" + sf_strerror(nullptr) + ")";
        return false;
    }

    bool ok = info.channels > 0 && info.samplerate > 0 && info.frames >= 0;
    if (! ok)
        error = "not a usable audio file: " + path;

    // libsndfile reads a stream whose header holds a placeholder for its
    // length as the placeholder says (nothing, for a length of 0): it reads it
    // again with the length that the file holds.
    const AnnouncedFrames announced = ok ? readAnnouncedFrames(fd.get(), info) : AnnouncedFrames();
    CorrectedInput corrected { fd.get(), static_cast<sf_count_t>(status.st_size), 0, &announced.corrections };
    if (! announced.corrections.empty())
    {
        sf_close(file);
        const int channels = info.channels;
        info = SF_INFO {};
        file = sf_open_virtual(&io, SFM_READ, &info, &corrected);
        if (file == nullptr || info.channels != channels)
        {
            if (file != nullptr)
                sf_close(file);
            error = "not a readable audio file: " + path + " (libsndfile refuses its header with the length it holds)";
            return false;
        }
    }

    // Read to the end in blocks rather than trusting the count: a header may
    // announce more than the file holds.
    std::vector<float> interleaved;
    sf_count_t held = 0;
    if (ok)
    {
        const sf_count_t block = 65536;
        for (;;)
        {
            interleaved.resize(static_cast<std::size_t>(held + block) * static_cast<std::size_t>(info.channels));
            const sf_count_t read = sf_readf_float(
                file, interleaved.data() + static_cast<std::size_t>(held) * static_cast<std::size_t>(info.channels),
                block);
            held += read > 0 ? read : 0;
            if (read < block)
                break;
        }
        interleaved.resize(static_cast<std::size_t>(held) * static_cast<std::size_t>(info.channels));
    }
    sf_close(file);
    if (! ok)
        return false;

    // libsndfile counts the frames a cut file still holds for most formats,
    // so the header's own count is read beside it; for compressed formats its
    // count is the header's and the decoder stops early. libsndfile has no
    // count at all for a FLAC stream whose header says 0 frames (written to a
    // pipe: its length is unknown, and it is read to its end), and for an Ogg
    // stream whose end it cannot find (a cut one).
    const bool flac = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC;
    if (info.frames == SF_COUNT_MAX && ! flac)
    {
        error = "truncated: the stream ends without its last page after " + std::to_string(held) + " frames: " + path;
        return false;
    }
    if (announced.kind == AnnouncedFrames::Kind::unknown)
    {
        if (held < announced.frames)
        {
            error = "cannot read the whole stream: it holds " + std::to_string(announced.frames)
                  + " frames, of which libsndfile read " + std::to_string(held) + ": " + path;
            return false;
        }
    }
    else
    {
        const std::int64_t fromHeader = announced.kind == AnnouncedFrames::Kind::exact ? announced.frames : 0;
        const std::int64_t expected = std::max<std::int64_t>(info.frames == SF_COUNT_MAX ? 0 : info.frames, fromHeader);
        if (held < expected)
        {
            error = "truncated: the header announces " + std::to_string(expected) + " frames, the file holds "
                  + std::to_string(held) + ": " + path;
            return false;
        }
    }
    info.frames = held;

    audio.sampleRate = info.samplerate;
    audio.channels.assign(static_cast<std::size_t>(info.channels),
                          std::vector<float>(static_cast<std::size_t>(info.frames)));
    for (sf_count_t frame = 0; frame < info.frames; ++frame)
        for (int c = 0; c < info.channels; ++c)
        {
            const float sample = interleaved[static_cast<std::size_t>(frame * info.channels + c)];
            // Samples that are not numbers do not reach the plug-in.
            audio.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(frame)]
                = std::isfinite(sample) ? sample : 0.0f;
        }
    return true;
}

bool writeAudioFile(OutputFile& target, const AudioData& audio, std::string& error)
{
    const std::string& path = target.getPath();
    const int channels = audio.getNumChannels();
    const long frames = audio.getNumFrames();
    if (channels <= 0 || ! std::isfinite(audio.sampleRate) || audio.sampleRate < 1.0 || audio.sampleRate > 1.0e6)
    {
        error = "nothing to write to " + path;
        return false;
    }
    const int fd = target.begin();
    if (fd < 0)
    {
        error = "cannot write " + path + ": " + target.getError();
        return false;
    }

    SF_INFO info {};
    info.samplerate = static_cast<int>(std::lround(audio.sampleRate));
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    if (file == nullptr)
    {
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_FALSE);

    std::vector<float> interleaved(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (long frame = 0; frame < frames; ++frame)
        for (int c = 0; c < channels; ++c)
            interleaved[static_cast<std::size_t>(frame * channels + c)]
                = audio.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(frame)];

    const sf_count_t written = sf_writef_float(file, interleaved.data(), frames);
    const int closed = sf_close(file);
    if (written != frames || closed != 0)
    {
        error = "cannot write " + path + ": the disk refused the data";
        return false;
    }
    if (! target.commit())
    {
        error = "cannot write " + path + ": " + target.getError();
        return false;
    }
    return true;
}

bool writeAudioFile(const std::string& path, const AudioData& audio, std::string& error)
{
    OutputFile target(path);
    if (! target.isValid())
    {
        error = "cannot write " + path + ": " + target.getError();
        return false;
    }
    return writeAudioFile(target, audio, error);
}
} // namespace vyrhost
