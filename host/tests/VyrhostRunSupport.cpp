/*
 * Helpers for the tests that run vyrhost as a child process and check the audio files it reads and
 * writes. runVyrhost puts the program's path in front of the arguments and hands them to
 * runProcess. runVyrhostIntoPipe spawns the child itself, with standard output on a pipe and
 * standard error in a scratch file, and turns the wait status into an exit code through
 * exitCodeOf. The file helpers write test signals through vyrhost's own writer or libsndfile, read
 * them back, and compare WAV bytes with the time-stamped PEAK chunk cut out.
 */
#include "VyrhostRunSupport.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn, so the child gets the test's own environment.
extern char** environ;

namespace vyrhosttest
{
ProcessResult runVyrhost(std::vector<std::string> arguments, const std::map<std::string, std::string>& env)
{
    arguments.insert(arguments.begin(), vyrhostPath());
    return runProcess(arguments, env);
}

ProcessResult runVyrhostIntoPipe(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), vyrhostPath());
    // These pointers point into arguments, so arguments must stay alive and unchanged until
    // posix_spawn has returned.
    const auto argv = argumentPointers(arguments);

    TempDirectory scratch;
    const std::string errPath = scratch.file("err");
    int ends[2];
    ProcessResult result;
    // If the pipe cannot be made, the default result is returned and nothing is spawned.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its copy of the write end. While any writer is still open, read never
    // reports end of file and the loop below would block.
    close(ends[1]);
    char buffer[65536];
    // Reads until end of file. A read interrupted by a signal is retried, and any other error ends
    // the loop.
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            result.out.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    close(ends[0]);
    // If the spawn failed there is no child to reap, so exitCode keeps its default.
    if (started)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = exitCodeOf(status);
    }
    // Standard error is read only after the wait, when the child has finished writing the file.
    result.err = slurp(errPath);
    return result;
}

std::vector<char*> argumentPointers(std::vector<std::string>& arguments)
{
    std::vector<char*> pointers;
    for (auto& a : arguments)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    return pointers;
}

int exitCodeOf(int status)
{
    // For example, a child killed by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> meters()
{
    std::vector<std::string> paths { probeAPath() };
    for (const auto& meter : meterPaths())
        paths.push_back(meter);
    return paths;
}

std::vector<std::string> renderTo(const std::string& input, const std::string& output)
{
    return { "render", probeAPath(), "--input", input, "--output", output };
}

void writeInput(const std::string& path, int channels, int frames, double rate)
{
    vyrhost::AudioData audio;
    audio.sampleRate = rate;
    audio.channels = makeTestSignal(channels, frames, 3);
    std::string error;
    ASSERT_TRUE(vyrhost::writeAudioFile(path, audio, error)) << error;
}

void writeFormat(const std::string& path, int format, int frames, int channels)
{
    SF_INFO info {};
    info.samplerate = 48000;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    const auto signal = makeTestSignal(channels, frames, 5);
    std::vector<float> interleaved;
    for (int i = 0; i < frames; ++i)
        for (const auto& channel : signal)
            interleaved.push_back(channel[static_cast<std::size_t>(i)] * 0.5f);
    EXPECT_EQ(sf_writef_float(file, interleaved.data(), frames), frames);
    sf_close(file);
}

long readableFrames(const std::string& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return -1;
    // Counts the frames that can actually be decoded, not the count in the header. The buffer
    // holds 4096 frames of every channel.
    std::vector<float> buffer(static_cast<std::size_t>(info.channels) * 4096);
    long frames = 0;
    for (sf_count_t n; (n = sf_readf_float(file, buffer.data(), 4096)) > 0;)
        frames += static_cast<long>(n);
    sf_close(file);
    return frames;
}

vyrhost::AudioData readOutput(const std::string& path)
{
    vyrhost::AudioData audio;
    std::string error;
    EXPECT_TRUE(vyrhost::readAudioFile(path, audio, error)) << error;
    return audio;
}

std::string slurp(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void spill(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

void expectSameAudio(const std::string& path, const std::string& expectedPath)
{
    const auto audio = readOutput(path), expected = readOutput(expectedPath);
    EXPECT_EQ(audio.sampleRate, expected.sampleRate);
    EXPECT_TRUE(audio.channels == expected.channels) << path;
}

std::string withoutPeakChunk(std::string wav)
{
    // The chunks follow "RIFF", the size and "WAVE"; each is an id, a
    // little-endian size and the body, padded to an even length. The RIFF
    // size is left as it was: it is the same in both.
    std::size_t at = 12;
    while (at + 8 <= wav.size())
    {
        std::uint32_t size = 0;
        std::memcpy(&size, wav.data() + at + 4, 4);
        // A chunk whose size field says 5 takes 8 + 5 + 1 = 14 bytes, including its padding byte.
        const std::size_t length = 8 + size + (size & 1);
        if (wav.compare(at, 4, "PEAK") == 0)
            return wav.erase(at, length);
        // Only the chunks before the audio are searched.
        if (wav.compare(at, 4, "data") == 0)
            break;
        at += length;
    }
    ADD_FAILURE() << "no PEAK chunk before the audio";
    return wav;
}

void expectNoPartialFiles(const std::string& folder)
{
    // Checks every file name at any depth below the folder for ".part".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
}
} // namespace vyrhosttest
