#include "OutputFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vyrhost
{
namespace
{
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool sameFile(int a, int b)
{
    struct stat first {}, second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

// A name beside the target that no other file has yet.
std::string temporaryNameFor(const std::string& name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    // Kept short enough for the longest name a folder takes.
    std::string temporary = name.substr(0, 230) + ".part";
    for (int i = 0; i < 6; ++i)
        temporary += letters[pick(random)];
    return temporary;
}

// The temporary files that exist under a name while they are written, so that
// a signal that ends the process (Ctrl-C, a kill, a closed terminal) takes them
// with it instead of leaving a half-written file beside the target. A name is
// armed once the file has been made under it, never before: a name that was
// taken (a file of someone else's that happens to have it) is never removed.
// A slot's state is free, being filled, or armed.
struct NamedTemporary
{
    enum State { free, filling, armed };
    std::atomic<int> state { free };
    int folder = -1;
    char name[NAME_MAX + 1] {};
};
NamedTemporary namedTemporaries[16];

void removeNamedTemporaries(int signal)
{
    for (auto& temporary : namedTemporaries)
        if (temporary.state.load() == NamedTemporary::armed)
            ::unlinkat(temporary.folder, temporary.name, 0);
    // Then the signal does what it would have done.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

// Signals whose action is still the default one end the process: they remove
// the named temporary files first. Those that the caller handles or ignores (a
// stop request, nohup) are left alone.
void removeNamedTemporariesOnSignals()
{
    static std::atomic<bool> installed { false };
    if (installed.exchange(true))
        return;
    for (const int signal : { SIGINT, SIGTERM, SIGHUP })
    {
        struct sigaction present {};
        if (::sigaction(signal, nullptr, &present) != 0 || (present.sa_flags & SA_SIGINFO) != 0
            || present.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = removeNamedTemporaries;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

// Arms the name of a temporary file just made in folder; gives its slot, or -1
// when all are taken (the file is then removed by its OutputFile only).
int armNamedTemporary(int folder, const std::string& name)
{
    if (name.size() > NAME_MAX)
        return -1;
    removeNamedTemporariesOnSignals();
    for (int slot = 0; slot < static_cast<int>(std::size(namedTemporaries)); ++slot)
    {
        auto& temporary = namedTemporaries[slot];
        int expected = NamedTemporary::free;
        if (! temporary.state.compare_exchange_strong(expected, NamedTemporary::filling))
            continue;
        temporary.folder = folder;
        std::memcpy(temporary.name, name.c_str(), name.size() + 1);
        temporary.state.store(NamedTemporary::armed);
        return slot;
    }
    return -1;
}

// The file was not made, has its final name, or is removed.
void disarmNamedTemporary(int slot)
{
    if (slot >= 0)
        namedTemporaries[slot].state.store(NamedTemporary::free);
}

// Whether the caller may write what the path names (W_OK) or make files in the
// folder (W_OK | X_OK), as the kernel will decide when it is written: checked
// before any work, so that a refusal does not come after it.
bool mayAccess(int folder, const char* name, int mode)
{
    return ::faccessat(folder, name, mode, AT_EACCESS) == 0;
}
} // namespace

OutputFile::OutputFile(const std::string& p) : path(p)
{
    if (path == "-")
    {
        // A copy, so that standard output itself can go elsewhere meanwhile.
        standardOutputCopy.reset(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3));
        if (! standardOutputCopy.isOpen())
        {
            error = "standard output is closed";
            return;
        }
        if (! isOpenForWriting(standardOutputCopy.get()))
            return;
        standardOutput = inPlace = valid = true;
        return;
    }
    if (walkToFile(AT_FDCWD, path, end, error))
        classify();
}

OutputFile::OutputFile(int folder, const std::string& shownFolder, const std::string& name)
    : path((std::filesystem::path(shownFolder) / name).string())
{
    const std::string shownStart = shownFolder.empty() || shownFolder.back() == '/' ? shownFolder : shownFolder + "/";
    if (walkToFile(folder, name, end, error, shownStart))
        classify();
}

OutputFile::~OutputFile()
{
    if (! committed && ! temporaryName.empty())
        ::unlinkat(end.folder.get(), temporaryName.c_str(), 0);
    disarmNamedTemporary(temporarySlot);
}

bool OutputFile::isOpenForWriting(int fd)
{
    // A standard descriptor that was closed when vyrhost started holds a path
    // only (see main): writing through it fails as through a closed one.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        return failWithErrno();
    if ((flags & O_PATH) != 0 || (flags & O_ACCMODE) == O_RDONLY)
        return fail(std::strerror(EBADF));
    return true;
}

bool OutputFile::checkAccess()
{
    if (standardOutput && inPlace)
        return isOpenForWriting(standardOutputCopy.get());
    if (! end.folder.isOpen())
    {
        // Reached through a link on /proc: opened again by that link at commit.
        const std::string self = "/proc/self/fd/" + std::to_string(end.object.get());
        return mayAccess(AT_FDCWD, self.c_str(), W_OK) || failWithErrno();
    }
    // A file that is there is written in place or replaced: either needs the
    // right to write it, as a shell's redirection does. A file that is replaced
    // or made needs the right to make files in its folder.
    if (end.kind != PathEnd::Kind::absent && ! mayAccess(end.folder.get(), end.name.c_str(), W_OK))
        return failWithErrno();
    if (! inPlace && ! mayAccess(end.folder.get(), ".", W_OK | X_OK))
        return failWithErrno();
    // In a sticky folder only the file's owner or the folder's (or root) may
    // rename over a file, however writable it is.
    struct stat file {}, folder {};
    if (! inPlace && end.kind == PathEnd::Kind::regular && ::fstat(end.object.get(), &file) == 0
        && ::fstat(end.folder.get(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 && ::geteuid() != 0
        && file.st_uid != ::geteuid() && folder.st_uid != ::geteuid())
        return fail(std::strerror(EPERM));
    return true;
}

void OutputFile::classify()
{
    // What a link on /proc led to is written in place: there is no folder to
    // put a file beside it.
    inPlace = end.kind == PathEnd::Kind::stream || (end.kind == PathEnd::Kind::regular && ! end.folder.isOpen());
    standardOutput = end.object.isOpen() && sameFile(end.object.get(), STDOUT_FILENO);
    // Standard output may go elsewhere meanwhile (see isStandardOutput()), and
    // a pipe whose last writer is gone ends for its reader: written in place,
    // it is written through a copy of it, as "-" is.
    if (standardOutput && inPlace)
    {
        standardOutputCopy.reset(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3));
        if (! standardOutputCopy.isOpen())
        {
            failWithErrno();
            return;
        }
    }
    valid = checkAccess();
}

bool OutputFile::fail(const std::string& reason)
{
    error = reason;
    return false;
}

bool OutputFile::failWithErrno()
{
    return fail(std::strerror(errno));
}

int OutputFile::begin()
{
    if (! valid)
        return -1;
    if (temporary.isOpen())
        return temporary.get();

    if (inPlace)
    {
        // A stream cannot be replaced, and its folder (/dev) may not take a
        // file: the data waits in the temporary folder, unnamed, so that it
        // goes with the process whatever happens.
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "vyrhost-XXXXXX").string();
        temporary.reset(::mkostemp(pattern.data(), O_CLOEXEC));
        if (! temporary.isOpen())
            return failWithErrno(), -1;
        ::unlink(pattern.c_str());
        return temporary.get();
    }

    struct stat status {};
    replacing = ::fstatat(end.folder.get(), end.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
             && S_ISREG(status.st_mode);
    replacedMode = status.st_mode & 0777;
    replacedOwner = status.st_uid;
    replacedGroup = status.st_gid;
    // A new file gets 0666 less the umask from the system; one that replaces
    // a file gets that file's permissions at commit, and is the owner's alone
    // until then.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::string name = temporaryNameFor(end.name);
        temporary.reset(::openat(end.folder.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 replacing ? 0600 : 0666));
        if (temporary.isOpen())
        {
            temporarySlot = armNamedTemporary(end.folder.get(), name);
            temporaryName = name;
            return temporary.get();
        }
        if (errno != EEXIST)
            break;
    }
    return failWithErrno(), -1;
}

bool OutputFile::write(const void* data, std::size_t size)
{
    const int fd = begin();
    if (fd < 0)
        return false;
    if (! writeAll(fd, static_cast<const char*>(data), size))
        return fail("the disk refused the data");
    return true;
}

bool OutputFile::commit()
{
    if (! valid || committed || ! temporary.isOpen())
        return false;
    if (inPlace)
    {
        Descriptor opened;
        int to = standardOutputCopy.get();
        if (to < 0)
        {
            opened = openInPlace();
            if (! opened.isOpen())
                return false;
            to = opened.get();
        }
        if (! copyInto(to))
            return false;
        // A device may report a failed write only when it is closed.
        if (opened.isOpen() && ::close(opened.release()) != 0)
            return failWithErrno();
        committed = true;
        return true;
    }

    if (replacing)
    {
        // As the owner may: a caller who may not give the file away keeps it.
        struct stat own {};
        if (::fstat(temporary.get(), &own) == 0 && (own.st_uid != replacedOwner || own.st_gid != replacedGroup))
            static_cast<void>(::fchown(temporary.get(), replacedOwner, replacedGroup));
        if (::fchmod(temporary.get(), replacedMode) != 0)
            return failWithErrno();
    }
    if (::renameat(end.folder.get(), temporaryName.c_str(), end.folder.get(), end.name.c_str()) != 0)
        return failWithErrno();
    committed = true;
    disarmNamedTemporary(temporarySlot);
    temporarySlot = -1;
    return true;
}

Descriptor OutputFile::openInPlace()
{
    if (end.folder.isOpen())
    {
        // Opening a FIFO waits for its reader, as writing into it from a shell
        // does. What opens must be what the walk found.
        Descriptor to(::openat(end.folder.get(), end.name.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
        if (! to.isOpen())
            failWithErrno();
        else if (! sameFile(to.get(), end.object.get()))
        {
            fail("it was replaced while vyrhost worked");
            to.reset();
        }
        return to;
    }
    // Reached through a link on /proc: opened again through the descriptor
    // that the walk holds. A pipe whose reader has gone gets no new one, so
    // the open does not wait; a regular file is written from its start.
    const bool regular = end.kind == PathEnd::Kind::regular;
    const std::string self = "/proc/self/fd/" + std::to_string(end.object.get());
    Descriptor to(::open(self.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (regular ? O_TRUNC : 0)));
    if (! to.isOpen())
    {
        if (errno == ENXIO)
            fail("the pipe has no reader");
        else
            failWithErrno();
        return to;
    }
    const int flags = ::fcntl(to.get(), F_GETFL);
    if (flags < 0 || ::fcntl(to.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        failWithErrno();
        to.reset();
    }
    return to;
}

bool OutputFile::copyInto(int to)
{
    if (::lseek(temporary.get(), 0, SEEK_SET) != 0)
        return failWithErrno();
    char buffer[65536];
    for (;;)
    {
        const ssize_t got = ::read(temporary.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failWithErrno();
        if (got == 0)
            return true;
        if (! writeAll(to, buffer, static_cast<std::size_t>(got)))
            return failWithErrno();
    }
}
} // namespace vyrhost
