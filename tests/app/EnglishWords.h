// The shipped English table as every localised text's lookup while it lives, so a test reads the
// words a player reads; the lookup before it comes back at its end.
#pragma once

#include "engine/io/ContentFolder.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/ui/LocalizedText.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::testing
{

class EnglishWords
{
public:
    EnglishWords()
    {
        std::vector<std::string> errors;
        m_words = LocalisationTable::Load(ContentFolder::Path(), "en", errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        m_previous = LocalizedText::SetLookup(
            [this](std::string_view term, std::span<const LocalizedText::Parameter> parameters)
            {
                std::vector<LocalisationTable::Parameter> named;
                for (const LocalizedText::Parameter& parameter : parameters)
                    named.push_back({parameter.name, parameter.value});
                return m_words.Translate(term, named);
            });
    }
    ~EnglishWords() { LocalizedText::SetLookup(std::move(m_previous)); }
    EnglishWords(const EnglishWords&) = delete;
    EnglishWords& operator=(const EnglishWords&) = delete;

private:
    LocalisationTable m_words;
    LocalizedText::Lookup m_previous;
};

} // namespace ostrel::testing
