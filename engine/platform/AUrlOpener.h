// Opening a web address in the system browser (the privacy-policy and feedback pages). Addresses
// can come from the backend's title data, so only plain http and https addresses are opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class AUrlOpener
{
public:
    virtual ~AUrlOpener() = default;

    // Opens the address when IsOpenable allows it; otherwise logs a warning and opens nothing.
    // False when refused or when the browser could not be started.
    bool Open(std::string_view url);

    // An http:// or https:// address (scheme in any case) with a host, at most 2048 bytes, and
    // no spaces or control characters.
    static bool IsOpenable(std::string_view url);

protected:
    // Starts the browser on an address that passed the check.
    virtual bool Launch(const std::string& url) = 0;
};

// Remembers the addresses it was asked to open, for tests and headless runs.
class RecordingUrlOpener : public AUrlOpener
{
public:
    const std::vector<std::string>& opened() const { return m_opened; }

protected:
    bool Launch(const std::string& url) override
    {
        m_opened.push_back(url);
        return true;
    }

private:
    std::vector<std::string> m_opened;
};

} // namespace ostrel
