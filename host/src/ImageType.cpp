#include "ImageType.h"

#include <algorithm>
#include <iterator>

namespace vyrhost
{
namespace
{
// The extension of the last part of the name, lower case, without the dot;
// empty for none. A name that starts with its only dot (".png") has none.
std::string extensionOf(const std::string& name)
{
    const auto slash = name.find_last_of('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    const auto dot = last.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    std::string extension = last.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension;
}

const char* const jpegExtensions[] = { "jpg", "jpeg", "jpe", "jfif" };

// Image types that other programs write, and that a name must not promise.
const char* const otherImageExtensions[] = {
    "bmp", "dib",  "gif", "tif", "tiff", "webp", "ico", "cur", "heic", "heif", "avif", "jxl", "jp2", "j2k",
    "jpx", "jpf",  "psd", "tga", "xpm",  "xbm",  "ppm", "pgm", "pbm",  "pnm",  "pam",  "pcx", "svg", "svgz",
    "eps", "exr",  "hdr", "dds", "qoi",  "xcf",  "wbmp",
};

bool isOneOf(const std::string& extension, const char* const* begin, const char* const* end)
{
    return std::find_if(begin, end, [&](const char* e) { return extension == e; }) != end;
}
} // namespace

bool imageTypeForName(const std::string& name, ImageType& type, std::string& error)
{
    const std::string extension = extensionOf(name);
    if (isOneOf(extension, std::begin(jpegExtensions), std::end(jpegExtensions)))
    {
        type = ImageType::jpeg;
        return true;
    }
    if (isOneOf(extension, std::begin(otherImageExtensions), std::end(otherImageExtensions)))
    {
        error = "--snapshot writes PNG (.png) or JPEG (.jpg), not ." + extension + ": " + name;
        return false;
    }
    type = ImageType::png;
    return true;
}
} // namespace vyrhost
