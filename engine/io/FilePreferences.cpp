#include "engine/io/FilePreferences.h"

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/JsonValue.h"

#include <cmath>

namespace ostrel
{

namespace
{

// Each entry is an object with one member naming its kind: {"int": 1}, {"float": 0.5},
// {"string": "text"}, so an int and a float of the same value stay apart after a reload.
nlohmann::json Encode(const MemoryPreferences::Value& value)
{
    return std::visit(
        [](const auto& held) -> nlohmann::json
        {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, int>)
                return {{"int", held}};
            else if constexpr (std::is_same_v<T, float>)
                return {{"float", held}};
            else
                return {{"string", held}};
        },
        value);
}

std::optional<MemoryPreferences::Value> Decode(const nlohmann::json& entry)
{
    if (!entry.is_object() || entry.size() != 1)
        return std::nullopt;
    const auto first = entry.begin();
    const std::string& kind = first.key();
    const nlohmann::json& held = first.value();
    if (kind == "int")
    {
        int value = 0;
        if (JsonValue::Get(held, value))
            return value;
    }
    else if (kind == "float")
    {
        float value = 0.0f;
        if (JsonValue::Get(held, value))
            return value;
    }
    else if (kind == "string")
    {
        std::string value;
        if (JsonValue::Get(held, value))
            return value;
    }
    return std::nullopt;
}

} // namespace

FilePreferences::FilePreferences(std::filesystem::path file) : m_file(std::move(file))
{
    Load();
}

std::filesystem::path FilePreferences::DefaultFile()
{
    return DataFolder::Path() / kFileName;
}

FilePreferences::~FilePreferences()
{
    if (changed())
        Save();
}

void FilePreferences::Load()
{
    if (!Files::Exists(m_file))
        return;
    std::string error;
    const std::optional<std::string> text = JsonText::ReadText(m_file, kMaxFileBytes, error);
    if (!text)
    {
        Log::Warning("Preferences " + m_file.string() + " not read: " + error);
        return;
    }
    const std::optional<nlohmann::json> parsed = JsonText::Parse(*text);
    if (!parsed || !parsed->is_object())
    {
        Log::Warning("Preferences " + m_file.string() + " are corrupt; starting from defaults");
        return;
    }
    for (const auto& [key, entry] : parsed->items())
    {
        if (std::optional<Value> value = Decode(entry))
            Put(key, std::move(*value));
        else
            Log::Warning("Preferences " + m_file.string() + ": skipped malformed key \"" + key + "\"");
    }
    MarkSaved();
}

bool FilePreferences::Save()
{
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values())
    {
        // JSON has no infinities or NaN; such a value would come back as a malformed entry.
        if (const float* number = std::get_if<float>(&value); number && !std::isfinite(*number))
        {
            Log::Warning("Preferences: not saving key \"" + key + "\", its float is not finite");
            continue;
        }
        document[key] = Encode(value);
    }
    if (!m_file.parent_path().empty() && !Files::CreateFolders(m_file.parent_path()))
        return false;
    const std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (Files::WriteAtomic(m_file, text) != Files::Error::None)
        return false;
    MarkSaved();
    return true;
}

} // namespace ostrel
