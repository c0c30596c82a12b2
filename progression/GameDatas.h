// What the device remembers about the player besides the backend account: the save file
// "product.sav" (launch bookkeeping, login id, avatar, a few flags, the local formation) and a
// handful of preferences. The application root owns the one instance, loads it at start and asks
// it to save; other code reads and sets its properties.
#pragma once

#include "engine/core/Event.h"
#include "engine/io/APreferences.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class GameDatas
{
public:
    // The save file's record; member order is the order of the file's JSON.
    struct SavedDatas
    {
        std::uint32_t lastApplicationLaunchTime = 0; // UTC seconds
        std::uint32_t consecutiveDaysLaunches = 0;
        std::uint32_t lastApplicationQuitTime = 0;    // UTC seconds, base of offline earnings
        std::uint32_t firstApplicationLaunchTime = 0; // UTC seconds
        std::uint32_t sessionCount = 0;
        bool subscribed = false;
        bool vip = false;
        std::uint32_t lifetimeCollect = 0;
        std::int32_t rateboxShown = 0;
        std::string playerID; // backend login id; empty when none
        std::int32_t avatarID = 0;
        bool x2Combat = false;
        bool haveCompleteTutorial = false;
        std::vector<std::string> campaignGrid;

        bool operator==(const SavedDatas&) const = default;
    };

    // Values kept in the preferences store, one key each.
    struct PlayerPrefDatas
    {
        bool soundActive = true;
        bool vibrationActive = true;
        float musicVolume = 1.0f;
        float sfxVolume = 1.0f;
        bool enableOENotifications = false;
        bool firstTimeOEPopup = true;
        bool autoPlayCombat = true;

        bool operator==(const PlayerPrefDatas&) const = default;
    };

    static constexpr const char* kSaveFileName = "product.sav";
    // A save file is a few hundred bytes; anything past this is not one.
    static constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

    static constexpr const char* kSoundActiveKey = "muM46mbgv4674mblh353";
    static constexpr const char* kVibrationActiveKey = "kb457hfj343jbj3535l2";
    static constexpr const char* kMusicVolumeKey = "387649jvukg3563jv2gvhjkh";
    static constexpr const char* kSfxVolumeKey = "35ljnmh3546754jkbj078jh";
    static constexpr const char* kEnableOENotificationsKey = "mihsd5fg74df2gh1df5g7h";
    static constexpr const char* kFirstTimeOEPopupKey = "sfg57d3g496z8edf32g1sdhs";
    static constexpr const char* kAutoPlayCombatKey = "1d5fruiomjsx8g46kncfg25a";
    // Read only: no code writes it.
    static constexpr const char* kFreezeTimeSpellFeedbackKey = "FreezeTimeSpellFeedback";

    // Raised at the end of every LoadDatas.
    static inline Event<> onLoadComplete;

    // Both records start with their defaults, so properties can be read before the load. The save
    // file lives in `folder`; `preferences` must outlive this object.
    GameDatas(APreferences& preferences, std::filesystem::path folder);

    // Reads the preferences, then the save file, then raises onLoadComplete. A save file that is
    // read well is written again at once; one that cannot be read (not the format, not text, not
    // JSON, a member of the wrong kind) is deleted with a warning, keeping the members read before
    // the fault. Nothing fails for the caller.
    void LoadDatas();
    // When dirty: writes the save file (atomically), then the seven preference keys, and saves
    // the store. Dirty is cleared only when both were kept, so a failed save is retried by the
    // next one; false then (the errors are logged). When not dirty: does nothing, true.
    bool SaveDatas();
    // Clears dirty and nothing else.
    void LoadSettings() { m_dirty = false; }
    bool dirty() const { return m_dirty; }

    std::uint32_t lastApplicationLaunchTime() const { return m_savedDatas.lastApplicationLaunchTime; }
    void SetLastApplicationLaunchTime(std::uint32_t value)
    {
        Set(m_savedDatas.lastApplicationLaunchTime, value);
    }
    std::uint32_t consecutiveDaysLaunches() const { return m_savedDatas.consecutiveDaysLaunches; }
    void SetConsecutiveDaysLaunches(std::uint32_t value) { Set(m_savedDatas.consecutiveDaysLaunches, value); }
    std::uint32_t lastApplicationQuitTime() const { return m_savedDatas.lastApplicationQuitTime; }
    void SetLastApplicationQuitTime(std::uint32_t value) { Set(m_savedDatas.lastApplicationQuitTime, value); }
    std::uint32_t firstApplicationLaunchTime() const { return m_savedDatas.firstApplicationLaunchTime; }
    void SetFirstApplicationLaunchTime(std::uint32_t value)
    {
        Set(m_savedDatas.firstApplicationLaunchTime, value);
    }
    std::uint32_t sessionCount() const { return m_savedDatas.sessionCount; }
    void SetSessionCount(std::uint32_t value) { Set(m_savedDatas.sessionCount, value); }
    bool subscribed() const { return m_savedDatas.subscribed; }
    void SetSubscribed(bool value) { Set(m_savedDatas.subscribed, value); }
    bool vip() const { return m_savedDatas.vip; }
    void SetVip(bool value) { Set(m_savedDatas.vip, value); }
    std::uint32_t lifetimeCollect() const { return m_savedDatas.lifetimeCollect; }
    void SetLifetimeCollect(std::uint32_t value) { Set(m_savedDatas.lifetimeCollect, value); }
    std::int32_t rateboxShown() const { return m_savedDatas.rateboxShown; }
    void SetRateboxShown(std::int32_t value) { Set(m_savedDatas.rateboxShown, value); }
    const std::string& playerID() const { return m_savedDatas.playerID; }
    void SetPlayerID(std::string value) { Set(m_savedDatas.playerID, std::move(value)); }
    std::int32_t avatarID() const { return m_savedDatas.avatarID; }
    void SetAvatarID(std::int32_t value) { Set(m_savedDatas.avatarID, value); }
    bool x2Combat() const { return m_savedDatas.x2Combat; }
    void SetX2Combat(bool value) { Set(m_savedDatas.x2Combat, value); }
    bool haveCompleteTutorial() const { return m_savedDatas.haveCompleteTutorial; }
    void SetHaveCompleteTutorial(bool value) { Set(m_savedDatas.haveCompleteTutorial, value); }

    bool isVibrationActive() const { return m_playerPrefDatas.vibrationActive; }
    void SetIsVibrationActive(bool value) { Set(m_playerPrefDatas.vibrationActive, value); }
    bool autoPlayCombat() const { return m_playerPrefDatas.autoPlayCombat; }
    void SetAutoPlayCombat(bool value) { Set(m_playerPrefDatas.autoPlayCombat, value); }
    bool enableOENotifications() const { return m_playerPrefDatas.enableOENotifications; }
    void SetEnableOENotifications(bool value) { Set(m_playerPrefDatas.enableOENotifications, value); }
    // True unless the store holds 0 or less under "FreezeTimeSpellFeedback"; read at every call.
    bool freezeTimeSpellFeedback() const;

    // The saved formation itself, not a copy; changing it does not mark the record dirty.
    std::vector<std::string>& GetCampaignGrid() { return m_savedDatas.campaignGrid; }

    const SavedDatas& savedDatas() const { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }
    std::filesystem::path saveFilePath() const { return m_folder / kSaveFileName; }

    // The record as the file's JSON: compact, one member per field in field order.
    static std::string ToJson(const SavedDatas& record);
    // The whole file: the JSON as one serialised string.
    static std::vector<std::uint8_t> EncodeSaveFile(const SavedDatas& record);
    // Overwrites the record's fields from the JSON object's members in their written order;
    // missing members keep their values and unknown ones are ignored. Stops at the first member
    // of the wrong kind or out of range, keeping those taken before it. False, with `error`
    // saying why, when the text is not a JSON object or a member is refused.
    static bool ApplyJson(std::string_view json, SavedDatas& record, std::string& error);
    // Reads a whole file's bytes into `record` the way LoadDatas does (without touching disk).
    [[nodiscard]] static bool DecodeSaveFile(std::span<const std::uint8_t> bytes, SavedDatas& record,
                                             std::string& error);

private:
    template <class T, class U>
    void Set(T& field, U&& value)
    {
        field = std::forward<U>(value);
        m_dirty = true;
    }

    void LoadPreferences();
    void LoadSaveFile();
    bool WriteSaveFile() const;
    void WritePreferences();

    APreferences& m_preferences;
    std::filesystem::path m_folder;
    SavedDatas m_savedDatas;
    PlayerPrefDatas m_playerPrefDatas;
    bool m_dirty = false;
};

} // namespace ostrel
