#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vyrhost
{
class OutputFile;

// Writes 8-bit RGB pixels (row after row, three bytes each) as a JPEG file,
// with JUCE's encoder, complete or not at all.
bool writeJpeg(OutputFile& target, int width, int height, const std::vector<std::uint8_t>& rgb, std::string& error);
} // namespace vyrhost
