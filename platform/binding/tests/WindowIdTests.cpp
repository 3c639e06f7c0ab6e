// Which parent handles the binding may hand to the X server at all: an X
// resource id has its top three bits (of 32) zero, so a handle of 2^29 or more
// is no window id, whatever window its low 32 bits would name.
#include "ParentWindowCheck.h"

#include <gtest/gtest.h>

#include <cstdint>

using vyrplatform::isWindowId;

TEST(WindowId, TakesOnlyWhatAnXServerCanHandOut)
{
    const struct
    {
        std::uint64_t handle;
        bool windowId;
    } cases[] = {
        { 0, false },                             // no window
        { 1, true },
        { 0x00400001, true },                     // the first id of a typical client
        { 0x1fffffff, true },                     // the largest id a server can hand out
        { 0x20000000, false },                    // the lowest of the three top bits
        { 0xe0400001, false },                    // a real id with the top bits set
        { 0xffffffff, false },
        { 0x100000000, false },                   // 2^32: the low 32 bits are 0
        { 0x100400001, false },                   // low 32 bits that name a real window
        { 0x55d40ffffff0, false },                // a heap pointer
        { 0xffffffffffffffff, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWindowId(c.handle), c.windowId) << std::hex << c.handle;
}
