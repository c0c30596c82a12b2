#include "progression/ContentJson.h"

#include "engine/io/Files.h"
#include "engine/json/JsonText.h"
#include "engine/json/JsonValue.h"

#include <algorithm>

namespace ostrel
{

void ContentJson::ReportUnknownKeys(const nlohmann::json& object,
                                    std::initializer_list<std::string_view> known, const std::string& path,
                                    std::vector<std::string>& errors)
{
    if (!object.is_object())
        return;
    for (const auto& [key, value] : object.items())
    {
        if (std::find(known.begin(), known.end(), key) == known.end())
            errors.push_back(path + "." + key + ": unknown key");
    }
}

std::optional<Color> ContentJson::ReadColor(const nlohmann::json& value, const std::string& path,
                                            std::vector<std::string>& errors)
{
    std::vector<float> channels;
    const bool read =
        JsonValue::Get(value, channels) && (channels.size() == 3 || channels.size() == 4) &&
        std::all_of(channels.begin(), channels.end(), [](float c) { return c >= 0.0f && c <= 1.0f; });
    if (!read)
    {
        errors.push_back(path + ": expected a colour [r, g, b] or [r, g, b, a] with channels from 0 to 1");
        return std::nullopt;
    }
    return Color(channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f);
}

std::optional<std::size_t> ContentJson::ReadName(const nlohmann::json& value,
                                                 std::span<const std::string_view> names,
                                                 const std::string& path, std::vector<std::string>& errors)
{
    if (value.is_string())
    {
        const auto text = value.get<std::string>();
        const auto found = std::find(names.begin(), names.end(), text);
        if (found != names.end())
            return static_cast<std::size_t>(found - names.begin());
    }
    std::string expected;
    for (const auto name : names)
        expected += (expected.empty() ? "" : ", ") + std::string(name);
    errors.push_back(path + ": expected one of " + expected);
    return std::nullopt;
}

std::optional<nlohmann::json> ContentJson::ReadFile(const std::filesystem::path& file,
                                                    const std::string& path, std::vector<std::string>& errors,
                                                    std::size_t maxBytes)
{
    const auto read = Files::ReadBounded(file, maxBytes);
    if (!read.ok())
    {
        errors.push_back(path + ": " + Files::ErrorText(read.error));
        return std::nullopt;
    }
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    auto parsed = JsonText::Parse(text);
    if (!parsed)
        errors.push_back(path + ": not valid JSON");
    return parsed;
}

} // namespace ostrel
