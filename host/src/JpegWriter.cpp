/*
 * Turns packed RGB bytes into a JUCE software image, encodes it as JPEG in memory at high quality,
 * and only then passes the bytes to the OutputFile, so a failed encode leaves the target
 * untouched.
 */
#include "JpegWriter.h"

#include "OutputFile.h"

#include <juce_graphics/juce_graphics.h>

namespace vyrhost
{
bool writeJpeg(OutputFile& target, int width, int height, const std::vector<std::uint8_t>& rgb, std::string& error)
{
    const std::string& path = target.getPath();
    // The buffer must hold exactly three bytes per pixel: a 4 by 2 image needs 24 bytes, and any
    // other size, or a zero or negative side, is refused before anything is written.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    {
        error = "no image to write to " + path;
        return false;
    }

    // A software image: no window system or message loop is involved.
    juce::Image image(juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    {
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
        const std::uint8_t* from = rgb.data();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, from += 3)
                pixels.setPixelColour(x, y, juce::Colour(from[0], from[1], from[2]));
    }

    juce::MemoryOutputStream data;
    juce::JPEGImageFormat format;
    // The needles' thin lines and the lettering want little loss.
    format.setQuality(0.95f);
    if (! format.writeImageToStream(image, data))
    {
        error = "cannot write " + path + ": the JPEG encoder failed";
        return false;
    }
    // Short-circuit order means commit runs only after a successful write; either failure reports
    // the OutputFile's own reason.
    if (! target.write(data.getData(), data.getDataSize()) || ! target.commit())
    {
        error = "cannot write " + path + ": " + target.getError();
        return false;
    }
    return true;
}
} // namespace vyrhost
