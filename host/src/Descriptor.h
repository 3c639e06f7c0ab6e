/*
 * Owns one file descriptor, with -1 meaning none, and closes it when destroyed or reset; a move
 * hands it over and leaves the source at -1, and copying is deleted so no descriptor is closed
 * twice.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace vyrhost
{
// An open file descriptor, closed with its owner.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor() { reset(); }

    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        // Without this check a self-move would close the descriptor and then keep its number.
        if (this != &other)
        {
            reset();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }

    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd, -1); }

    void reset(int descriptor = -1)
    {
        if (fd >= 0)
            ::close(fd);
        fd = descriptor;
    }

private:
    int fd = -1;
};
} // namespace vyrhost
