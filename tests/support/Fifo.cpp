#include "tests/support/Fifo.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ostrel::testing
{

bool MakeFifo(const std::filesystem::path& path)
{
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool ReturnsWithoutBlocking(const std::filesystem::path& fifo, const std::function<void()>& call)
{
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(1)) == std::future_status::ready)
    {
        done.get();
        return true;
    }
    // Opened for reading and writing, the FIFO has both ends, which wakes a blocked open of
    // either kind; closing it again ends a blocked read.
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
    {
        const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (fd >= 0)
            ::close(fd);
    }
    done.get();
    return false;
}

} // namespace ostrel::testing
