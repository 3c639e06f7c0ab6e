/*
 * Encodes an RGB pixel buffer with libpng into an OutputFile's temporary file. The file is
 * committed only once every row, the end of the image and the closing of the stream have
 * succeeded; on any failure the target is left uncommitted.
 */
#include "PngWriter.h"

#include "OutputFile.h"

#include <png.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace vyrhost
{
bool writePng(OutputFile& target, int width, int height, const std::vector<std::uint8_t>& rgb, std::string& error)
{
    const std::string& path = target.getPath();
    // For 2 by 3 pixels the buffer must hold exactly 18 bytes; the factors are widened to size_t
    // before they are multiplied.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    {
        error = "no image to write to " + path;
        return false;
    }
    // libpng writes through a stream of its own on a copy of the descriptor.
    const int fd = target.begin();
    const int copy = fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    FILE* file = copy < 0 ? nullptr : ::fdopen(copy, "wb");
    if (file == nullptr)
    {
        if (copy >= 0)
            ::close(copy);
        error = "cannot write " + path + (fd < 0 ? ": " + target.getError() : "");
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // A libpng error jumps back to setjmp with a nonzero result; volatile keeps ok readable after
    // such a jump.
    volatile bool ok = png != nullptr && info != nullptr;
    if (ok && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3);
        png_write_end(png, nullptr);
    }
    else
        ok = false;
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    // fclose flushes what the stream still holds, so its failure fails the write; it closes only
    // the duplicate, not the OutputFile's descriptor.
    if (std::fclose(file) != 0)
        ok = false;

    if (! ok)
    {
        error = "cannot write " + path;
        return false;
    }
    if (! target.commit())
    {
        error = "cannot write " + path + ": " + target.getError();
        return false;
    }
    return true;
}
} // namespace vyrhost
