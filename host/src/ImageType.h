#pragma once

#include <string>

namespace vyrhost
{
// The image types that vyrhost writes its snapshots in.
enum class ImageType
{
    png,
    jpeg
};

// The type that a snapshot's name asks for, by the ending of its last part, in
// any case: JPEG for .jpg, .jpeg, .jpe and .jfif; PNG for .png and for every
// name that ends in no image type's extension (none at all, a device, a FIFO,
// "-"). False, with a one-line reason, for the extension of another image type
// (.bmp, .gif, .tif, .webp, ...), which vyrhost does not write.
bool imageTypeForName(const std::string& name, ImageType& type, std::string& error);
} // namespace vyrhost
