#pragma once

// What the tests of vyrhost as a program share: running it, and the files it
// reads and writes.
#include "AudioFile.h"
#include "HostTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace vyrhosttest
{
// Runs vyrhost with these arguments; standard output goes to a file.
ProcessResult runVyrhost(std::vector<std::string> arguments, const std::map<std::string, std::string>& env = {});

// Runs vyrhost with standard output on a pipe, which the test reads to its end.
ProcessResult runVyrhostIntoPipe(std::vector<std::string> arguments);

// The arguments as posix_spawn and execv take them: pointers into arguments,
// which must outlive them, and a null pointer at the end.
std::vector<char*> argumentPointers(std::vector<std::string>& arguments);

// A child's status from waitpid as a shell shows it: its exit code, or 128 and
// the signal that ended it.
int exitCodeOf(int status);

// The probe and the meters of this build.
std::vector<std::string> meters();

// render through the probe, from input to output.
std::vector<std::string> renderTo(const std::string& input, const std::string& output);

// A 32-bit float WAV file of the test signal.
void writeInput(const std::string& path, int channels, int frames, double rate = 44100.0);

// An audio file as libsndfile writes it in this format (SF_FORMAT_...), at
// 48 kHz, with half the test signal.
void writeFormat(const std::string& path, int format, int frames, int channels = 2);

// The frames libsndfile can read from the file, to its end (-1: it cannot open it).
long readableFrames(const std::string& path);

vyrhost::AudioData readOutput(const std::string& path);

std::string slurp(const std::string& path);
void spill(const std::string& path, const std::string& bytes);

// The audio of two WAV files is the same (their "PEAK" chunks carry the time
// they were written).
void expectSameAudio(const std::string& path, const std::string& expectedPath);

// The bytes of a WAV file without its "PEAK" chunk, which holds the time of
// writing: two renders of the same audio give the same.
std::string withoutPeakChunk(std::string wav);

// No temporary file of a write is left anywhere below the folder.
void expectNoPartialFiles(const std::string& folder);
} // namespace vyrhosttest
