#include "progression/GameDatas.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/io/Nrbf.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace ostrel
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

const char kDefaultJson[] =
    R"({"lastApplicationLaunchTime":0,"consecutiveDaysLaunches":0,"lastApplicationQuitTime":0,)"
    R"("firstApplicationLaunchTime":0,"sessionCount":0,"subscribed":false,"vip":false,"lifetimeCollect":0,)"
    R"("rateboxShown":0,"playerID":"","avatarID":0,"x2Combat":false,"haveCompleteTutorial":false,)"
    R"("campaignGrid":[]})";

// A data folder, a preferences store and the saved data over them.
struct Fixture
{
    testing::TempDataDir data;
    MemoryPreferences preferences;

    GameDatas Make() { return GameDatas(preferences, data.path()); }
    std::filesystem::path file() const { return data.path() / GameDatas::kSaveFileName; }
    void WriteFile(const Bytes& bytes) const
    {
        ASSERT_EQ(Files::WriteAtomic(file(), bytes), Files::Error::None);
    }
    Bytes ReadFile() const { return Files::ReadBounded(file(), 1 << 20).bytes; }
};

TEST(GameDatas, DefaultSaveFileIsByteExact)
{
    const std::string prefix("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
                             "\x06\x01\x00\x00\x00\xA6\x02",
                             24);
    const std::string file = prefix + kDefaultJson + "\x0B";
    const Bytes expected(file.begin(), file.end());
    ASSERT_EQ(expected.size(), 319u);
    EXPECT_EQ(GameDatas::EncodeSaveFile({}), expected);

    Fixture f;
    GameDatas datas = f.Make();
    datas.SetSessionCount(0);
    ASSERT_TRUE(datas.SaveDatas());
    EXPECT_EQ(f.ReadFile(), expected);
}

TEST(GameDatas, FirstStartGivesDefaultsWritesNothingAndRaisesTheEventOnce)
{
    Fixture f;
    GameDatas datas = f.Make();
    int raised = 0;
    const EventToken token = GameDatas::onLoadComplete.Add([&] { ++raised; });
    datas.LoadDatas();
    GameDatas::onLoadComplete.Remove(token);

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(datas.savedDatas(), GameDatas::SavedDatas{});
    EXPECT_EQ(datas.playerPrefDatas(), GameDatas::PlayerPrefDatas{});
    EXPECT_TRUE(datas.playerPrefDatas().soundActive);
    EXPECT_TRUE(datas.isVibrationActive());
    EXPECT_EQ(datas.playerPrefDatas().musicVolume, 1.0f);
    EXPECT_TRUE(datas.autoPlayCombat());
    EXPECT_FALSE(datas.enableOENotifications());
    EXPECT_EQ(datas.playerID(), "");
    EXPECT_TRUE(datas.freezeTimeSpellFeedback());
    EXPECT_FALSE(datas.dirty());
    EXPECT_FALSE(Files::Exists(f.file()));
}

TEST(GameDatas, EverythingSavedComesBackInTheNextRun)
{
    Fixture f;
    {
        GameDatas datas = f.Make();
        datas.LoadDatas();
        datas.SetLastApplicationLaunchTime(1767000000);
        datas.SetConsecutiveDaysLaunches(3);
        datas.SetLastApplicationQuitTime(4294967295u);
        datas.SetFirstApplicationLaunchTime(1766000000);
        datas.SetSessionCount(12);
        datas.SetSubscribed(true);
        datas.SetVip(true);
        datas.SetLifetimeCollect(7);
        datas.SetRateboxShown(-2);
        datas.SetPlayerID("h\xC3\xA9ro-\"42\"\\");
        datas.SetAvatarID(5);
        datas.SetX2Combat(true);
        datas.SetHaveCompleteTutorial(true);
        datas.GetCampaignGrid() = {"hero_a", "", "hero_b"};
        datas.SetIsVibrationActive(false);
        datas.SetAutoPlayCombat(false);
        datas.SetEnableOENotifications(true);
        ASSERT_TRUE(datas.SaveDatas());
        EXPECT_FALSE(datas.dirty());
    }
    EXPECT_EQ(f.preferences.GetInt(GameDatas::kVibrationActiveKey, -1), 0);
    EXPECT_EQ(f.preferences.GetInt(GameDatas::kEnableOENotificationsKey, -1), 1);
    EXPECT_EQ(f.preferences.GetInt(GameDatas::kSoundActiveKey, -1), 1);
    EXPECT_EQ(f.preferences.GetFloat(GameDatas::kMusicVolumeKey, -1.0f), 1.0f);
    EXPECT_FALSE(f.preferences.HasKey(GameDatas::kFreezeTimeSpellFeedbackKey));
    EXPECT_EQ(f.preferences.saveCount(), 1);

    GameDatas again = f.Make();
    again.LoadDatas();
    EXPECT_EQ(again.playerID(), "h\xC3\xA9ro-\"42\"\\");
    EXPECT_EQ(again.lastApplicationQuitTime(), 4294967295u);
    EXPECT_EQ(again.rateboxShown(), -2);
    EXPECT_EQ(again.GetCampaignGrid(), (std::vector<std::string>{"hero_a", "", "hero_b"}));
    EXPECT_TRUE(again.vip());
    EXPECT_TRUE(again.haveCompleteTutorial());
    EXPECT_FALSE(again.isVibrationActive());
    EXPECT_FALSE(again.autoPlayCombat());
    EXPECT_TRUE(again.enableOENotifications());
    EXPECT_FALSE(again.dirty());
}

TEST(GameDatas, MissingMembersKeepDefaultsAndTheFileIsRewrittenWithAll)
{
    Fixture f;
    f.WriteFile(Nrbf::WriteString(R"({"unknown":[1,2],"sessionCount":5,"playerID":"abc"})"));
    GameDatas datas = f.Make();
    datas.LoadDatas();

    GameDatas::SavedDatas expected;
    expected.sessionCount = 5;
    expected.playerID = "abc";
    EXPECT_EQ(datas.savedDatas(), expected);
    EXPECT_EQ(f.ReadFile(), GameDatas::EncodeSaveFile(expected));
    EXPECT_FALSE(datas.dirty());
}

TEST(GameDatas, UnreadableFileIsDeletedAndKeepsOnlyWhatWasReadBeforeTheFault)
{
    const Bytes good = GameDatas::EncodeSaveFile({});
    Bytes cut = good;
    cut.resize(100);
    Bytes longer = good;
    longer[22] = 0xA7; // one byte more than there is
    Bytes otherRecord = good;
    otherRecord[17] = 0x08;
    const Bytes serialisedNumber =
        Nrbf::WriteClass({"mscorlib", "System.Int32", {{"m_value", std::int32_t{3}}}});

    struct Case
    {
        const char* what;
        Bytes bytes;
        std::uint32_t sessionCount; // what the fault leaves of a file that sets 7 first
    };
    const Case cases[] = {
        {"empty file", {}, 0},
        {"truncated", cut, 0},
        {"length past the end", longer, 0},
        {"wrong record type", otherRecord, 0},
        {"a serialised number", serialisedNumber, 0},
        {"invalid UTF-8", Nrbf::WriteString("{\"playerID\":\"\xFF\"}"), 0},
        {"not JSON", Nrbf::WriteString("{\"sessionCount\":7,"), 0},
        {"a JSON list", Nrbf::WriteString("[7]"), 0},
        {"a text member that is not text", Nrbf::WriteString(R"({"sessionCount":7,"vip":"x"})"), 7},
        {"a count that is text", Nrbf::WriteString(R"({"sessionCount":"x"})"), 0},
        {"a negative count", Nrbf::WriteString(R"({"sessionCount":7,"lifetimeCollect":-1})"), 7},
        {"a count past 32 bits", Nrbf::WriteString(R"({"sessionCount":7,"avatarID":2147483648})"), 7},
        {"a formation with a number", Nrbf::WriteString(R"({"sessionCount":7,"campaignGrid":["a",1]})"), 7},
        // Once this made every start crash, copying the deep member recursively.
        {"a member nested past the depth limit",
         Nrbf::WriteString(R"({"sessionCount":7,"campaignGrid":)" + std::string(52500, '[') +
                           std::string(52500, ']') + R"(,"vip":true})"),
         0},
    };
    for (const Case& c : cases)
    {
        Fixture f;
        f.WriteFile(c.bytes);
        LogCapture log;
        GameDatas datas = f.Make();
        int raised = 0;
        const EventToken token = GameDatas::onLoadComplete.Add([&] { ++raised; });
        datas.LoadDatas();
        GameDatas::onLoadComplete.Remove(token);

        EXPECT_FALSE(Files::Exists(f.file())) << c.what;
        EXPECT_TRUE(testing::Logged(log, LogLevel::Warning, {f.file().string()})) << c.what;
        EXPECT_EQ(raised, 1) << c.what;
        EXPECT_EQ(datas.sessionCount(), c.sessionCount) << c.what;
        EXPECT_FALSE(datas.vip()) << c.what;
        EXPECT_TRUE(datas.GetCampaignGrid().empty()) << c.what;
    }
}

TEST(GameDatas, SavesOnlyWhenDirtyAndLoadSettingsForgetsTheChange)
{
    Fixture f;
    GameDatas datas = f.Make();
    datas.LoadDatas();
    EXPECT_TRUE(datas.SaveDatas());
    EXPECT_FALSE(Files::Exists(f.file())) << "a clean record writes nothing";
    EXPECT_EQ(f.preferences.saveCount(), 0);

    datas.SetSessionCount(datas.sessionCount() + 1);
    datas.LoadSettings();
    EXPECT_FALSE(datas.dirty());
    EXPECT_EQ(datas.sessionCount(), 1u);
    datas.SaveDatas();
    EXPECT_FALSE(Files::Exists(f.file()));

    datas.SetAvatarID(2);
    EXPECT_TRUE(datas.dirty());
    ASSERT_TRUE(datas.SaveDatas());
    GameDatas::SavedDatas expected;
    expected.sessionCount = 1;
    expected.avatarID = 2;
    EXPECT_EQ(f.ReadFile(), GameDatas::EncodeSaveFile(expected));
}

// While it lives, no file of this process can grow (as on a full disk): every save fails, even
// for root, and the file already there stays as it was.
class FullDisk
{
public:
    FullDisk() : m_previousSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit none = m_previous;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int);
};

TEST(GameDatas, FailedSaveKeepsTheOldFileAndIsRetried)
{
    Fixture f;
    GameDatas::SavedDatas saved;
    saved.playerID = "transferred-account";
    f.WriteFile(GameDatas::EncodeSaveFile(saved));
    GameDatas datas = f.Make();
    datas.LoadDatas();

    datas.SetSessionCount(9);
    {
        FullDisk full;
        LogCapture log;
        EXPECT_FALSE(datas.SaveDatas());
    }
    EXPECT_TRUE(datas.dirty());
    EXPECT_EQ(f.ReadFile(), GameDatas::EncodeSaveFile(saved));

    ASSERT_TRUE(datas.SaveDatas());
    saved.sessionCount = 9;
    EXPECT_EQ(f.ReadFile(), GameDatas::EncodeSaveFile(saved));
}

TEST(GameDatas, GoodFileThatCannotBeRewrittenIsKept)
{
    Fixture f;
    const Bytes old = Nrbf::WriteString(R"({"playerID":"keep-me"})");
    f.WriteFile(old);
    FullDisk full;
    LogCapture log;
    GameDatas datas = f.Make();
    datas.LoadDatas();
    EXPECT_EQ(datas.playerID(), "keep-me");
    EXPECT_EQ(f.ReadFile(), old);
}

TEST(GameDatas, PreferencesReadTheirKeysAndFreezeFeedbackIsReadOnly)
{
    struct Case
    {
        const char* what;
        void (*store)(MemoryPreferences&);
        bool vibration;
        bool freeze;
    };
    const Case cases[] = {
        {"no keys", [](MemoryPreferences&) {}, true, true},
        {"flag 0, freeze 0",
         [](MemoryPreferences& p)
         {
             p.SetInt(GameDatas::kVibrationActiveKey, 0);
             p.SetInt(GameDatas::kFreezeTimeSpellFeedbackKey, 0);
         },
         false, false},
        {"flag 2, freeze -3",
         [](MemoryPreferences& p)
         {
             p.SetInt(GameDatas::kVibrationActiveKey, 2);
             p.SetInt(GameDatas::kFreezeTimeSpellFeedbackKey, -3);
         },
         true, false},
        {"flag stored as a float",
         [](MemoryPreferences& p)
         {
             p.SetFloat(GameDatas::kVibrationActiveKey, 0.0f);
             p.SetInt(GameDatas::kFreezeTimeSpellFeedbackKey, 1);
         },
         true, true},
    };
    for (const Case& c : cases)
    {
        Fixture f;
        c.store(f.preferences);
        f.preferences.SetFloat(GameDatas::kSfxVolumeKey, 0.25f);
        GameDatas datas = f.Make();
        datas.LoadDatas();
        EXPECT_EQ(datas.isVibrationActive(), c.vibration) << c.what;
        EXPECT_EQ(datas.freezeTimeSpellFeedback(), c.freeze) << c.what;
        EXPECT_EQ(datas.playerPrefDatas().sfxVolume, 0.25f) << c.what;
    }
}

TEST(GameDatas, CampaignGridIsTheSavedListItself)
{
    Fixture f;
    GameDatas datas = f.Make();
    datas.GetCampaignGrid().push_back("hero_a");
    EXPECT_EQ(datas.savedDatas().campaignGrid, std::vector<std::string>{"hero_a"});
    EXPECT_FALSE(datas.dirty());
}

} // namespace
} // namespace ostrel
