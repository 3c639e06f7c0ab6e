// Where vyrhost writes: standard output and the links to it, other users' links
// in shared folders, and the modes of the files it writes.
#include "VyrhostRunSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

// Runs vyrhost as this user (set through fork, as su would, when the caller is
// root), with its standard output and error in files of the caller's.
ProcessResult runVyrhostAs(uid_t user, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), vyrhostPath());
    const auto argv = argumentPointers(arguments);
    TempDirectory scratch;
    const std::string outPath = scratch.file("out"), errPath = scratch.file("err");
    ProcessResult result;
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        if (user != geteuid()
            && (setgroups(0, nullptr) != 0 || setresgid(user, user, user) != 0 || setresuid(user, user, user) != 0))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid)
        result.exitCode = exitCodeOf(status);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}

// Runs vyrhost with one of its standard descriptors closed; the others go to
// files.
ProcessResult runVyrhostWithClosed(int closed, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), vyrhostPath());
    const auto argv = argumentPointers(arguments);
    TempDirectory scratch;
    const std::string outPath = scratch.file("out"), errPath = scratch.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, closed);
    ProcessResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = exitCodeOf(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}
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

// A standard descriptor that was closed when vyrhost started is no place to
// write, whichever name leads to it: writing fails as it would into a closed
// descriptor, before any work, and nothing of the audio is lost without a word.
// The usage too fails when it cannot be written.
TEST(VyrhostStandardOutput, AClosedStandardDescriptorIsNoPlaceToWrite)
{
    TempDirectory work;
    writeInput(work.file("in.wav"), 2, 3000);
    const struct
    {
        int closed;
        const char* target;
    } cases[] = { { 0, "/dev/stdin" }, { 0, "/dev/fd/0" },       { 0, "/proc/self/fd/0" },
                  { 1, "-" },          { 1, "/dev/stdout" },     { 1, "/dev/fd/1" },
                  { 2, "/dev/stderr" }, { 2, "/proc/self/fd/2" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        // An input that is not there: the refusal of the output comes first.
        auto result = runVyrhostWithClosed(c.closed, renderTo(work.file("missing.wav"), c.target));
        EXPECT_EQ(result.exitCode, 1);
        if (c.closed != 2)
        {
            EXPECT_EQ(result.err, std::string("vyrhost: cannot write ") + c.target + ": Bad file descriptor\n");
        }
        result = runVyrhostWithClosed(c.closed, renderTo(work.file("in.wav"), c.target));
        EXPECT_EQ(result.exitCode, 1);
    }

    auto usage = runVyrhostWithClosed(1, { "--help" });
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_EQ(usage.err, "vyrhost: cannot write the usage\n");
    usage = runProcess({ "/bin/sh", "-c", "exec \"$0\" --help > /dev/full", vyrhostPath() });
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_EQ(usage.err, "vyrhost: cannot write the usage\n");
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

// What the caller may not write is refused before any work, as a shell's
// redirection refuses it: a file without write permission, which the rename of
// a temporary file would otherwise replace, and a folder the caller may not
// write into, where the file (or its temporary file) would be made; for the
// output, the snapshot and the state alike. Root may write them all, so the
// test runs vyrhost as another user there.
TEST(VyrhostOutputModes, WhatTheCallerMayNotWriteIsRefusedBeforeAnyWork)
{
    const uid_t user = geteuid() == 0 ? otherUser : geteuid();
    TempDirectory work;
    const std::string closed = work.file("closed"), readOnly = work.file("read-only.wav");
    ASSERT_TRUE(fs::create_directory(closed));
    spill(closed + "/writable.wav", "keep");
    spill(readOnly, "keep");
    // The other user reaches the work folder through the test program's own
    // temporary folder, which is opened for passing through meanwhile.
    const std::string runFolder = fs::path(work.path()).parent_path().string();
    const struct Restore
    {
        std::string folder;
        mode_t mode;
        ~Restore() { chmod(folder.c_str(), mode); }
    } restore { runFolder, permissionsOf(runFolder) };
    if (geteuid() == 0)
    {
        ASSERT_EQ(chmod(runFolder.c_str(), restore.mode | 0111), 0);
        ASSERT_EQ(chown(work.path().c_str(), user, user), 0);
        for (const auto& entry : fs::recursive_directory_iterator(work.path()))
            ASSERT_EQ(lchown(entry.path().c_str(), user, user), 0);
    }
    const auto reached = runVyrhostAs(user, renderTo(work.file("missing.wav"), work.file("out.wav")));
    if (reached.err.find("no such file") == std::string::npos)
        GTEST_SKIP() << "uid " << user << " cannot run vyrhost on the work folder here: " << reached.err;
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    ASSERT_EQ(chmod(closed.c_str(), 0555), 0);
    // Opened again at the end, whatever happens, so that the folder can go.
    const struct Reopen
    {
        std::string folder;
        ~Reopen() { chmod(folder.c_str(), 0755); }
    } reopen { closed };

    // The input is not there: a refusal that came after the work would name it.
    const std::string missing = work.file("missing.wav"), out = work.file("out.wav");
    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string message;
    };
    std::vector<Case> cases = {
        { "a file without write permission", renderTo(missing, readOnly), "cannot write " + readOnly },
        { "a new file in a folder without write permission", renderTo(missing, closed + "/new.wav"),
          "cannot write " + closed + "/new.wav" },
        { "a writable file in a folder without write permission", renderTo(missing, closed + "/writable.wav"),
          "cannot write " + closed + "/writable.wav" },
        { "a snapshot in a folder without write permission",
          { "open", probeAPath(), "--demo", "--snapshot", closed + "/window.png", "--after", "0" },
          "cannot write " + closed + "/window.png" },
        { "a new state folder in a folder without write permission",
          { "render", probeAPath(), "--input", missing, "--output", out, "--state-out", closed + "/state/inner" },
          "cannot write state in " + closed + "/state/inner" },
        { "a state folder without write permission",
          { "render", probeAPath(), "--input", missing, "--output", out, "--state-out", closed },
          "cannot write " + closed + "/.plugin" },
    };
    // Writable by all, but another user's in a shared sticky folder: only its
    // owner may replace it.
    const std::string shared = work.file("shared");
    if (geteuid() == 0)
    {
        makeFolder(shared, 01777, 0);
        spill(shared + "/theirs.wav", "keep");
        ASSERT_EQ(chown((shared + "/theirs.wav").c_str(), yetAnotherUser, yetAnotherUser), 0);
        ASSERT_EQ(chmod((shared + "/theirs.wav").c_str(), 0666), 0);
        cases.push_back({ "another user's file in a shared sticky folder", renderTo(missing, shared + "/theirs.wav"),
                          "cannot write " + shared + "/theirs.wav" });
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto result = runVyrhostAs(user, c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        const bool sticky = c.message.find(shared) != std::string::npos;
        EXPECT_EQ(result.err,
                  "vyrhost: " + c.message + (sticky ? ": Operation not permitted\n" : ": Permission denied\n"));
        EXPECT_EQ(slurp(readOnly), "keep");
        EXPECT_EQ(slurp(closed + "/writable.wav"), "keep");
        EXPECT_EQ(std::distance(fs::directory_iterator(closed), fs::directory_iterator()), 1);
        EXPECT_FALSE(fs::exists(out));
    }
    if (geteuid() == 0)
    {
        EXPECT_EQ(slurp(shared + "/theirs.wav"), "keep");
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
    }
    EXPECT_EQ(permissionsOf(readOnly), 0444u);
}

namespace
{
// Starts vyrhost with these signals at their default action, its output
// dropped.
pid_t startVyrhost(std::vector<std::string> arguments, std::initializer_list<int> defaultSignals)
{
    arguments.insert(arguments.begin(), vyrhostPath());
    const auto argv = argumentPointers(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals, none;
    sigemptyset(&signals);
    sigemptyset(&none);
    for (const int s : defaultSignals)
        sigaddset(&signals, s);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}
} // namespace

// A signal that ends vyrhost while it writes a file (Ctrl-C, a kill, a closed
// terminal) leaves nothing beside it: the temporary file goes with the process,
// and what was there stays as it was. The signal is sent once the temporary file
// has appeared, with vyrhost stopped, so that it surely comes before the rename;
// an attempt where the file came and went first is tried again.
TEST(VyrhostInterrupted, ASignalWhileAFileIsWrittenLeavesNothingBehind)
{
    TempDirectory work;
    // A minute of stereo: tens of milliseconds of writing.
    writeInput(work.file("in.wav"), 2, 48000 * 60, 48000.0);
    const std::string folder = work.file("out");
    ASSERT_TRUE(fs::create_directory(folder));
    for (const int signal : { SIGINT, SIGTERM, SIGHUP })
    {
        SCOPED_TRACE(strsignal(signal));
        bool caught = false;
        for (int attempt = 0; attempt < 20 && ! caught; ++attempt)
        {
            spill(folder + "/render.wav", "keep");
            const int watch = inotify_init1(IN_CLOEXEC);
            ASSERT_GE(watch, 0);
            ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
            const pid_t pid = startVyrhost(renderTo(work.file("in.wav"), folder + "/render.wav"),
                                           { SIGINT, SIGTERM, SIGHUP });
            ASSERT_GT(pid, 0);
            alignas(inotify_event) char events[4096];
            std::string temporary;
            while (temporary.empty())
            {
                pollfd ready { watch, POLLIN, 0 };
                if (poll(&ready, 1, 30000) != 1)
                {
                    kill(pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                    FAIL() << "no temporary file appeared";
                }
                const ssize_t got = read(watch, events, sizeof events);
                ASSERT_GT(got, 0);
                for (ssize_t at = 0; at < got;)
                {
                    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                    if (event->len > 0 && std::string(event->name).find(".part") != std::string::npos)
                        temporary = folder + "/" + event->name;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
            kill(pid, SIGSTOP);
            caught = fs::exists(temporary);
            kill(pid, signal);
            kill(pid, SIGCONT);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            close(watch);
            if (caught)
            {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
                EXPECT_EQ(slurp(folder + "/render.wav"), "keep");
            }
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        }
        EXPECT_TRUE(caught) << "vyrhost was never stopped while it wrote";
    }
}

// A limit of the file size (ulimit -f) that the file passes fails the write
// with one line, as a full disk does; nothing is left beside the file.
TEST(VyrhostInterrupted, AFileSizeLimitFailsTheWriteWithOneLine)
{
    TempDirectory work;
    writeInput(work.file("in.wav"), 2, 48000, 48000.0);
    spill(work.file("render.wav"), "keep");
    // 64 blocks: at most 64 KiB.
    const auto result = runProcess({ "/bin/sh", "-c", "ulimit -f 64 && exec \"$0\" \"$@\"", vyrhostPath(), "render",
                                     probeAPath(), "--input", work.file("in.wav"), "--output",
                                     work.file("render.wav") });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "vyrhost: cannot write " + work.file("render.wav") + ": the disk refused the data\n");
    EXPECT_EQ(slurp(work.file("render.wav")), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 2);
}
