// Opens web addresses with the desktop's "xdg-open", started directly with an argument vector
// (never through a shell, so nothing in the address is interpreted).
#pragma once

#include "engine/platform/AUrlOpener.h"

#include <functional>
#include <string>
#include <vector>

namespace ostrel
{

class SystemUrlOpener : public AUrlOpener
{
public:
    // Starts a program from its argument vector (argv[0] looked up on PATH); false when it could
    // not be started. The real one spawns and reaps the child; tests pass their own.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    SystemUrlOpener();
    explicit SystemUrlOpener(Spawner spawner);

    // Spawns without waiting; the child is reaped in the background.
    static bool Spawn(const std::vector<std::string>& argv);

protected:
    bool Launch(const std::string& url) override;

private:
    Spawner m_spawner;
};

} // namespace ostrel
