// Runs a test with the system locale `localeId` ("en_GB.UTF-8") and the culture it chooses. Header
// only.
#pragma once

#include "framework/ApplicationManager.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace ostrel::testing
{

// Sets LC_ALL and forgets the chosen culture; puts the previous locale back and forgets the
// culture again on destruction.
class ScopedLocale
{
public:
    explicit ScopedLocale(const char* localeId)
    {
        if (const char* previous = std::getenv("LC_ALL"))
            m_previous = previous;
        setenv("LC_ALL", localeId, 1);
        ApplicationManager::ResetStatics();
    }
    ~ScopedLocale()
    {
        if (m_previous)
            setenv("LC_ALL", m_previous->c_str(), 1);
        else
            unsetenv("LC_ALL");
        ApplicationManager::ResetStatics();
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::optional<std::string> m_previous;
};

} // namespace ostrel::testing
