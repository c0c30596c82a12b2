// What a catalog, title-data or content reader found wrong, as lines for the caller to log: the
// readers here know no log of their own (the backend stand-in links them too).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class CatalogReport
{
public:
    struct Message
    {
        enum class Level
        {
            Warning,
            Error,
        };

        Level level = Level::Error;
        std::string text;
    };

    void Warning(std::string text) { m_messages.push_back({Message::Level::Warning, std::move(text)}); }
    void Error(std::string text) { m_messages.push_back({Message::Level::Error, std::move(text)}); }
    void Append(const CatalogReport& other)
    {
        m_messages.insert(m_messages.end(), other.m_messages.begin(), other.m_messages.end());
    }

    bool empty() const { return m_messages.empty(); }
    const std::vector<Message>& messages() const { return m_messages; }
    // True when some line contains the given text.
    bool Contains(std::string_view text) const
    {
        for (const Message& message : m_messages)
            if (message.text.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    std::vector<Message> m_messages;
};

} // namespace ostrel
