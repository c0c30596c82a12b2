#include "engine/platform/SystemUrlOpener.h"

#include "engine/io/Assert.h"
#include "engine/io/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace ostrel
{

SystemUrlOpener::SystemUrlOpener() : m_spawner(&SystemUrlOpener::Spawn) {}

SystemUrlOpener::SystemUrlOpener(Spawner spawner) : m_spawner(std::move(spawner))
{
    OSTREL_REQUIRE(m_spawner != nullptr, "a URL opener needs a spawner");
}

bool SystemUrlOpener::Launch(const std::string& url)
{
    if (m_spawner({"xdg-open", url}))
        return true;
    Log::Error("Could not start xdg-open to show a web page");
    return false;
}

bool SystemUrlOpener::Spawn(const std::vector<std::string>& argv)
{
    OSTREL_REQUIRE(!argv.empty(), "a program needs at least its name");
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (error != 0)
    {
        Log::Error(std::string("posix_spawnp failed: ") + std::strerror(error));
        return false;
    }
    // The browser helper may run for a while; waiting for it on a side thread keeps the frame
    // loop free and leaves no zombie behind.
    std::thread(
        [child]
        {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    return true;
}

} // namespace ostrel
