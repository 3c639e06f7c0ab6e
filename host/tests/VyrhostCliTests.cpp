// vyrhost as a user runs it: a separate process per call, files in and out.
#include "VyrhostRunSupport.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sndfile.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// Lets posix_spawn below hand the child this process's environment.
extern char** environ;

using namespace vyrhosttest;
namespace fs = std::filesystem;

namespace
{
// The effect identifier that a library describes itself with.
std::string identifierOf(const std::string& library)
{
    // Loads the library in this process. A library that fails to load gives an empty identifier,
    // so comparisons with it then expect "".
    auto loaded = loadLibrary(library);
    return loaded != nullptr ? loaded->getDescription().effectIdentifier : "";
}

// A state chunk in JUCE's binary XML form, around the text given.
std::string binaryXml(const std::string& text)
{
    // The length written here counts only the text, not the zero byte after it: ten characters
    // give 0a 00 00 00.
    std::string chunk = "VC2!";
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back(static_cast<char>((text.size() >> shift) & 0xff));
    return chunk + text + '\0';
}
} // namespace

// Each expected piece is searched for within the output, so other keys and their order may change.
// Standard error must stay empty.
TEST(VyrhostDescribe, PrintsTheDescriptionAndParametersAsJson)
{
    const auto result = runVyrhost({ "describe", probeAPath() });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const char* expected[] = {
        "\"effectIdentifier\": \"com.korvanta.test.probea\"",
        "\"manufacturerName\": \"Korvanta\"",
        "\"packageVersion\": 131328",
        "{\"inputs\": 1, \"outputs\": 2, \"nativeId\": \"jcac\"}",
        "\"manufacturerId\": \"\\u0000VYR\"",
        "{\"index\": 0, \"id\": \"0\", \"name\": \"Gain\", \"default\": 0.5, \"minimum\": 0, \"maximum\": 1, "
        "\"value\": 0.5, \"text\": \"1.00x\", \"isBypass\": false}",
        "\"id\": \"MasterBypass\", \"name\": \"Master Bypass\"",
    };
    for (const char* text : expected)
        EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
    EXPECT_TRUE(result.err.empty()) << result.err;
}

TEST(VyrhostDescribe, DescribesTheStereoMeter)
{
    if (tarvoPath().empty())
        GTEST_SKIP() << "the stereo meter is not built";
    const auto result = runVyrhost({ "describe", tarvoPath() });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const char* expected[] = {
        "\"effectNames\": [\"Vyr Tarvo\", \"Vyr Tarvo\"]",
        "\"productId\": \"Trvs\"",
        "\"name\": \" LR/MS \", \"default\": 0, \"minimum\": 0, \"maximum\": 1, \"value\": 0, \"text\": \" LR \"",
        "\"name\": \"Trim\", \"default\": 0.5, \"minimum\": 0, \"maximum\": 1, \"value\": 0.5, \"text\": \"-\"",
        "\"fileVersionNumber\": [2, 1, 0, 0], \"productVersionNumber\": [0, 0, 0, 0]",
    };
    for (const char* text : expected)
        EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
}

// The configuration name, the number of channels in the input file, and the number of output
// channels expected.
struct RenderCase
{
    const char* config;
    int channels;
    int outputs;
};

void PrintTo(const RenderCase& c, std::ostream* os)
{
    *os << c.config;
}

class VyrhostRender : public ::testing::TestWithParam<std::tuple<std::string, RenderCase>>
{
};

// 10007 frames with --block 300 make 33 full blocks (9900 frames) and a short last block of 107,
// so the final partial block is covered too.
TEST_P(VyrhostRender, PassesAFileThroughBitExact)
{
    const auto& [library, c] = GetParam();
    TempDirectory work;
    writeInput(work.file("in.wav"), c.channels, 10007, 48000.0);
    const auto result = runVyrhost({ "render", library, "--input", work.file("in.wav"), "--output",
                                  work.file("out.wav"), "--config", c.config, "--block", "300" });
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const auto input = readOutput(work.file("in.wav"));
    const auto output = readOutput(work.file("out.wav"));
    EXPECT_EQ(output.sampleRate, 48000.0);
    ASSERT_EQ(output.getNumChannels(), c.outputs);
    ASSERT_EQ(output.getNumFrames(), input.getNumFrames());
    // Only the outputs paired with an input must equal it; the second output of 1x2 is checked in
    // AMonoInputReachesBothOutputsOfAMeterBypassedOrNot.
    for (int ch = 0; ch < c.channels; ++ch)
        EXPECT_EQ(output.channels[static_cast<std::size_t>(ch)], input.channels[static_cast<std::size_t>(ch)]) << ch;
}

INSTANTIATE_TEST_SUITE_P(Configurations, VyrhostRender,
                         ::testing::Combine(::testing::ValuesIn(meters()),
                                            ::testing::Values(RenderCase { "2x2", 2, 2 }, RenderCase { "1x1", 1, 1 },
                                                              RenderCase { "1x2", 1, 2 })),
                         [](const auto& info) {
                             // The test name is the library's stem, then the configuration, with
                             // everything that is not alphanumeric removed, the joining underscore
                             // included. A stem "meter" with "1x2" gives "meter1x2".
                             std::string name = fs::path(std::get<0>(info.param)).stem().string();
                             std::string id;
                             for (char ch : name + "_" + std::get<1>(info.param).config)
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     id += ch;
                             return id;
                         });

// A meter with one input and two outputs puts the input, untrimmed, on both
// outputs; bypassed, it drops neither of them.
TEST(VyrhostRenderOptions, AMonoInputReachesBothOutputsOfAMeterBypassedOrNot)
{
    TempDirectory work;
    // 3001 frames with --block 1025 make two full blocks and a last block of 951.
    writeInput(work.file("in.wav"), 1, 3001, 48000.0);
    const auto input = readOutput(work.file("in.wav"));
    for (const auto& library : meterPaths())
        for (const bool bypassed : { false, true })
        {
            SCOPED_TRACE(library + (bypassed ? ", bypassed" : ""));
            std::vector<std::string> arguments { "render", library, "--input", work.file("in.wav"), "--output",
                                                 work.file("out.wav"), "--config", "1x2", "--block", "1025" };
            if (bypassed)
                arguments.push_back("--bypass");
            const auto result = runVyrhost(arguments);
            ASSERT_EQ(result.exitCode, 0) << result.err;
            const auto output = readOutput(work.file("out.wav"));
            ASSERT_EQ(output.getNumChannels(), 2);
            // Both outputs must equal the single input channel bit for bit, whether bypassed or
            // not.
            EXPECT_EQ(output.channels[0], input.channels[0]);
            EXPECT_EQ(output.channels[1], input.channels[0]);
        }
}

TEST(VyrhostRenderOptions, SetAndBypassReachTheInstance)
{
    TempDirectory work;
    writeInput(work.file("in.wav"), 2, 4000);
    const auto input = readOutput(work.file("in.wav"));
    struct Case
    {
        std::vector<std::string> options;
        float gain;
    };
    // For the probe, the gain is twice parameter 0 (1 gives 2.0, 0.25 gives 0.5). A later --set
    // overrides an earlier one. Bypass, given by option or by index 5, restores unity gain.
    const Case cases[] = {
        { {}, 1.0f },
        { { "--set", "0=1" }, 2.0f },
        { { "--set", "0=1", "--set", "0=0.25" }, 0.5f },
        { { "--set", "0=1", "--bypass" }, 1.0f },
        { { "--set", "0=1", "--set", "5=1" }, 1.0f }, // the bypass by its index
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> arguments { "render", probeAPath(), "--input", work.file("in.wav"), "--output",
                                             work.file("out.wav") };
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto result = runVyrhost(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto output = readOutput(work.file("out.wav"));
        // Every 37th sample of the second channel is checked. The gains are powers of two, so
        // multiplying the input gives the exact float the output must hold.
        for (std::size_t i = 0; i < 4000; i += 37)
            ASSERT_EQ(output.channels[1][i], input.channels[1][i] * c.gain) << i;
    }
}

TEST(VyrhostRenderOptions, TheDemoProgrammeIsSixSecondsOfStereo)
{
    TempDirectory work;
    const auto result = runVyrhost({ "render", probeAPath(), "--demo", "--rate", "48000", "--output", work.file("demo.wav") });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto demo = readOutput(work.file("demo.wav"));
    ASSERT_EQ(demo.getNumChannels(), 2);
    // Six seconds at the requested 48000 Hz is 288000 frames.
    EXPECT_EQ(demo.getNumFrames(), 6 * 48000);
    EXPECT_EQ(demo.sampleRate, 48000.0);
    float peak = 0.0f;
    for (const auto& channel : demo.channels)
        for (float s : channel)
            peak = std::max(peak, std::fabs(s));
    // The peak must be above 0.7 and no more than 1.0, so the demo is loud without clipping.
    EXPECT_GT(peak, 0.7f);
    EXPECT_LE(peak, 1.0f);
}

TEST(VyrhostState, ChunksGoToOneFilePerChunkAndComeBack)
{
    for (const auto& library : meters())
    {
        SCOPED_TRACE(library);
        TempDirectory work;
        // Two parameters are set away from their defaults, so the saved state is not simply a
        // fresh one.
        const auto saved = runVyrhost({ "render", library, "--demo", "--output", work.file("a.wav"), "--set", "0=1",
                                     "--set", "3=0.75", "--state-out", work.file("first") });
        ASSERT_EQ(saved.exitCode, 0) << saved.err;
        EXPECT_TRUE(fs::is_regular_file(work.file("first/juce")));
        EXPECT_TRUE(fs::is_regular_file(work.file("first/params")));
        // The writer file holds the library's identifier and a newline. The directory must hold
        // exactly three entries: juce, params and .plugin.
        EXPECT_EQ(slurp(work.file("first/.plugin")), identifierOf(library) + "\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(work.file("first")), fs::directory_iterator()), 3);

        const auto restored = runVyrhost({ "render", library, "--demo", "--output", work.file("b.wav"), "--state-in",
                                        work.file("first"), "--state-out", work.file("second") });
        ASSERT_EQ(restored.exitCode, 0) << restored.err;
        // Restoring and saving again must reproduce both chunk files byte for byte.
        EXPECT_EQ(slurp(work.file("second/juce")), slurp(work.file("first/juce")));
        EXPECT_EQ(slurp(work.file("second/params")), slurp(work.file("first/params")));
    }
}

TEST(VyrhostErrors, BadInputGetsOneLineAndNothingIsWritten)
{
    TempDirectory work;
    writeInput(work.file("stereo.wav"), 2, 1000);
    // A three-channel input exists for the "has 3 channels" case, since no configuration takes
    // three.
    writeInput(work.file("three.wav"), 3, 1000);
    { std::ofstream(work.file("text.wav")) << "this is not audio\n"; }
    { std::ofstream(work.file("fake.so")) << "not a library\n"; }
    fs::create_directory(work.file("emptystate"));
    const std::string out = work.file("out.wav");
    const std::string stereo = work.file("stereo.wav");
    const std::string probe = probeAPath();

    // The exit status: 2 for a mistake on the command line (also one that asks
    // the plug-in for what it lacks), 1 for anything else.
    struct Case
    {
        std::vector<std::string> arguments;
        std::string message;
        int status;
    };
    // Each case gives its arguments, a piece of the first line of standard error, and the exit
    // status. Less obvious ones: --input naming a directory gives "not a file"; --state-out under
    // stereo.wav asks for a directory inside a regular file; --set 6 fails because the probe's
    // parameters run from 0 to 5.
    const Case cases[] = {
        { {}, "no command", 2 },
        { { "play", probe }, "unknown command", 2 },
        { { "render" }, "needs the plug-in library", 2 },
        { { "describe", work.file("missing.so") }, "no such file", 1 },
        { { "describe", work.file("fake.so") }, "cannot load", 1 },
        { { "describe", VYR_NOT_A_PLUGIN_PATH }, "not a plug-in library", 1 },
        { { "render", probe, "--output", out }, "needs --input FILE or --demo", 2 },
        { { "render", probe, "--demo" }, "needs --output FILE", 2 },
        { { "render", probe, "--demo", "--input", stereo, "--output", out }, "exclude each other", 2 },
        { { "render", probe, "--input", work.file("missing.wav"), "--output", out }, "no such file", 1 },
        { { "render", probe, "--input", work.file("text.wav"), "--output", out }, "not a readable audio file", 1 },
        { { "render", probe, "--input", work.path(), "--output", out }, "not a file", 1 },
        { { "render", probe, "--input", stereo, "--config", "1x1", "--output", out }, "configuration 1x1 takes 1", 1 },
        { { "render", probe, "--input", stereo, "--config", "1x2", "--output", out }, "configuration 1x2 takes 1", 1 },
        { { "render", probe, "--input", work.file("three.wav"), "--output", out }, "has 3 channels", 1 },
        { { "render", probe, "--demo", "--output", out, "--config", "2x1" }, "--config takes", 2 },
        { { "render", probe, "--demo", "--output", out, "--rate", "abc" }, "--rate takes", 2 },
        { { "render", probe, "--demo", "--output", out, "--rate", "nan" }, "--rate takes", 2 },
        { { "render", probe, "--demo", "--output", out, "--rate", "100" }, "--rate takes", 2 },
        { { "render", probe, "--demo", "--output", out, "--block", "0" }, "--block takes", 2 },
        { { "render", probe, "--demo", "--output", out, "--block", "12x" }, "--block takes", 2 },
        { { "render", probe, "--demo", "--output", out, "--set", "0" }, "--set takes", 2 },
        { { "render", probe, "--demo", "--output", out, "--set", "0=inf" }, "--set 0: a parameter takes a value from 0 to 1", 2 },
        { { "render", probe, "--demo", "--output", out, "--set", "x=1" }, "--set takes", 2 },
        { { "render", probe, "--demo", "--output", out, "--set", "6=1" }, "--set 6: the plug-in has parameters 0 to 5", 2 },
        { { "render", probe, "--demo", "--output", out, "--set", "0=1", "--set", "6=0.5" }, "--set 6: the plug-in has parameters 0 to 5", 2 },
        { { "render", probe, "--demo", "--output", out, "--state-in", work.file("nostate") }, "no such state directory", 1 },
        { { "render", probe, "--demo", "--output", out, "--state-in", work.file("emptystate") }, "no state chunks", 1 },
        { { "render", probe, "--demo", "--output", out, "--frobnicate" }, "unknown option", 2 },
        { { "render", probe, "--demo", "--output", out, "--snapshot", work.file("s.png") }, "is not an option of render", 2 },
        { { "render", probe, "--demo", "--output", work.file("nodir/out.wav") }, "cannot write", 1 },
        { { "render", probe, "--demo", "--output", out, "--state-out", work.file("stereo.wav/state") }, "cannot write state in", 1 },
        { { "open", probe, "--snapshot", work.file("s.png") }, "go together", 2 },
        { { "open", probe, "--after", "-1" }, "--after takes", 2 },
        { { "describe", probe, "--demo" }, "is not an option of describe", 2 },
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // A name that promises an image type vyrhost does not write.
    for (const std::string name : { "s.bmp", "s.gif", "s.tif", "s.tiff", "s.webp", "s.ico" })
        all.push_back({ { "open", probe, "--demo", "--snapshot", work.file(name), "--after", "1" },
                        "--snapshot writes PNG (.png) or JPEG (.jpg), not " + name.substr(1) + ": " + work.file(name),
                        2 });
    // The extension is judged on the last path component regardless of case, and reported in lower
    // case; the ".png" in the directory name does not count.
    all.push_back({ { "open", probe, "--snapshot", work.file("dir.png/S.GIF"), "--after", "1" }, "not .gif", 2 });
    for (const auto& c : all)
    {
        // For every case: the expected status, a first line of standard error that starts with the
        // program's prefix and contains the message, and no output file.
        const auto result = runVyrhost(c.arguments);
        std::string shown;
        for (const auto& a : c.arguments)
            shown += a + " ";
        EXPECT_EQ(result.exitCode, c.status) << shown;
        // With no newline, find gives npos and the whole of standard error counts as the first
        // line.
        const std::string firstLine = result.err.substr(0, result.err.find('\n'));
        EXPECT_NE(firstLine.find(c.message), std::string::npos) << shown << "\n" << result.err;
        EXPECT_EQ(firstLine.rfind("vyrhost: ", 0), 0u) << result.err;
        EXPECT_FALSE(fs::exists(out)) << shown;
    }
    // Nothing but the inputs was left behind (no partial files).
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 5);
}

TEST(VyrhostOpen, NeedsADisplay)
{
    // An empty DISPLAY in the child's environment is enough to make open refuse, and the message
    // names the variable.
    const auto result = runVyrhost({ "open", probeAPath(), "--demo" }, { { "DISPLAY", "" } });
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("DISPLAY"), std::string::npos) << result.err;
}

TEST(VyrhostOpen, WritesASnapshotOfTheWindowWithTheEditor)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs an X display";
    struct Case
    {
        std::string library;
        std::vector<std::string> options;
        int width, height;
    };
    // The expected snapshot sizes: the probe is 300 by 100, and 300 by 200 with parameter 2 set;
    // the stereo meter is 586 by 167; each compact meter is 320 by 167.
    std::vector<Case> cases { { probeAPath(), {}, 300, 100 }, { probeAPath(), { "--set", "2=1" }, 300, 200 } };
    if (! tarvoPath().empty())
        cases.push_back({ tarvoPath(), {}, 586, 167 });
    for (const auto& compact : { kelsomPath(), tarvomPath() })
        if (! compact.empty())
            cases.push_back({ compact, {}, 320, 167 });

    for (const auto& c : cases)
    {
        TempDirectory work;
        std::vector<std::string> arguments { "open", c.library, "--demo", "--snapshot", work.file("window.png"),
                                             "--after", "1.5" };
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto result = runVyrhost(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("snapshot written to " + work.file("window.png")), std::string::npos);

        int w = 0, h = 0;
        std::vector<unsigned char> rgb;
        ASSERT_TRUE(readPng(work.file("window.png"), w, h, rgb));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        if (c.library == probeAPath())
        {
            // RGB bytes, three per pixel, at row h/2 and column w/2. For 300 by 100 that is (50 ×
            // 300 + 150) × 3 = 45450. PNG keeps the probe's colour exactly.
            const std::size_t centre = (static_cast<std::size_t>(h / 2 * w + w / 2)) * 3;
            EXPECT_EQ(rgb[centre], 0x20);
            EXPECT_EQ(rgb[centre + 1], 0x60);
            EXPECT_EQ(rgb[centre + 2], 0xc0);
        }
    }
}

// Stopped before its time (Ctrl-C, a kill), a run that was to take a snapshot
// says that it took none and fails; a run without one just ends.
TEST(VyrhostOpen, StoppedBeforeTheSnapshotItSaysSoAndFails)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs an X display";
    for (const bool withSnapshot : { true, false })
    {
        SCOPED_TRACE(withSnapshot ? "with a snapshot" : "without one");
        TempDirectory work;
        // Spawned directly rather than run to completion, so the test holds the pid and can signal
        // it; argv[0] is the full path, since posix_spawn does not search PATH.
        std::vector<std::string> arguments { vyrhostPath(), "open", probeAPath(), "--demo" };
        if (withSnapshot)
            arguments.insert(arguments.end(), { "--snapshot", work.file("window.png"), "--after", "60" });
        const auto argv = argumentPointers(arguments);
        const std::string errPath = work.file("err");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // Standard error goes to a fresh file, so its whole content can be compared after the
        // child ends.
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);

        // Stopped once it handles SIGTERM itself, which it does while it plays.
        const auto handlesTerm = [pid] {
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("SigCgt:", 0) == 0)
                    return ((std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
            return false;
        };
        const bool playing = waitFor(handlesTerm, std::chrono::seconds(30));
        // The signal is sent and the child reaped even if the wait timed out, so a failed run
        // leaves no process behind before the assertions.
        kill(pid, SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(playing);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        // --after 60 puts the snapshot well past the signal. With a snapshot pending, the run must
        // end with status 1, this exact line, and no file; without one, it ends with 0 and says
        // nothing.
        if (withSnapshot)
        {
            EXPECT_EQ(WEXITSTATUS(status), 1);
            EXPECT_EQ(slurp(errPath), "vyrhost: stopped before the snapshot was taken: nothing was written to "
                                          + work.file("window.png") + "\n");
            EXPECT_FALSE(fs::exists(work.file("window.png")));
        }
        else
        {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(slurp(errPath), "");
        }
    }
}

// The name says the type: JPEG (JUCE's encoder) for .jpg and .jpeg in any
// case, PNG for .png and for a name without an image type's extension.
TEST(VyrhostOpen, TheSnapshotsNameSaysItsType)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs an X display";
    TempDirectory work;
    const struct
    {
        const char* name;
        bool jpeg;
    } cases[] = { { "window.jpg", true }, { "window.JPEG", true }, { "window.png", false }, { "window", false },
                  { "window.meter", false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto result = runVyrhost({ "open", probeAPath(), "--demo", "--snapshot", work.file(c.name), "--after", "1" });
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string bytes = slurp(work.file(c.name));
        if (! c.jpeg)
        {
            // The first eight bytes must be the PNG file signature, whatever the name ends with.
            EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
            continue;
        }
        // For the JPEG names the file must start with the JPEG start-of-image marker, and JUCE
        // must decode it at the probe's 300 by 100.
        ASSERT_EQ(bytes.substr(0, 3), "\xff\xd8\xff");
        const auto image = juce::ImageFileFormat::loadFrom(bytes.data(), bytes.size());
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), 300);
        EXPECT_EQ(image.getHeight(), 100);
        // The probe's editor is one colour, which the encoder keeps within a few steps.
        const auto centre = image.getPixelAt(150, 50);
        EXPECT_NEAR(centre.getRed(), 0x20, 4);
        EXPECT_NEAR(centre.getGreen(), 0x60, 4);
        EXPECT_NEAR(centre.getBlue(), 0xc0, 4);
    }
    // Checks that no partial files are left in the directory.
    expectNoPartialFiles(work.path());
}

TEST(VyrhostState, TheStateFolderIsMadeWithItsMissingParents)
{
    TempDirectory work;
    const auto saved = runVyrhost({ "render", probeAPath(), "--demo", "--output", work.file("a.wav"), "--state-out",
                                    work.file("one/two/three") });
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_TRUE(fs::is_regular_file(work.file("one/two/three/juce")));
    EXPECT_TRUE(fs::is_regular_file(work.file("one/two/three/.plugin")));
    // Also through a link to a folder whose parents are to be made.
    fs::create_directory_symlink("made/later", work.file("ahead"));
    const auto linked = runVyrhost({ "render", probeAPath(), "--demo", "--output", work.file("b.wav"), "--state-out",
                                     work.file("ahead/state") });
    ASSERT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_TRUE(fs::is_regular_file(work.file("made/later/state/params")));
    EXPECT_TRUE(fs::is_symlink(work.file("ahead")));
}

TEST(VyrhostState, ANewStereoMeterSavesExactlyItsStartingState)
{
    if (tarvoPath().empty())
        GTEST_SKIP() << "the stereo meter is not built";
    TempDirectory work;
    const auto saved = runVyrhost({ "render", tarvoPath(), "--demo", "--output", work.file("a.wav"), "--state-out",
                                   work.file("state") },
                                  { { "XDG_CONFIG_HOME", work.file("config") } });
    ASSERT_EQ(saved.exitCode, 0) << saved.err;

    const std::string text = "<VYRTARVOsettings hold=\"0\" LRMS=\"0\" trim=\"0.5\" active=\"0\" "
                             "signature=\"Master Track\" latency=\"0\" size=\"0\"/>";
    // The state file must be exactly the chunk for the default settings, as built by binaryXml.
    EXPECT_EQ(slurp(work.file("state/juce")), binaryXml(text));
}

namespace
{
// Collects what a FIFO or a terminal's master side delivers until finish():
// the descriptor is non-blocking and open before vyrhost runs, so vyrhost
// never waits for a reader and the test never waits for a writer.
class StreamReader
{
public:
    // Members are initialised in declaration order, not init-list order. thread is declared last,
    // so fd, done and bytes exist before run() starts.
    explicit StreamReader(int descriptor) : fd(descriptor), thread([this] { run(); }) {}
    // Joins before closing, so the reading thread never reads a descriptor that is closed or
    // already reused.
    ~StreamReader()
    {
        finish();
        close(fd);
    }

    // After the join, bytes belongs to this thread alone, so returning it is race-free. A second
    // call finds the thread not joinable and returns at once.
    std::string finish()
    {
        done = true;
        if (thread.joinable())
            thread.join();
        return bytes;
    }

private:
    void run()
    {
        char buffer[65536];
        for (;;)
        {
            // The flag is sampled before the read. The loop ends only after a read that began once
            // finish() had been called comes back empty, so everything written before finish() is
            // collected.
            const bool last = done; // one more read after the writer has gone
            // On the non-blocking descriptor, an empty pipe or terminal gives −1, and a FIFO with
            // no writer gives 0; either way the loop sleeps 1 ms and tries again.
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0)
                bytes.append(buffer, static_cast<std::size_t>(n));
            else if (last)
                return;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const int fd;
    std::atomic<bool> done { false };
    std::string bytes;
    std::thread thread;
};

} // namespace

TEST(VyrhostOutputTargets, AFileIsReplacedWholeAndALinkIsFollowed)
{
    TempDirectory work;
    writeInput(work.file("in.wav"), 2, 3000);
    // A plain render to a new file gives the reference that every written target is compared with.
    ASSERT_EQ(runVyrhost(renderTo(work.file("in.wav"), work.file("expected.wav"))).exitCode, 0);
    fs::create_directory(work.file("sub"));

    struct Case
    {
        const char* output;
        const char* written; // the file that must hold the render
        std::vector<const char*> links; // must still be links afterwards
        bool writtenExists = true;
    };
    spill(work.file("existing.wav"), "old");
    spill(work.file("real.wav"), "old");
    fs::create_symlink("real.wav", work.file("link.wav"));
    // chain.wav has an absolute target, link.wav, which is itself a relative link to real.wav, so
    // two levels must be followed.
    fs::create_symlink(work.file("link.wav"), work.file("chain.wav"));
    spill(work.file("sub/deep.wav"), "old");
    fs::create_symlink("sub/deep.wav", work.file("relative.wav"));
    fs::create_symlink("sub/made.wav", work.file("dangling.wav"));
    const Case cases[] = {
        { "existing.wav", "existing.wav", {} },
        { "link.wav", "real.wav", { "link.wav" } },
        { "chain.wav", "real.wav", { "chain.wav", "link.wav" } },
        { "relative.wav", "sub/deep.wav", { "relative.wav" } },
        // A link to nothing makes the file it names.
        { "dangling.wav", "sub/made.wav", { "dangling.wav" }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.output);
        // Each target is refilled with "old" first, because an earlier case may already have
        // written it; the render must replace the old content entirely.
        if (c.writtenExists)
            spill(work.file(c.written), "old");
        const auto result = runVyrhost(renderTo(work.file("in.wav"), work.file(c.output)));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        expectSameAudio(work.file(c.written), work.file("expected.wav"));
        for (const char* link : c.links)
            EXPECT_TRUE(fs::is_symlink(work.file(link))) << link;
    }

    // The state files are written the same way: a chunk file that is a link
    // stays one.
    fs::create_directory(work.file("state"));
    // The relative link points at a file that does not exist yet; saving must create kept-juce
    // through it and leave state/juce a link.
    fs::create_symlink("../kept-juce", work.file("state/juce"));
    const auto saved = runVyrhost({ "render", probeAPath(), "--demo", "--output", work.file("demo.wav"),
                                    "--state-out", work.file("state") });
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_TRUE(fs::is_symlink(work.file("state/juce")));
    EXPECT_EQ(slurp(work.file("kept-juce")).rfind("VC2!", 0), 0u);
    expectNoPartialFiles(work.path());
}

TEST(VyrhostOutputTargets, AFifoOrATerminalIsWrittenInPlace)
{
    TempDirectory work;
    writeInput(work.file("in.wav"), 2, 3000);
    ASSERT_EQ(runVyrhost(renderTo(work.file("in.wav"), work.file("expected.wav"))).exitCode, 0);
    const auto expectStreamed = [&](const std::string& bytes) {
        spill(work.file("streamed.wav"), bytes);
        expectSameAudio(work.file("streamed.wav"), work.file("expected.wav"));
        fs::remove(work.file("streamed.wav"));
    };

    {
        SCOPED_TRACE("FIFO");
        ASSERT_EQ(mkfifo(work.file("fifo").c_str(), 0600), 0);
        // Opening the read end non-blocking succeeds without a writer, so the reader is already
        // there when the program opens the FIFO for writing.
        const int reader = open(work.file("fifo").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        StreamReader stream(reader);
        const auto result = runVyrhost(renderTo(work.file("in.wav"), work.file("fifo")));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        expectStreamed(stream.finish());
        // The FIFO must still be a FIFO, not replaced by a regular file.
        EXPECT_TRUE(fs::is_fifo(work.file("fifo")));
    }
    {
        SCOPED_TRACE("terminal");
        const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        // Skipping here ends the whole test, the checks after this block included; the FIFO
        // results are already recorded.
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || ptsname(master) == nullptr)
            GTEST_SKIP() << "no pseudo-terminal here";
        const std::string terminal = ptsname(master);
        // Raw, so that the terminal passes the bytes as they are; kept open
        // so that the setting holds while vyrhost writes.
        const int side = open(terminal.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(side, 0);
        termios raw {};
        ASSERT_EQ(tcgetattr(side, &raw), 0);
        cfmakeraw(&raw);
        ASSERT_EQ(tcsetattr(side, TCSANOW, &raw), 0);
        {
            // The reader's destructor closes master at the end of this block, before side is
            // closed.
            StreamReader stream(master);
            const auto result = runVyrhost(renderTo(work.file("in.wav"), terminal));
            EXPECT_EQ(result.exitCode, 0) << result.err;
            expectStreamed(stream.finish());
            struct stat status {};
            EXPECT_TRUE(stat(terminal.c_str(), &status) == 0 && S_ISCHR(status.st_mode));
        }
        close(side);
    }
    expectNoPartialFiles(work.path());
    // Three entries remain, in.wav, expected.wav and fifo; the streamed copy is removed each time,
    // and the terminal lives outside work.
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 3);
}

TEST(VyrhostOutputTargets, ADirectoryIsRefusedBeforeAnythingIsWritten)
{
    TempDirectory work;
    fs::create_directory(work.file("folder"));
    fs::create_directory_symlink("folder", work.file("to-folder"));
    // A link to itself, so resolving it fails with too many levels of links.
    fs::create_symlink("loop", work.file("loop"));
    const struct
    {
        const char* output;
        std::string message;
    } cases[] = {
        { "folder", "cannot write " + work.file("folder") + ": it is a directory" },
        { "to-folder", "cannot write " + work.file("to-folder") + ": it leads to a directory, " + work.file("folder") },
        { "loop", "cannot write " + work.file("loop") + ": too many levels of symbolic links" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.output);
        const auto result = runVyrhost({ "render", probeAPath(), "--demo", "--output", work.file(c.output),
                                         "--state-out", work.file("state") });
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "vyrhost: " + c.message + "\n");
        // The output is checked first: after a refusal, neither the audio nor the state directory
        // may exist.
        EXPECT_FALSE(fs::exists(work.file("state")));
    }
    EXPECT_TRUE(fs::is_empty(work.file("folder")));
    // Only the three entries made above remain: folder, to-folder and loop.
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 3);
}

TEST(VyrhostSet, RefusesValuesOutsideTheHostRange)
{
    TempDirectory work;
    // "1.0000001" lies just above 1; "-1e-30" is a small negative number still below 0; "1e400"
    // overflows to infinity. Each must be refused with status 2 and the value echoed as typed.
    for (const char* value : { "2", "-0.5", "1.0000001", "1e6", "-1e-30", "nan", "inf", "-inf", "1e400", "-1e400" })
    {
        SCOPED_TRACE(value);
        const auto result = runVyrhost({ "render", probeAPath(), "--demo", "--output", work.file("out.wav"),
                                         "--set", std::string("3=") + value });
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, std::string("vyrhost: --set 3: a parameter takes a value from 0 to 1, not ") + value
                                  + " (vyrhost --help shows the usage)\n");
        EXPECT_FALSE(fs::exists(work.file("out.wav")));
    }
    // A number too small for a double is 0, as it rounds.
    for (const char* value : { "0", "-0", "1", "1.0", "0.5", "1e-400", "-1e-400", "0.99999999999999999999" })
    {
        SCOPED_TRACE(value);
        const auto result = runVyrhost({ "render", probeAPath(), "--demo", "--output", work.file("out.wav"),
                                         "--set", std::string("0=") + value });
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }
}

// The other numbers on the command line, at and past what a double holds: one
// too small is 0 (and taken where 0 is), one too large is refused as outside
// the option's range, not as no number.
TEST(VyrhostOptions, NumbersPastWhatADoubleHoldsAreTakenAsTheyRound)
{
    TempDirectory work;
    const std::string out = work.file("out.wav");
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string message; // the start of the one line, or "" for none
    } cases[] = {
        { { "render", probeAPath(), "--demo", "--output", out, "--rate", "1e400" }, 2,
          "vyrhost: --rate takes a sample rate from 8000 to 768000 Hz, not 1e400" },
        { { "render", probeAPath(), "--demo", "--output", out, "--rate", "1e-400" }, 2,
          "vyrhost: --rate takes a sample rate from 8000 to 768000 Hz, not 1e-400" },
        { { "render", probeAPath(), "--demo", "--output", out, "--rate", "48000.000000000000000000001" }, 0, "" },
        { { "open", probeAPath(), "--demo", "--snapshot", work.file("s.png"), "--after", "1e400" }, 2,
          "vyrhost: --after takes a number of seconds from 0 to 3600, not 1e400" },
        // Taken: open then asks for the display it lacks.
        { { "open", probeAPath(), "--demo", "--snapshot", work.file("s.png"), "--after", "1e-400" }, 1,
          "vyrhost: open needs an X display" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments[c.arguments.size() - 2] + " " + c.arguments.back());
        // DISPLAY is emptied for every case, which makes an accepted open end with status 1.
        const auto result = runVyrhost(c.arguments, { { "DISPLAY", "" } });
        EXPECT_EQ(result.exitCode, c.status) << result.err;
        EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
        // One newline when a message is expected and none otherwise: the error is a single line.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), c.message.empty() ? 0 : 1) << result.err;
        // An accepted render writes out; removing it keeps each case independent.
        fs::remove(out);
    }
}

TEST(VyrhostState, AnotherPlugInsStateIsRefusedByName)
{
    std::vector<std::pair<std::string, std::string>> pairs { { probeAPath(), probeBPath() } };
    if (! kelsomPath().empty() && ! tarvoPath().empty())
        pairs.emplace_back(kelsomPath(), tarvoPath());
    for (const auto& [writer, reader] : pairs)
    {
        SCOPED_TRACE(reader);
        TempDirectory work;
        const auto saved = runVyrhost({ "render", writer, "--demo", "--output", work.file("a.wav"), "--state-out",
                                        work.file("state") },
                                      { { "XDG_CONFIG_HOME", work.file("config") } });
        ASSERT_EQ(saved.exitCode, 0) << saved.err;
        const auto loaded = runVyrhost({ "render", reader, "--demo", "--output", work.file("b.wav"), "--state-in",
                                         work.file("state") },
                                       { { "XDG_CONFIG_HOME", work.file("config") } });
        EXPECT_EQ(loaded.exitCode, 1);
        // The refusal names both identifiers, taken from the .plugin file the writer left, and
        // nothing is rendered.
        EXPECT_EQ(loaded.err, "vyrhost: the state in " + work.file("state") + " was written by "
                                  + identifierOf(writer) + ", not by " + identifierOf(reader) + "\n");
        EXPECT_FALSE(fs::exists(work.file("b.wav")));
    }
}

// The writer file is read only where it is a file: a FIFO there is not waited
// for, and a device that never ends a line (/dev/zero) is not read into memory
// without end; each is refused at once with one line.
TEST(VyrhostState, AWriterFileThatIsNoFileIsRefusedAtOnce)
{
    TempDirectory work;
    ASSERT_EQ(runVyrhost({ "render", probeAPath(), "--demo", "--output", work.file("a.wav"), "--state-out",
                           work.file("state") })
                  .exitCode,
              0);
    const std::string writer = work.file("state/.plugin");
    const auto render = [&] {
        // Bounded, should /dev/zero be read without end.
        return runProcess({ "/bin/sh", "-c", "ulimit -v 4000000 && exec \"$0\" \"$@\"", vyrhostPath(), "render",
                            probeAPath(), "--demo", "--output", work.file("b.wav"), "--state-in", work.file("state") });
    };
    const std::string refusal = "vyrhost: cannot read " + writer + ": not a file\n";

    fs::remove(writer);
    ASSERT_EQ(mkfifo(writer.c_str(), 0600), 0);
    {
        // A writer that holds the FIFO open and ends a line after a while, so
        // that a reader that waits for it ends too.
        const int fifo = open(writer.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fifo, 0);
        std::thread late([fifo] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            EXPECT_EQ(write(fifo, "x\n", 2), 2);
        });
        const auto result = render();
        late.join();
        close(fifo);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, refusal);
    }

    fs::remove(writer);
    // A link to /dev/zero means the type check must follow the link and look at its target.
    fs::create_symlink("/dev/zero", writer);
    auto result = render();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, refusal);

    fs::remove(writer);
    fs::create_directory(writer);
    result = render();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, refusal);
    EXPECT_FALSE(fs::exists(work.file("b.wav")));
}

TEST(VyrhostState, AStateWithoutItsWriterStillLoads)
{
    for (const auto& library : meters())
    {
        SCOPED_TRACE(library);
        TempDirectory work;
        const std::map<std::string, std::string> env { { "XDG_CONFIG_HOME", work.file("config") } };
        const auto saved = runVyrhost({ "render", library, "--demo", "--output", work.file("a.wav"), "--set", "1=1",
                                        "--state-out", work.file("first") },
                                      env);
        ASSERT_EQ(saved.exitCode, 0) << saved.err;
        // Without the writer file there is no identifier to compare, and the state of the same
        // library must still load and save back identically.
        fs::remove(work.file("first/.plugin"));
        const auto restored = runVyrhost({ "render", library, "--demo", "--output", work.file("b.wav"), "--state-in",
                                           work.file("first"), "--state-out", work.file("second") },
                                         env);
        ASSERT_EQ(restored.exitCode, 0) << restored.err;
        EXPECT_EQ(slurp(work.file("second/juce")), slurp(work.file("first/juce")));
        EXPECT_EQ(slurp(work.file("second/params")), slurp(work.file("first/params")));
    }
}

TEST(VyrhostState, AChunkThePlugInRefusesEndsTheCommand)
{
    TempDirectory work;
    ASSERT_EQ(runVyrhost({ "render", probeAPath(), "--demo", "--output", work.file("a.wav"), "--state-out",
                           work.file("saved") })
                  .exitCode,
              0);
    const std::string params = slurp(work.file("saved/params"));
    // 1000 fixed bytes, the same on every run, that form no valid chunk.
    std::string noise(1000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);

    // States as older tools or hands leave them: no writer file.
    const char* refusedJuce = "the plug-in refused the state chunk \"juce\" in DIR: it left its state as it was";
    const char* refusedParams = "the plug-in refused the state chunk \"params\" in DIR: it holds no host parameters";
    // The juce refusal says the plug-in left its state as it was. Yet "the present state", which
    // changes nothing, is taken: the refusal rests on what the chunk holds, not on whether the
    // state changed.
    const struct
    {
        const char* name;
        std::string juce, params;
        const char* message; // null: taken
    } cases[] = {
        { "random bytes", noise, params, refusedJuce },
        { "empty", "", params, refusedJuce },
        { "another tag", binaryXml("<OTHER gain=\"0.25\"/>"), params, refusedJuce },
        { "not XML", binaryXml("gain=0.25"), params, refusedJuce },
        { "damaged params", binaryXml("<PROBE gain=\"0.25\"/>"), noise, refusedParams },
        { "cut params", binaryXml("<PROBE gain=\"0.25\"/>"), params.substr(0, params.size() - 1), refusedParams },
        { "written by hand", binaryXml("<PROBE gain=\"0.25\"/>"), params, nullptr },
        // Repeats the state the instance has, in another form.
        { "the present state", binaryXml("<PROBE gain=\"0.50\"/>"), params, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string state = work.file(std::string("state-") + c.name);
        fs::create_directory(state);
        spill(state + "/juce", c.juce);
        spill(state + "/params", c.params);
        const auto result = runVyrhost({ "render", probeAPath(), "--demo", "--output", work.file("out.wav"),
                                         "--state-in", state });
        if (c.message == nullptr)
        {
            EXPECT_EQ(result.exitCode, 0) << result.err;
            fs::remove(work.file("out.wav"));
            continue;
        }
        std::string message = c.message;
        // Puts the state directory's path in place of DIR, so the whole line can be compared.
        message.replace(message.find("DIR"), 3, state);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "vyrhost: " + message + "\n");
        EXPECT_FALSE(fs::exists(work.file("out.wav")));
    }
}

TEST(VyrhostState, TheVuMetersStateWithoutItsWriterIsRefusedByTheStereoMeter)
{
    if (kelsomPath().empty() || tarvoPath().empty())
        GTEST_SKIP() << "the meters are not built";
    TempDirectory work;
    const std::map<std::string, std::string> env { { "XDG_CONFIG_HOME", work.file("config") } };
    ASSERT_EQ(runVyrhost({ "render", kelsomPath(), "--demo", "--output", work.file("a.wav"), "--set", "0=0.25",
                           "--state-out", work.file("state") },
                         env)
                  .exitCode,
              0);
    fs::remove(work.file("state/.plugin"));
    // Without a writer file, only the stereo meter's own check of the "juce" chunk can refuse
    // another meter's state.
    const auto result = runVyrhost({ "render", tarvoPath(), "--demo", "--output", work.file("b.wav"), "--state-in",
                                     work.file("state") },
                                   env);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "vyrhost: the plug-in refused the state chunk \"juce\" in " + work.file("state")
                              + ": it left its state as it was\n");
    EXPECT_FALSE(fs::exists(work.file("b.wav")));
}

namespace
{
struct AudioFormat
{
    const char* name;
    int format;
};

void PrintTo(const AudioFormat& f, std::ostream* os)
{
    *os << f.name;
}

// The number of frames each written file announces in its header.
constexpr int formatFrames = 20000;

class VyrhostCutInput : public ::testing::TestWithParam<AudioFormat>
{
};
} // namespace

// Cut by a number of bytes that is no whole number of frames, a little before
// the end: each format still opens, and its header announces all frames.
TEST_P(VyrhostCutInput, IsRefusedAsTruncatedAndTheWholeFileRenders)
{
    TempDirectory work;
    const std::string whole = work.file("whole"), cut = work.file("cut");
    writeFormat(whole, GetParam().format, formatFrames);
    fs::copy_file(whole, cut);
    // After cutting 1001 bytes, readableFrames must still open the file and find between 0 and
    // 20000 frames; otherwise the case would not test truncation.
    fs::resize_file(cut, fs::file_size(cut) - 1001);
    const long held = readableFrames(cut);
    ASSERT_GT(held, 0);
    ASSERT_LT(held, formatFrames);

    // The uncut file renders with all its frames, so the refusal below comes from the cut, not
    // from the format.
    const auto rendered = runVyrhost(renderTo(whole, work.file("whole.wav")));
    ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
    EXPECT_EQ(readOutput(work.file("whole.wav")).getNumFrames(), formatFrames);

    const auto refused = runVyrhost(renderTo(cut, work.file("cut.wav")));
    EXPECT_EQ(refused.exitCode, 1);
    // The line gives the frames the header announces, the frames the file actually holds, and the
    // file's path.
    EXPECT_EQ(refused.err, "vyrhost: truncated: the header announces " + std::to_string(formatFrames)
                               + " frames, the file holds " + std::to_string(held) + ": " + cut + "\n");
    EXPECT_FALSE(fs::exists(work.file("cut.wav")));
}

INSTANTIATE_TEST_SUITE_P(Formats, VyrhostCutInput,
                         ::testing::Values(AudioFormat { "Wav16", SF_FORMAT_WAV | SF_FORMAT_PCM_16 },
                                           AudioFormat { "WavFloat", SF_FORMAT_WAV | SF_FORMAT_FLOAT },
                                           AudioFormat { "WavExtensible24", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24 },
                                           AudioFormat { "Rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16 },
                                           AudioFormat { "Wave64", SF_FORMAT_W64 | SF_FORMAT_PCM_16 },
                                           AudioFormat { "Aiff16", SF_FORMAT_AIFF | SF_FORMAT_PCM_16 },
                                           AudioFormat { "AiffFloat", SF_FORMAT_AIFF | SF_FORMAT_FLOAT },
                                           AudioFormat { "Au16", SF_FORMAT_AU | SF_FORMAT_PCM_16 },
                                           AudioFormat { "Caf16", SF_FORMAT_CAF | SF_FORMAT_PCM_16 },
                                           AudioFormat { "Flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16 }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VyrhostCutInput, AnOggStreamWithoutItsEndIsRefused)
{
    TempDirectory work;
    const std::string whole = work.file("whole.ogg"), cut = work.file("cut.ogg");
    writeFormat(whole, SF_FORMAT_OGG | SF_FORMAT_VORBIS, formatFrames);
    fs::copy_file(whole, cut);
    // Half the file loses the stream's last page. There is no header count to compare here, so the
    // message gives only the frames read.
    fs::resize_file(cut, fs::file_size(cut) / 2);
    const long held = readableFrames(cut);

    ASSERT_EQ(runVyrhost(renderTo(whole, work.file("whole.wav"))).exitCode, 0);
    const auto refused = runVyrhost(renderTo(cut, work.file("cut.wav")));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "vyrhost: truncated: the stream ends without its last page after "
                               + std::to_string(held) + " frames: " + cut + "\n");
    EXPECT_FALSE(fs::exists(work.file("cut.wav")));
}
