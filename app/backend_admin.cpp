// ostrelfane-backend: runs one backend request for an account, or replaces a catalog, on the
// backend stand-in's database in the data folder.
#include <cstdlib>
#include <iostream>

#include "services/backend/BackendAdmin.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const char* customId = std::getenv(ostrel::BackendAdmin::kCustomIdVariable);
    return ostrel::BackendAdmin::Run(arguments,
                                     customId ? std::optional<std::string>(customId) : std::nullopt,
                                     OSTREL_BACKEND_CONTENT_DIR, std::cout, std::cerr);
}
