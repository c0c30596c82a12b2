// An open POSIX file descriptor owned by one scope: closed on every path out of it. Shared by the
// bounded reader here and the atomic writer of engine/io.
#pragma once

#include <unistd.h>

namespace ostrel
{

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // The descriptor, negative when the open failed.
    int get() const { return m_fd; }
    // Closes now, so the caller sees the error a delayed write reports at close.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

} // namespace ostrel
