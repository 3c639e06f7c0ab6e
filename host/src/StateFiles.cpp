/*
 * Keeps a plugin's state as a folder of files, one per chunk named by its id, plus the writer
 * file, whose first line is a text given with the state. readStateDirectory loads every regular
 * file whose name passes isChunkFileName. checkStateDirectory makes each target an OutputFile only
 * to see whether it may be written. writeStateDirectory stages every file through OutputFile and
 * commits none until all have been written, the writer file last.
 */
#include "StateFiles.h"

#include "OutputFile.h"
#include "PathWalk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace vyrhost
{
namespace fs = std::filesystem;

const char* const stateWriterFileName = ".plugin";

namespace
{
// The first line of the writer file, as one line of text: bytes other than
// printable ASCII show as '?', and a long text is cut. Only a file is read (a
// FIFO is not waited for), and only its start, as much as a line can show.
bool readWriter(const fs::path& path, std::string& text, std::string& error)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (! file.isOpen() || ::fstat(file.get(), &status) != 0)
    {
        error = std::strerror(errno);
        return false;
    }
    if (! S_ISREG(status.st_mode))
    {
        error = "not a file";
        return false;
    }
    // Two bytes past the longest line: a 200-character line and its '\n' fit and show whole, while
    // a line of 201 characters or more is cut to 200 with "...".
    constexpr std::size_t longest = 200;
    char start[longest + 2];
    std::size_t held = 0;
    while (held < sizeof start)
    {
        const ssize_t got = ::read(file.get(), start + held, sizeof start - held);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            error = std::strerror(errno);
            return false;
        }
        if (got == 0)
            break;
        held += static_cast<std::size_t>(got);
    }
    text.assign(start, held);
    // Without a newline find gives npos, and substr keeps everything read.
    text = text.substr(0, text.find('\n'));
    if (text.size() > longest)
        text = text.substr(0, longest) + "...";
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
            c = '?';
    return true;
}
} // namespace

bool isChunkFileName(const std::string& name)
{
    // A leading dot is refused, which keeps ".", ".." and the writer file out of the chunks; with
    // the characters allowed below, no name can hold a '/'.
    if (name.empty() || name.size() > 31 || name[0] == '.')
        return false;
    for (const char c : name)
        if (! ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
               || c == '-' || c == '.'))
            return false;
    return true;
}

bool readStateDirectory(const std::string& directory, std::vector<PluginInstance::Chunk>& chunks,
                        std::optional<std::string>& writer, std::string& error)
{
    std::error_code ec;
    if (! fs::is_directory(directory, ec))
    {
        error = "no such state directory: " + directory;
        return false;
    }

    writer.reset();
    const fs::path writerPath = fs::path(directory) / stateWriterFileName;
    // symlink_status counts a link that leads nowhere as present, so readWriter reports it instead
    // of the state being read as if it had no writer.
    if (fs::exists(fs::symlink_status(writerPath, ec)))
    {
        std::string text, reason;
        if (! readWriter(writerPath, text, reason))
        {
            error = "cannot read " + writerPath.string() + ": " + reason;
            return false;
        }
        writer = text;
    }

    chunks.clear();
    // A failure while listing ends the loop with ec set, which is checked after it.
    for (const auto& entry : fs::directory_iterator(directory, ec))
    {
        const std::string name = entry.path().filename().string();
        if (! entry.is_regular_file(ec) || ! isChunkFileName(name))
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The iterators read through the stream's buffer; a file that failed to open leaves the
        // stream neither good nor at its end.
        if (! file.good() && ! file.eof())
        {
            error = "cannot read state chunk " + entry.path().string();
            return false;
        }
        chunks.push_back({ name, std::move(data) });
    }
    if (ec)
    {
        error = "cannot read state directory " + directory + ": " + ec.message();
        return false;
    }
    if (chunks.empty())
    {
        error = "no state chunks in " + directory;
        return false;
    }
    return true;
}

bool checkStateDirectory(const std::string& directory, const std::vector<std::string>& chunkIds, std::string& error)
{
    Descriptor folder, deepest;
    // Without create, a missing folder is a success: folder stays closed and deepest is the folder
    // where the first missing one would be made.
    if (! walkToFolder(AT_FDCWD, directory, false, folder, error, &deepest))
    {
        error = "cannot write state in " + directory + ": " + error;
        return false;
    }
    // A folder still to be made holds no file yet; the folder it is made in
    // must take it.
    if (! folder.isOpen())
    {
        // AT_EACCESS checks the effective ids; W_OK and X_OK together are what making an entry
        // there takes.
        if (::faccessat(deepest.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        {
            error = "cannot write state in " + directory + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    std::vector<std::string> names { stateWriterFileName };
    for (const auto& id : chunkIds)
        if (isChunkFileName(id))
            names.push_back(id);
    for (const auto& name : names)
    {
        // The OutputFile is made only for its checks; without commit() its destructor leaves
        // nothing behind.
        const OutputFile file(folder.get(), directory, name);
        if (! file.isValid())
        {
            error = "cannot write " + file.getPath() + ": " + file.getError();
            return false;
        }
    }
    return true;
}

bool writeStateDirectory(const std::string& directory, const std::vector<PluginInstance::Chunk>& chunks,
                         const std::string& writer, std::string& error)
{
    Descriptor folder;
    if (! walkToFolder(AT_FDCWD, directory, true, folder, error))
    {
        error = "cannot write state in " + directory + ": " + error;
        return false;
    }

    // OutputFile cannot be copied or moved, so each is held by pointer.
    std::vector<std::unique_ptr<OutputFile>> files;
    for (const auto& chunk : chunks)
    {
        if (! isChunkFileName(chunk.id))
            continue;
        auto file = std::make_unique<OutputFile>(folder.get(), directory, chunk.id);
        if (! file->isValid() || ! file->write(chunk.data.data(), chunk.data.size()))
        {
            error = "cannot write state chunk " + chunk.id + " in " + directory + ": " + file->getError();
            return false;
        }
        files.push_back(std::move(file));
    }
    // The newline ends the line that readWriter takes back as the writer text.
    const std::string writerLine = writer + "\n";
    auto writerFile = std::make_unique<OutputFile>(folder.get(), directory, stateWriterFileName);
    if (! writerFile->isValid() || ! writerFile->write(writerLine.data(), writerLine.size()))
    {
        error = "cannot write " + std::string(stateWriterFileName) + " in " + directory + ": " + writerFile->getError();
        return false;
    }
    files.push_back(std::move(writerFile));
    // Nothing is committed until every file has been written, so a failed write leaves no file
    // replaced; the writer file comes last.
    for (auto& file : files)
        if (! file->commit())
        {
            error = "cannot write state in " + directory + ": " + file->getError();
            return false;
        }
    return true;
}
} // namespace vyrhost
