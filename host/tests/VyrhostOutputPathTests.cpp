// Where vyrhost writes: standard output and the links to it, other users' links
// in shared folders, and the modes of the files it writes.
#include "VyrhostRunSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace vyrhosttest;
namespace fs = std::filesystem;

namespace
{
// A uid that is not the caller's (nor root's), for links of "another user".
constexpr uid_t otherUser = 4321;
constexpr uid_t yetAnotherUser = 4322;

// The permission bits of a file (not following a link).
mode_t permissionsOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Runs vyrhost under this umask, as a shell would start it.
ProcessResult runVyrhostUnderUmask(const char* mask, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), { "/bin/sh", "-c", std::string("umask ") + mask + " && exec \"$0\" \"$@\"",
                                          vyrhostPath() });
    return runProcess(arguments);
}

// A folder with this mode (chmod, not less the umask) and owner.
void makeFolder(const std::string& path, mode_t mode, uid_t owner)
{
    ASSERT_TRUE(fs::create_directory(path)) << path;
    ASSERT_EQ(chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// A link that belongs to owner.
void makeLink(const std::string& target, const std::string& link, uid_t owner)
{
    fs::create_symlink(target, link);
    ASSERT_EQ(lchown(link.c_str(), owner, static_cast<gid_t>(-1)), 0) << link;
}

const char* const refusedLink = "belongs to another user (uid ";
} // namespace

TEST(VyrhostStandardOutput, DashAndTheLinksToStandardOutputGiveTheBytesOfAFile)
{
    TempDirectory work;
    writeInput(work.file("in.wav"), 2, 30011, 48000.0);
    ASSERT_EQ(runVyrhost(renderTo(work.file("in.wav"), work.file("expected.wav"))).exitCode, 0);
    const std::string expected = withoutPeakChunk(slurp(work.file("expected.wav")));
    ASSERT_GT(expected.size(), 65536u * 3);

    for (const char* target : { "-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1" })
    {
        SCOPED_TRACE(target);
        // Standard output as a pipe, read as the data comes...
        const auto piped = runVyrhostIntoPipe(renderTo(work.file("in.wav"), target));
        EXPECT_EQ(piped.exitCode, 0) << piped.err;
        EXPECT_EQ(piped.err, "");
        EXPECT_TRUE(withoutPeakChunk(piped.out) == expected) << piped.out.size() << " bytes";

        // ...and as a file that a shell's redirection opened.
        const auto redirected = runVyrhost(renderTo(work.file("in.wav"), target));
        EXPECT_EQ(redirected.exitCode, 0) << redirected.err;
        EXPECT_TRUE(withoutPeakChunk(redirected.out) == expected) << redirected.out.size() << " bytes";
    }

    // The state goes to its folder meanwhile.
    const auto withState = runVyrhostIntoPipe({ "render", probeAPath(), "--input", work.file("in.wav"), "--output", "-",
                                                "--state-out", work.file("state") });
    EXPECT_EQ(withState.exitCode, 0) << withState.err;
    EXPECT_TRUE(withoutPeakChunk(withState.out) == expected);
    EXPECT_TRUE(fs::is_regular_file(work.file("state/juce")));
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 3);
}

TEST(VyrhostStandardOutput, WhatOtherwiseGoesToStandardOutputGoesToStandardError)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs an X display";
    // open prints where the snapshot went: not into the picture.
    const auto result = runVyrhostIntoPipe({ "open", probeAPath(), "--demo", "--snapshot", "-", "--after", "0.3" });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(result.err, "vyrhost: snapshot written to -\n");
}

// The kernel's rule for links in sticky folders that all may write to, which
// vyrhost applies itself, at each of its edges: the folder's mode, its owner
// and the link's.
TEST(VyrhostLinks, ALinkInASharedStickyFolderIsFollowedOnlyForItsOwnerOrTheFolders)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to another user (lchown); the rule is tested as root";
    TempDirectory work;
    writeInput(work.file("in.wav"), 2, 3000);
    ASSERT_EQ(runVyrhost(renderTo(work.file("in.wav"), work.file("expected.wav"))).exitCode, 0);

    const struct
    {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner, linkOwner;
        bool followed;
    } cases[] = {
        { "another user's link in a shared folder", 01777, 0, otherUser, false },
        { "another user's link in another user's shared folder", 01777, otherUser, yetAnotherUser, false },
        { "the caller's own link", 01777, 0, 0, true },
        { "the folder owner's link", 01777, otherUser, otherUser, true },
        { "a folder that is not sticky", 0777, 0, otherUser, true },
        { "a sticky folder that not all may write to", 01775, 0, otherUser, true },
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string folder = work.file("folder" + std::to_string(n)),
                          target = work.file("target" + std::to_string(n) + ".wav");
        ++n;
        makeFolder(folder, c.folderMode, c.folderOwner);
        spill(target, "keep");
        makeLink("../" + fs::path(target).filename().string(), folder + "/render.wav", c.linkOwner);

        const auto result = runVyrhost(renderTo(work.file("in.wav"), folder + "/render.wav"));
        if (c.followed)
        {
            EXPECT_EQ(result.exitCode, 0) << result.err;
            expectSameAudio(target, work.file("expected.wav"));
            EXPECT_TRUE(fs::is_symlink(folder + "/render.wav"));
        }
        else
        {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err, "vyrhost: cannot write " + folder + "/render.wav: the link " + folder
                                      + "/render.wav " + refusedLink + std::to_string(c.linkOwner)
                                      + ") in a sticky folder that all may write to, and vyrhost follows such a "
                                        "link only for its owner or the folder's\n");
            EXPECT_EQ(slurp(target), "keep");
        }
    }
    expectNoPartialFiles(work.path());
}

// Every file vyrhost writes is reached under the rule: the snapshot, the state
// folder (also through a link on its way) and the files in it. Each refusal
// comes before any work: nothing is written, the output included.
TEST(VyrhostLinks, EveryFileItWritesIsRefusedBehindAnotherUsersLink)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to another user (lchown); the rule is tested as root";
    TempDirectory work;
    const std::string shared = work.file("shared"), victim = work.file("victim"), victimFolder = work.file("folder");
    makeFolder(shared, 01777, 0);
    spill(victim, "keep");
    fs::create_directory(victimFolder);
    makeLink("../victim", shared + "/window.png", otherUser);
    makeLink("../folder", shared + "/state", otherUser);
    // The state files of a state written into the shared folder itself.
    makeLink("../victim", shared + "/juce", otherUser);

    const std::string out = work.file("out.wav");
    const struct
    {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        { { "open", probeAPath(), "--demo", "--snapshot", shared + "/window.png", "--after", "0" },
          "cannot write " + shared + "/window.png: the link " + shared + "/window.png" },
        { { "render", probeAPath(), "--demo", "--output", out, "--state-out", shared + "/state" },
          "cannot write state in " + shared + "/state: the link " + shared + "/state" },
        { { "render", probeAPath(), "--demo", "--output", out, "--state-out", shared + "/state/new/deeper" },
          "cannot write state in " + shared + "/state/new/deeper: the link " + shared + "/state" },
        { { "render", probeAPath(), "--demo", "--output", out, "--state-out", shared },
          "cannot write " + shared + "/juce: the link " + shared + "/juce" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Without a display: the snapshot is refused before open asks for one.
        const auto result = runVyrhost(c.arguments, { { "DISPLAY", "" } });
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err.rfind("vyrhost: " + c.message + " " + refusedLink + std::to_string(otherUser) + ")", 0),
                  0u)
            << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(slurp(victim), "keep");
        EXPECT_TRUE(fs::is_empty(victimFolder));
        EXPECT_FALSE(fs::exists(out));
    }
    // Nothing was added to the shared folder either.
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 3);
}

TEST(VyrhostOutputModes, AReplacedFileKeepsItsModeAndANewOneGetsTheUmasks)
{
    TempDirectory work;
    writeInput(work.file("in.wav"), 2, 1000);
    for (const mode_t mode : { 0600, 0640, 0604, 0755 })
    {
        SCOPED_TRACE(mode);
        spill(work.file("kept.wav"), "old");
        ASSERT_EQ(chmod(work.file("kept.wav").c_str(), mode), 0);
        ASSERT_EQ(runVyrhostUnderUmask("022", renderTo(work.file("in.wav"), work.file("kept.wav"))).exitCode, 0);
        EXPECT_EQ(permissionsOf(work.file("kept.wav")), mode);
        EXPECT_NE(slurp(work.file("kept.wav")), "old");
    }
    // Through a link, the file it leads to keeps its mode.
    spill(work.file("private.wav"), "old");
    ASSERT_EQ(chmod(work.file("private.wav").c_str(), 0600), 0);
    fs::create_symlink("private.wav", work.file("link.wav"));
    ASSERT_EQ(runVyrhostUnderUmask("022", renderTo(work.file("in.wav"), work.file("link.wav"))).exitCode, 0);
    EXPECT_EQ(permissionsOf(work.file("private.wav")), 0600u);

    // New files, and the state folders made for them.
    const struct
    {
        const char* mask;
        mode_t file, folder;
    } masks[] = { { "077", 0600, 0700 }, { "022", 0644, 0755 }, { "027", 0640, 0750 }, { "000", 0666, 0777 } };
    for (const auto& m : masks)
    {
        SCOPED_TRACE(m.mask);
        const std::string out = work.file(std::string("new-") + m.mask + ".wav");
        const std::string state = work.file(std::string("state-") + m.mask);
        const auto result = runVyrhostUnderUmask(m.mask, { "render", probeAPath(), "--input", work.file("in.wav"),
                                                           "--output", out, "--state-out", state + "/inner" });
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(permissionsOf(out), m.file);
        EXPECT_EQ(permissionsOf(state), m.folder);
        EXPECT_EQ(permissionsOf(state + "/inner"), m.folder);
        for (const char* name : { "juce", "params", ".plugin" })
            EXPECT_EQ(permissionsOf(state + "/inner/" + name), m.file) << name;
    }
    expectNoPartialFiles(work.path());
}

TEST(VyrhostOutputModes, AFileOfAnotherUserKeepsItsOwnerWhenRootReplacesIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TempDirectory work;
    writeInput(work.file("in.wav"), 2, 1000);
    spill(work.file("theirs.wav"), "old");
    ASSERT_EQ(chown(work.file("theirs.wav").c_str(), otherUser, otherUser), 0);
    ASSERT_EQ(chmod(work.file("theirs.wav").c_str(), 0640), 0);
    ASSERT_EQ(runVyrhost(renderTo(work.file("in.wav"), work.file("theirs.wav"))).exitCode, 0);
    struct stat status {};
    ASSERT_EQ(stat(work.file("theirs.wav").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, otherUser);
    EXPECT_EQ(status.st_gid, otherUser);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    expectSameAudio(work.file("theirs.wav"), work.file("in.wav"));
}
