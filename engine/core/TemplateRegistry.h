// Object templates: named factories that build an object tree with its components and field
// values, optionally fed with authored JSON data. Instantiating runs the factory as one build.
#pragma once

#include "engine/core/Vector.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <unordered_map>

namespace ostrel
{

class Engine;
class Object;

class TemplateRegistry
{
public:
    // Builds the template's root under `parent` (nullptr: top level) and returns it.
    using Factory = std::function<Object*(Engine&, const nlohmann::json& data, Object* parent)>;

    // Replaces any template of the same name.
    void Register(const std::string& name, Factory factory, nlohmann::json data = {});
    bool Has(const std::string& name) const;

private:
    friend class Engine;
    struct Entry
    {
        Factory factory;
        nlohmann::json data;
    };
    // Unknown name: throws EngineError naming it.
    const Entry& Find(const std::string& name) const;

    std::unordered_map<std::string, Entry> m_entries;
};

} // namespace ostrel
