#include "PathWalk.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace vyrhost
{
namespace
{
// As many links as the kernel follows in one path.
constexpr int maximumLinks = 40;

Descriptor openPath(int folder, const char* name, int flags)
{
    return Descriptor(::openat(folder, name, flags | O_PATH | O_CLOEXEC));
}

// The text of the link that descriptor (O_PATH, not followed) stands for.
bool readLinkText(const Descriptor& link, std::string& text)
{
    std::string buffer(256, '\0');
    for (;;)
    {
        const ssize_t length = ::readlinkat(link.get(), "", buffer.data(), buffer.size());
        if (length < 0)
            return false;
        if (static_cast<std::size_t>(length) < buffer.size())
        {
            text.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Walks the names of a path from folder to folder; what each walk does at its
// end is up to the caller.
class Walker
{
public:
    // Failures are told in error, which is the caller's.
    explicit Walker(std::string& errorText) : error(errorText) {}

    bool begin(int start, const std::string& path, const std::string& shownStart = {})
    {
        const bool absolute = ! path.empty() && path[0] == '/';
        folder = absolute ? openPath(AT_FDCWD, "/", O_DIRECTORY) : openPath(start, ".", O_DIRECTORY);
        if (! folder.isOpen())
            return fail(errno);
        shown = absolute ? "/" : shownStart;
        queue(path);
        return true;
    }

    bool hasNames() const { return ! pending.empty(); }

    std::string takeName()
    {
        std::string name = std::move(pending.front());
        pending.pop_front();
        return name;
    }

    const Descriptor& getFolder() const { return folder; }
    Descriptor takeFolder() { return std::move(folder); }

    // The path as walked so far, for messages.
    const std::string& getShown() const { return shown; }
    bool hasFollowedLinks() const { return links > 0; }

    bool enterParent()
    {
        Descriptor parent = openPath(folder.get(), "..", O_DIRECTORY);
        if (! parent.isOpen())
            return fail(errno);
        folder = std::move(parent);
        shown += "../";
        return true;
    }

    void enter(Descriptor&& next, const std::string& name)
    {
        folder = std::move(next);
        shown += name + "/";
    }

    // What is at name in the present folder, without following a link: found
    // stays closed when there is nothing.
    bool look(const std::string& name, Descriptor& found, struct stat& status)
    {
        found = openPath(folder.get(), name.c_str(), O_NOFOLLOW);
        if (! found.isOpen())
            return errno == ENOENT || fail(errno);
        return ::fstat(found.get(), &status) == 0 || fail(errno);
    }

    // Follows the link found at name by look: its text goes ahead of the names
    // still to walk, and found is closed. A link on /proc is followed by the
    // kernel instead: found and status become what it leads to.
    bool follow(const std::string& name, Descriptor& found, struct stat& status)
    {
        const struct stat linkStatus = status;
        if (++links > maximumLinks)
        {
            error = "too many levels of symbolic links";
            return false;
        }
        struct stat folderStatus {};
        if (::fstat(folder.get(), &folderStatus) != 0)
            return fail(errno);
        const bool shared = (folderStatus.st_mode & S_ISVTX) != 0 && (folderStatus.st_mode & S_IWOTH) != 0;
        if (shared && linkStatus.st_uid != ::geteuid() && linkStatus.st_uid != folderStatus.st_uid)
        {
            error = "the link " + shown + name + " belongs to another user (uid " + std::to_string(linkStatus.st_uid)
                  + ") in a sticky folder that all may write to, and vyrhost follows such a link only for its "
                    "owner or the folder's";
            return false;
        }

        struct statfs fileSystem {};
        if (::fstatfs(folder.get(), &fileSystem) != 0)
            return fail(errno);
        if (fileSystem.f_type == PROC_SUPER_MAGIC)
        {
            if (isHeldForItsPathOnly(name))
                return fail(EBADF);
            found = openPath(folder.get(), name.c_str(), 0);
            if (! found.isOpen())
                return fail(errno);
            return ::fstat(found.get(), &status) == 0 || fail(errno);
        }

        std::string text;
        if (! readLinkText(found, text))
            return fail(errno);
        found.reset();
        if (text.empty())
            return fail(ENOENT);
        // A relative link is relative to the folder that holds it: the walk
        // stays there.
        if (text[0] == '/')
        {
            folder = openPath(AT_FDCWD, "/", O_DIRECTORY);
            if (! folder.isOpen())
                return fail(errno);
            shown = "/";
        }
        queue(text, true);
        return true;
    }

    bool fail(int code)
    {
        error = std::strerror(code);
        return false;
    }

private:
    std::string& error;

    // Whether name, in the present folder, is one of this process's own
    // descriptors that holds a path only: a standard descriptor that was closed
    // when vyrhost started, which main fills so that no file takes its number
    // (or one of the walk's own). What it names is not what the caller gave
    // vyrhost to write to, and opening it again would write there: it counts as
    // closed.
    bool isHeldForItsPathOnly(const std::string& name) const
    {
        if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
            return false;
        struct stat here {}, own {};
        if (::fstat(folder.get(), &here) != 0 || ::stat("/proc/self/fd", &own) != 0 || here.st_dev != own.st_dev
            || here.st_ino != own.st_ino)
            return false;
        const int flags = ::fcntl(std::stoi(name), F_GETFL);
        return flags >= 0 && (flags & O_PATH) != 0;
    }

    Descriptor folder;
    std::deque<std::string> pending;
    std::string shown;
    int links = 0;

    // The names of text, ahead of those still pending or after them. Empty
    // names and "." lead nowhere.
    void queue(const std::string& text, bool ahead = false)
    {
        std::deque<std::string> names;
        std::size_t start = 0;
        while (start <= text.size())
        {
            const std::size_t slash = std::min(text.find('/', start), text.size());
            std::string name = text.substr(start, slash - start);
            if (! name.empty() && name != ".")
                names.push_back(std::move(name));
            start = slash + 1;
        }
        if (ahead)
            pending.insert(pending.begin(), names.begin(), names.end());
        else
            pending.insert(pending.end(), names.begin(), names.end());
    }
};

std::string directoryError(const Walker& walker, const std::string& name)
{
    return walker.hasFollowedLinks() ? "it leads to a directory, " + walker.getShown() + name : "it is a directory";
}
} // namespace

bool walkToFile(int start, const std::string& path, PathEnd& end, std::string& error, const std::string& shownStart)
{
    end = PathEnd();
    if (path.empty() || path.back() == '/')
    {
        error = "not a file name";
        return false;
    }
    Walker walker(error);
    if (! walker.begin(start, path, shownStart))
        return false;

    while (walker.hasNames())
    {
        const std::string name = walker.takeName();
        const bool last = ! walker.hasNames();
        if (name == "..")
        {
            if (! walker.enterParent())
                return false;
            if (last)
            {
                error = directoryError(walker, "");
                return false;
            }
            continue;
        }

        Descriptor found;
        struct stat status {};
        if (! walker.look(name, found, status))
            return false;
        bool byName = true;
        if (found.isOpen() && S_ISLNK(status.st_mode))
        {
            if (! walker.follow(name, found, status))
                return false;
            if (! found.isOpen())
                continue; // the link's names are walked next
            byName = false;
        }

        if (! last)
        {
            if (! found.isOpen())
                return walker.fail(ENOENT);
            if (! S_ISDIR(status.st_mode))
                return walker.fail(ENOTDIR);
            walker.enter(std::move(found), name);
            continue;
        }

        if (found.isOpen())
        {
            if (S_ISREG(status.st_mode))
                end.kind = PathEnd::Kind::regular;
            else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))
                end.kind = PathEnd::Kind::stream;
            else if (S_ISDIR(status.st_mode))
            {
                error = directoryError(walker, name);
                return false;
            }
            else
            {
                error = "not a file, a FIFO or a character device";
                return false;
            }
        }
        end.object = std::move(found);
        if (byName)
        {
            end.folder = walker.takeFolder();
            end.name = name;
        }
        return true;
    }
    // Only "." and ".." (or "/"): a folder.
    error = directoryError(walker, "");
    return false;
}

bool walkToFolder(int start, const std::string& path, bool create, Descriptor& folder, std::string& error,
                  Descriptor* deepest)
{
    folder.reset();
    Walker walker(error);
    if (! walker.begin(start, path))
        return false;

    while (walker.hasNames())
    {
        const std::string name = walker.takeName();
        if (name == "..")
        {
            if (! walker.enterParent())
                return false;
            continue;
        }

        Descriptor found;
        struct stat status {};
        if (! walker.look(name, found, status))
            return false;
        if (! found.isOpen())
        {
            if (! create)
            {
                if (deepest != nullptr)
                    *deepest = walker.takeFolder();
                return true;
            }
            // Another process may make it first: then it is looked at again.
            if (::mkdirat(walker.getFolder().get(), name.c_str(), 0777) != 0 && errno != EEXIST)
                return walker.fail(errno);
            if (! walker.look(name, found, status))
                return false;
            if (! found.isOpen())
                return walker.fail(ENOENT);
        }
        if (S_ISLNK(status.st_mode))
        {
            if (! walker.follow(name, found, status))
                return false;
            if (! found.isOpen())
                continue;
        }
        if (! S_ISDIR(status.st_mode))
            return walker.fail(ENOTDIR);
        walker.enter(std::move(found), name);
    }
    folder = walker.takeFolder();
    return true;
}
} // namespace vyrhost
