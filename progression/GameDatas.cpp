/*
 * Keeps two records in step with storage: the saved data, written as JSON wrapped in one
 * serialised string, and the player preferences, held in a key-value store. The kFields table ties
 * JSON names to struct members and drives both writing and reading of the save file. Loading fills
 * a fresh record and then replaces the member record, so nothing from an earlier load lingers.
 * Saving is skipped unless a setter has marked the data dirty.
 */
#include "progression/GameDatas.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Nrbf.h"
#include "engine/json/JsonText.h"
#include "engine/json/JsonValue.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace ostrel
{

namespace
{

using Record = GameDatas::SavedDatas;
using FieldPointer = std::variant<std::uint32_t Record::*, std::int32_t Record::*, bool Record::*,
                                  std::string Record::*, std::vector<std::string> Record::*>;

// Pairs a JSON name with a pointer to the member it fills. The variant's alternative carries the
// member's type, so a member of a new type needs a new alternative in FieldPointer.
struct Field
{
    const char* name;
    FieldPointer member;
};

// The file's members, in the order the JSON writer emits them.
const Field kFields[] = {
    {"lastApplicationLaunchTime", &Record::lastApplicationLaunchTime},
    {"consecutiveDaysLaunches", &Record::consecutiveDaysLaunches},
    {"lastApplicationQuitTime", &Record::lastApplicationQuitTime},
    {"firstApplicationLaunchTime", &Record::firstApplicationLaunchTime},
    {"sessionCount", &Record::sessionCount},
    {"subscribed", &Record::subscribed},
    {"vip", &Record::vip},
    {"lifetimeCollect", &Record::lifetimeCollect},
    {"rateboxShown", &Record::rateboxShown},
    {"playerID", &Record::playerID},
    {"avatarID", &Record::avatarID},
    {"x2Combat", &Record::x2Combat},
    {"haveCompleteTutorial", &Record::haveCompleteTutorial},
    {"campaignGrid", &Record::campaignGrid},
};

// Returns null for a name that is not in the table, which ApplyJson takes as a member to skip. The
// comparison is exact, including case.
const Field* FindField(std::string_view name)
{
    for (const Field& field : kFields)
        if (name == field.name)
            return &field;
    return nullptr;
}

// std::visit instantiates the lambda once per member type, so the conversion is chosen by the
// field's declared type and not by what the JSON holds. False means the value was refused.
bool ReadField(const Field& field, const nlohmann::ordered_json& value, Record& record)
{
    return std::visit(
        [&](auto member)
        {
            using T = std::decay_t<decltype(record.*member)>;
            // A formation written as null reads as "no formation", like a missing one.
            if constexpr (std::is_same_v<T, std::vector<std::string>>)
                if (value.is_null())
                {
                    (record.*member).clear();
                    return true;
                }
            return JsonValue::Get(value, record.*member);
        },
        field.member);
}

// An absent key leaves `value` at the default the caller put there; for a stored integer, 0 is
// false and anything else is true.
void ReadBool(const APreferences& preferences, const char* key, bool& value)
{
    if (preferences.HasKey(key))
        value = preferences.GetInt(key, value ? 1 : 0) != 0;
}

void ReadFloat(const APreferences& preferences, const char* key, float& value)
{
    if (preferences.HasKey(key))
        value = preferences.GetFloat(key, value);
}

} // namespace

GameDatas::GameDatas(APreferences& preferences, std::filesystem::path folder)
    : m_preferences(preferences), m_folder(std::move(folder))
{
}

void GameDatas::LoadDatas()
{
    LoadPreferences();
    LoadSaveFile();
    // Raised last so that listeners find both records already loaded.
    onLoadComplete.Invoke();
}

bool GameDatas::SaveDatas()
{
    if (!m_dirty)
        return true;
    // Both stores are attempted even if the first fails, so a save file that cannot be written
    // does not hold back the preferences.
    const bool fileKept = WriteSaveFile();
    WritePreferences();
    const bool preferencesKept = m_preferences.Save();
    if (fileKept && preferencesKept)
        m_dirty = false;
    return fileKept && preferencesKept;
}

bool GameDatas::freezeTimeSpellFeedback() const
{
    // With no stored value the fallback of 1 passes the test, giving true; a stored 0 gives false.
    return m_preferences.GetInt(kFreezeTimeSpellFeedbackKey, 1) > 0;
}

void GameDatas::LoadPreferences()
{
    // Starts from the defaults instead of the current values, so a key missing from the store
    // reads as its default even on a second load.
    PlayerPrefDatas record;
    ReadBool(m_preferences, kSoundActiveKey, record.soundActive);
    ReadBool(m_preferences, kVibrationActiveKey, record.vibrationActive);
    ReadFloat(m_preferences, kMusicVolumeKey, record.musicVolume);
    ReadFloat(m_preferences, kSfxVolumeKey, record.sfxVolume);
    ReadBool(m_preferences, kEnableOENotificationsKey, record.enableOENotifications);
    ReadBool(m_preferences, kFirstTimeOEPopupKey, record.firstTimeOEPopup);
    ReadBool(m_preferences, kAutoPlayCombatKey, record.autoPlayCombat);
    m_playerPrefDatas = record;
}

// Flags go out as 1 or 0, the form ReadBool expects. SaveDatas calls the store's Save afterwards,
// so these calls must come first.
void GameDatas::WritePreferences()
{
    const PlayerPrefDatas& record = m_playerPrefDatas;
    m_preferences.SetInt(kSoundActiveKey, record.soundActive ? 1 : 0);
    m_preferences.SetInt(kVibrationActiveKey, record.vibrationActive ? 1 : 0);
    m_preferences.SetFloat(kMusicVolumeKey, record.musicVolume);
    m_preferences.SetFloat(kSfxVolumeKey, record.sfxVolume);
    m_preferences.SetInt(kEnableOENotificationsKey, record.enableOENotifications ? 1 : 0);
    m_preferences.SetInt(kFirstTimeOEPopupKey, record.firstTimeOEPopup ? 1 : 0);
    m_preferences.SetInt(kAutoPlayCombatKey, record.autoPlayCombat ? 1 : 0);
}

void GameDatas::LoadSaveFile()
{
    SavedDatas record;
    const std::filesystem::path path = saveFilePath();
    const Files::ReadResult read = Files::ReadBounded(path, kMaxSaveFileBytes);
    // No file yet is the ordinary first start: no warning, nothing to delete, and the default
    // record is taken below.
    if (read.error != Files::Error::NotFound)
    {
        // Starts with the text of the read error; DecodeSaveFile replaces it if the bytes were
        // read but not understood, so the warning names the step that failed.
        std::string error = Files::ErrorText(read.error);
        if (read.ok() && DecodeSaveFile(read.bytes, record, error))
        {
            // Must precede WriteSaveFile, which encodes m_savedDatas and not the local record.
            m_savedDatas = record;
            // Rewriting at once brings an older file up to every member. The write is atomic,
            // so a failure here leaves the file that was just read well in place.
            if (!WriteSaveFile())
                Log::Warning("Save file " + path.string() + " was read but could not be rewritten");
            return;
        }
        Log::Warning("Save file " + path.string() + " is unreadable (" + error +
                     "); deleting it, unread values start from their defaults");
        Files::Remove(path);
    }
    // After a failed decode this may be a partly filled record. If sessionCount holds text in a
    // file written by ToJson, the four members before it are kept and the rest stay at their
    // defaults.
    m_savedDatas = std::move(record);
}

bool GameDatas::WriteSaveFile() const
{
    if (!Files::CreateFolders(m_folder))
        return false;
    return Files::WriteAtomic(saveFilePath(), EncodeSaveFile(m_savedDatas)) == Files::Error::None;
}

std::string GameDatas::ToJson(const SavedDatas& record)
{
    // ordered_json keeps insertion order, so the output follows kFields; the plain json type would
    // sort the members by name.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const Field& field : kFields)
        std::visit([&](auto member) { json[field.name] = record.*member; }, field.member);
    // A login id that is not UTF-8 must not stop the save; its bad bytes become U+FFFD.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::vector<std::uint8_t> GameDatas::EncodeSaveFile(const SavedDatas& record)
{
    return Nrbf::WriteString(ToJson(record));
}

bool GameDatas::ApplyJson(std::string_view json, SavedDatas& record, std::string& error)
{
    // The ordered type matters here too: members are visited as written, which decides which ones
    // are already applied when a bad one stops the loop.
    const std::optional<nlohmann::ordered_json> parsed = JsonText::Parse<nlohmann::ordered_json>(json);
    if (!parsed || !parsed->is_object())
    {
        error = "not a JSON object";
        return false;
    }
    for (const auto& [name, value] : parsed->items())
    {
        const Field* field = FindField(name);
        // An unknown name gives a null field and is passed over, so a file with extra members
        // still loads.
        if (field && !ReadField(*field, value, record))
        {
            error = "member \"" + name + "\" has the wrong kind of value";
            return false;
        }
    }
    return true;
}

// Undoes EncodeSaveFile in two steps, unwrapping the string and then applying its JSON. If the
// unwrapping fails, `record` is untouched; if a member is refused later, the earlier ones have
// already changed it.
bool GameDatas::DecodeSaveFile(std::span<const std::uint8_t> bytes, SavedDatas& record, std::string& error)
{
    const Nrbf::Result<std::string> text = Nrbf::ReadString(bytes);
    if (!text.ok())
    {
        error = std::string("not a serialised string: ") + Nrbf::ErrorText(text.error) + " at byte " +
                std::to_string(text.offset);
        return false;
    }
    return ApplyJson(*text.value, record, error);
}

} // namespace ostrel
