// The HTTP client of the developer tools over libcurl: http and https only, redirects followed
// (the spreadsheet's export answers with one), the answer kept in memory up to a limit.
#pragma once

#include "framework/AHttpClient.h"

#include <cstddef>

namespace ostrel
{

class CurlHttpClient final : public AHttpClient
{
public:
    // A balancing sheet is a few hundred kilobytes; an answer past this is refused.
    static constexpr std::size_t kMaxBodyBytes = 64u << 20;

    // Initialises libcurl for the process on first use.
    CurlHttpClient();

    HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout) override;
};

} // namespace ostrel
