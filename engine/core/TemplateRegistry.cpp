#include "engine/core/TemplateRegistry.h"

#include "engine/core/Engine.h"
#include "engine/io/Assert.h"

namespace ostrel
{

void TemplateRegistry::Register(const std::string& name, Factory factory, nlohmann::json data)
{
    OSTREL_REQUIRE(factory != nullptr, "a template needs a factory");
    m_entries[name] = {std::move(factory), std::move(data)};
}

bool TemplateRegistry::Has(const std::string& name) const
{
    return m_entries.contains(name);
}

const TemplateRegistry::Entry& TemplateRegistry::Find(const std::string& name) const
{
    const auto found = m_entries.find(name);
    if (found == m_entries.end())
        throw EngineError("No object template is registered under the name '" + name + "'");
    return found->second;
}

} // namespace ostrel
