#pragma once

#include "Descriptor.h"
#include "PathWalk.h"

#include <string>
#include <sys/types.h>

namespace vyrhost
{
// A file that vyrhost writes at a path the user named (the rendered audio, the
// snapshot, the state files). The path is walked when the OutputFile is made,
// before any work is done for it (see PathWalk for links), and what it leads to
// decides how the file is written:
// - "-": standard output, written in place as a stream is;
// - nothing, or a regular file: the data goes to a temporary file beside it,
//   which commit() renames over it, so that the file appears complete or not at
//   all. A replaced file keeps its permissions (and, where the caller may give
//   them, its owner and group); a new one gets 0666 less the umask. A link on
//   the way stays, and a link to nothing makes the file it names, as a shell's
//   redirection does;
// - a FIFO or a character device (a pipe, a terminal, /dev/null), and a regular
//   file reached through a link on /proc (/dev/stdout, /dev/fd/N): the data
//   waits in an unnamed temporary file, and commit() copies it into the target
//   as it is, so that a failed render writes nothing there;
// - a directory or anything else: refused (isValid() is false, getError() says
//   why).
// What the caller may not write is refused too, when the OutputFile is made: a
// file without write permission (which a rename could otherwise replace), a
// folder the caller may not make files in, a descriptor not open for writing.
// Without commit(), nothing is left behind; neither when a signal whose action
// is the default one (SIGINT, SIGTERM, SIGHUP) ends the process meanwhile.
class OutputFile
{
public:
    // path is relative to the working folder.
    explicit OutputFile(const std::string& path);
    // A file in a folder reached before: name is relative to folder, which
    // messages show as shownFolder.
    OutputFile(int folder, const std::string& shownFolder, const std::string& name);
    ~OutputFile();

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isValid() const { return valid; }
    const std::string& getPath() const { return path; }
    const std::string& getError() const { return error; }

    // Whether the data goes where standard output goes.
    bool isStandardOutput() const { return standardOutput; }

    // Makes the temporary file and gives its descriptor (for reading and
    // writing, at offset 0), or -1 with getError() set. The descriptor stays the
    // OutputFile's.
    int begin();

    // Writes all bytes to the temporary file (for callers without their own writer).
    bool write(const void* data, std::size_t size);
    bool commit();

private:
    std::string path, error;
    PathEnd end;
    Descriptor standardOutputCopy, temporary;
    std::string temporaryName;
    bool valid = false, inPlace = false, standardOutput = false, committed = false;
    bool replacing = false;
    int temporarySlot = -1;
    mode_t replacedMode = 0;
    uid_t replacedOwner = 0;
    gid_t replacedGroup = 0;

    void classify();
    bool checkAccess();
    bool isOpenForWriting(int fd);
    bool fail(const std::string& reason);
    bool failWithErrno();
    Descriptor openInPlace();
    bool copyInto(int to);
};
} // namespace vyrhost
