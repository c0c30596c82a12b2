// What the developer tools ask of an HTTP client: one GET with a time limit. The game itself
// makes no HTTP request; the client over libcurl is in framework/curl, picked by the tool that
// downloads.
#pragma once

#include <chrono>
#include <string>

namespace ostrel
{

struct HttpResponse
{
    // True for an answer with a 2xx status; false with `error` set for every failure (no
    // connection, a time-out, a status outside 200 to 299, a body past the client's limit).
    bool ok = false;
    long status = 0; // 0 when no answer came
    std::string body;
    std::string error;
};

class AHttpClient
{
public:
    virtual ~AHttpClient() = default;

    // Blocks until the whole answer, a failure, or `timeout` for the whole request. Safe to call
    // from a worker thread, and from several at once.
    virtual HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout) = 0;
};

} // namespace ostrel
