#include "engine/ui/LocalizedText.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace ostrel
{

namespace
{

LocalizedText::Lookup& CurrentLookup()
{
    static LocalizedText::Lookup lookup;
    return lookup;
}

} // namespace

void LocalizedText::SetTerm(std::string term)
{
    m_term = std::move(term);
    Refresh();
}

void LocalizedText::SetParameter(std::string_view name, std::string value)
{
    for (Parameter& parameter : m_parameters)
        if (parameter.name == name)
        {
            parameter.value = std::move(value);
            Refresh();
            return;
        }
    m_parameters.push_back({std::string(name), std::move(value)});
    Refresh();
}

void LocalizedText::Refresh()
{
    if (!IsActiveAndEnabled())
        return;
    Text* text = GetObject().GetComponent<Text>();
    if (!text)
        return;
    // A text given no term yet says nothing, and asks the table nothing.
    text->SetText(m_term.empty() ? std::string() : Translate(m_term, m_parameters));
}

std::string LocalizedText::Translate(std::string_view term, std::span<const Parameter> parameters)
{
    const Lookup& lookup = CurrentLookup();
    return lookup ? lookup(term, parameters) : std::string(term);
}

LocalizedText::Lookup LocalizedText::SetLookup(Lookup lookup)
{
    Lookup previous = std::move(CurrentLookup());
    CurrentLookup() = std::move(lookup);
    return previous;
}

void LocalizedText::OnActivated()
{
    Refresh();
}

} // namespace ostrel
