// Shows a localisation term, with named parameters, in the Text of its object.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class Text;

// Shows a localisation term in the Text of its object, with named parameters ("{LEVEL}"). The
// words come from a lookup the game installs once (the localisation table of the chosen
// language); with none installed the term itself shows. The text is rewritten on activation and
// whenever the term, a parameter or the language changes (Refresh).
class LocalizedText : public Component
{
public:
    struct Parameter
    {
        std::string name;
        std::string value;
    };
    using Lookup = std::function<std::string(std::string_view term, std::span<const Parameter> parameters)>;

    const std::string& term() const { return m_term; }
    void SetTerm(std::string term);
    // Adds the parameter or replaces its value.
    void SetParameter(std::string_view name, std::string value);
    const std::vector<Parameter>& parameters() const { return m_parameters; }

    // Rewrites the text now (a no-op while inactive; activation rewrites it).
    void Refresh();

    // Installs the lookup used by every localised text; returns the previous one.
    static Lookup SetLookup(Lookup lookup);
    // The words of `term` through the installed lookup, or the term itself with none installed
    // (for texts that add to a translated term).
    static std::string Translate(std::string_view term, std::span<const Parameter> parameters = {});

protected:
    void OnActivated() override;

private:
    std::string m_term;
    std::vector<Parameter> m_parameters;
};

} // namespace ostrel
