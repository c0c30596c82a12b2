#include "combat/CharacterModelRecord.h"

#include "engine/json/JsonEnumNames.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"

#include <algorithm>
#include <optional>

namespace ostrel
{
namespace
{

using Json = nlohmann::json;
using Record = CharacterModelRecord;

constexpr JsonEnumNames<Record::PassiveVisual, 3> kPassiveVisualNames(Record::PassiveVisual::None,
                                                                      {"None", "Ren", "Wei"});

// Two numbers [x, y]; with `positive` both above 0.
bool ReadPair(JsonReader<Json>& reader, const char* key, Vec2& out, bool positive)
{
    const Json* member = reader.Member(key);
    if (!member)
        return true;
    std::vector<float> values;
    const bool read = JsonValue::Get(*member, values) && values.size() == 2 &&
                      (!positive || (values[0] > 0.0f && values[1] > 0.0f));
    if (!read)
    {
        reader.Error(reader.Path(key),
                     positive ? "expected two numbers above 0" : "expected two numbers [x, y]");
        return false;
    }
    out = {values[0], values[1]};
    return true;
}

bool ReadColor(JsonReader<Json>& reader, const char* key, Color& out)
{
    const Json* member = reader.Member(key);
    if (!member)
        return true;
    std::vector<float> channels;
    const bool read = JsonValue::Get(*member, channels) && (channels.size() == 3 || channels.size() == 4) &&
                      std::all_of(channels.begin(), channels.end(),
                                  [](float channel) { return channel >= 0.0f && channel <= 1.0f; });
    if (!read)
    {
        reader.Error(reader.Path(key),
                     "expected a colour [r, g, b] or [r, g, b, a] with channels from 0 to 1");
        return false;
    }
    out = Color(channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f);
    return true;
}

// A clip is named exactly when it has a length.
void ReadClip(JsonReader<Json>& reader, const char* nameKey, std::string& name, const char* lengthKey,
              float& length)
{
    reader.Read(nameKey, name);
    reader.ReadInRange(lengthKey, length, 0.0f, 60.0f);
    if (name.empty() != (length == 0.0f))
        reader.Error(reader.Path(lengthKey), "a named clip has a length above 0, and only a named clip");
}

std::optional<Record::Part> ReadPart(const Json& value, const std::string& path, JsonProblems& problems)
{
    JsonReader<Json> reader(value, path, problems);
    Record::Part part;
    reader.Require("name", part.name);
    reader.Require("sprite", part.sprite);
    reader.ReadInRange("order", part.order, -10000, 10000);
    ReadPair(reader, "position", part.position, false);
    ReadPair(reader, "size", part.size, true);
    ReadColor(reader, "color", part.color);
    if (reader.ok() && (part.name.empty() || part.sprite.empty()))
        reader.Error(path, "a part has a name and a sprite");
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    return part;
}

std::optional<Record> ReadRecord(const Json& value, const std::string& path, JsonProblems& problems)
{
    JsonReader<Json> reader(value, path, problems);
    Record record;
    reader.Require("id", record.id);
    if (reader.ok() && record.id.empty())
        reader.Error(reader.Path("id"), "expected a fighter id");
    ReadClip(reader, "autoAttackClip", record.autoAttackClip, "autoAttackClipLength",
             record.autoAttackClipLength);
    ReadClip(reader, "passiveAutoAttackClip", record.passiveAutoAttackClip, "passiveAutoAttackClipLength",
             record.passiveAutoAttackClipLength);
    reader.ReadInRange("attackCastTime", record.attackCastTime, 0.0f, 60.0f);
    reader.ReadInRange("passiveAttackCastTime", record.passiveAttackCastTime, 0.0f, 60.0f);
    reader.ReadInRange("attackAnimationMultiplier", record.attackAnimationMultiplier, 0.01f, 100.0f);
    reader.ReadEnum("passiveVisual", record.passiveVisual, kPassiveVisualNames);

    const Json* parts = reader.Member("parts");
    const std::string partsPath = reader.Path("parts");
    if (!parts || !parts->is_array() || parts->size() < Record::kMinParts ||
        parts->size() > Record::kMaxParts)
        reader.Error(partsPath, "expected a list of " + std::to_string(Record::kMinParts) + " to " +
                                    std::to_string(Record::kMaxParts) + " parts");
    else
        for (std::size_t i = 0; i < parts->size(); ++i)
        {
            std::optional<Record::Part> part =
                ReadPart((*parts)[i], partsPath + "[" + std::to_string(i) + "]", problems);
            if (part)
                record.parts.push_back(std::move(*part));
            else
                reader.Error(partsPath, "a part was refused");
        }
    const bool hasWeapon = std::any_of(record.parts.begin(), record.parts.end(),
                                       [](const Record::Part& part) { return part.name == "weapon"; });
    if (record.passiveVisual == Record::PassiveVisual::Wei && !hasWeapon)
        reader.Error(reader.Path("passiveVisual"), "Wei's glow needs a part named \"weapon\"");
    reader.ReportUnknownKeys();
    if (!reader.ok())
        return std::nullopt;
    return record;
}

} // namespace

CharacterModelRecords CharacterModelRecords::Load(const std::filesystem::path& contentFolder,
                                                  JsonProblems& problems)
{
    CharacterModelRecords models;
    const std::string path = kPath;
    if (const std::optional<Json> list = JsonText::ReadFile(contentFolder / path, path, problems))
        models.Read(*list, path, problems);
    return models;
}

void CharacterModelRecords::Read(const Json& list, const std::string& path, JsonProblems& problems)
{
    if (!list.is_array())
    {
        problems.Error(path, "expected a list of models");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const std::string recordPath = path + "[" + std::to_string(i) + "]";
        std::optional<Record> record = ReadRecord(list[i], recordPath, problems);
        if (!record)
            continue;
        if (Find(record->id))
            problems.Error(recordPath + ".id", "a second model of " + record->id);
        else
            m_records.push_back(std::move(*record));
    }
}

const CharacterModelRecord* CharacterModelRecords::Find(std::string_view id) const
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [id](const Record& record) { return record.id == id; });
    return found == m_records.end() ? nullptr : &*found;
}

} // namespace ostrel
