#pragma once

#include "Descriptor.h"

#include <string>

namespace vyrhost
{
// Where a path that vyrhost writes at leads, found one name at a time from
// descriptors of the folders on the way, as the kernel itself walks a path, so
// that nothing can be swapped in between a check and the write that follows it.
//
// Links are followed (40 in all at most, as by the kernel) under the rule that
// protects shared folders, which vyrhost applies whatever the machine's own
// setting: a link in a sticky folder that everyone may write into (such as
// /tmp) is followed only when it belongs to the caller or to the folder's
// owner, so that another user's link cannot send a write into the caller's
// files. A link on /proc is followed by the kernel: /dev/stdout leads to
// /proc/self/fd/1, whose text ("pipe:[N]") names no path but whose target is
// the open file itself.
struct PathEnd
{
    enum class Kind
    {
        absent, // nothing there: the file is made
        regular,
        stream // a FIFO or a character device: a pipe, a terminal, /dev/null
    };
    Kind kind = Kind::absent;

    // The folder that holds the last name, and that name; the folder is not
    // open where a link on /proc led straight to an open file.
    Descriptor folder;
    std::string name;

    // What is there (an O_PATH descriptor); not open when it is absent.
    Descriptor object;
};

// Walks to the file at path, relative to the folder start (AT_FDCWD for the
// working folder). Refuses, with the reason in error: an empty name or one that
// ends in '/', a directory or a link that leads to one, a socket or a block
// device, a folder on the way that does not exist, a loop of links, and a link
// that the rule above does not follow.
// shownStart is what messages show for start, with its final '/'.
bool walkToFile(int start, const std::string& path, PathEnd& end, std::string& error,
                const std::string& shownStart = {});

// Walks to the folder at path, relative to start. With create, missing folders
// on the way are made (0777 less the umask) and folder is the one at path;
// without it, the walk stops at the first missing one, succeeds, leaves folder
// closed, and gives the last folder it reached, where the first missing one
// would be made, in deepest (where given). Links are followed as above.
bool walkToFolder(int start, const std::string& path, bool create, Descriptor& folder, std::string& error,
                  Descriptor* deepest = nullptr);
} // namespace vyrhost
