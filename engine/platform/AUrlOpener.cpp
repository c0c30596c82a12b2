#include "engine/platform/AUrlOpener.h"

#include "engine/io/Log.h"

namespace ostrel
{

namespace
{

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool AUrlOpener::Open(std::string_view url)
{
    if (!IsOpenable(url))
    {
        Log::Warning("Not opening an address that is not a plain web address");
        return false;
    }
    return Launch(std::string(url));
}

bool AUrlOpener::IsOpenable(std::string_view url)
{
    if (url.size() > 2048)
        return false;
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    for (const char c : url)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            return false;
    }
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string_view host =
        url.substr(hostStart, hostEnd == std::string_view::npos ? hostEnd : hostEnd - hostStart);
    return !host.empty();
}

} // namespace ostrel
