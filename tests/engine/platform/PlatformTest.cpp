#include "engine/platform/Platform.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/platform/StoredDeviceId.h"
#include "engine/platform/SystemUrlOpener.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(UrlOpener, OpensOnlyPlainWebAddresses)
{
    const std::string longAddress = "https://example.org/" + std::string(2100, 'a');
    const char* accepted[] = {"https://example.org/survey?id=3", "http://example.org",
                              "HTTPS://Example.org#top"};
    const std::string refused[] = {
        "",         "example.org",   "file:///etc/passwd", "javascript:alert(1)",  "ftp://example.org",
        "https://", "https:///path", "https:example.org",  "https://exa mple.org", "https://example.org/\nrm",
        "--help",   longAddress,
    };
    RecordingUrlOpener opener;
    for (const char* url : accepted)
        EXPECT_TRUE(opener.Open(url)) << url;
    LogCapture log;
    for (const std::string& url : refused)
        EXPECT_FALSE(opener.Open(url)) << url;
    EXPECT_EQ(opener.opened(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_EQ(log.lines().size(), std::size(refused));
}

TEST(UrlOpener, SystemOpenerHandsTheAddressAsOneArgumentToXdgOpen)
{
    LogCapture log;
    std::vector<std::vector<std::string>> spawned;
    bool spawnWorks = true;
    SystemUrlOpener opener(
        [&](const std::vector<std::string>& argv)
        {
            spawned.push_back(argv);
            return spawnWorks;
        });
    const std::string tricky = "https://example.org/a;b&c=$(x)'`";
    EXPECT_TRUE(opener.Open(tricky));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", tricky}));

    spawnWorks = false;
    log.Clear();
    EXPECT_FALSE(opener.Open("https://example.org"));
    EXPECT_TRUE(testing::Logged(log, LogLevel::Error, {"xdg-open"}));
}

TEST(DeviceId, IsMadeOnceAndKeptInTheDataFolder)
{
    testing::TempDataDir data;
    const std::string first = StoredDeviceId(data.path()).UniqueId();
    EXPECT_TRUE(StoredDeviceId::IsValid(first)) << first;
    EXPECT_EQ(StoredDeviceId(data.path()).UniqueId(), first);
    EXPECT_NE(StoredDeviceId::Generate(), first);

    ASSERT_EQ(Files::WriteAtomic(data.path() / StoredDeviceId::kFileName, "not an id"), Files::Error::None);
    LogCapture log;
    StoredDeviceId replaced(data.path());
    const std::string fresh = replaced.UniqueId();
    EXPECT_TRUE(StoredDeviceId::IsValid(fresh));
    EXPECT_NE(fresh, first);
    EXPECT_EQ(replaced.UniqueId(), fresh);
    EXPECT_EQ(StoredDeviceId(data.path()).UniqueId(), fresh);
}

TEST(Haptics, SwitchedOffPlaysNothing)
{
    LoggingHaptics haptics;
    haptics.Play(AHaptics::Pattern::Selection);
    haptics.SetActive(false);
    haptics.Play(AHaptics::Pattern::Success);
    haptics.SetActive(true);
    haptics.Play(AHaptics::Pattern::MediumImpact);
    EXPECT_EQ(haptics.played(), (std::vector<AHaptics::Pattern>{AHaptics::Pattern::Selection,
                                                                AHaptics::Pattern::MediumImpact}));
}

TEST(Platform, StandInsServeUntilReplacedAndComeBack)
{
    Platform::UseStandIns();
    EXPECT_TRUE(Platform::network().IsReachable());
    EXPECT_NE(dynamic_cast<RecordingUrlOpener*>(&Platform::urlOpener()), nullptr) << "tests never spawn";

    auto network = std::make_unique<SettableNetworkReachability>();
    network->SetReachable(false);
    Platform::Use(std::move(network));
    Platform::Use(std::make_unique<FixedDeviceId>("device-7"));
    Platform::rateMePrompt().Arm({0, 0.033333335f, 8.0f});
    EXPECT_FALSE(Platform::network().IsReachable());
    EXPECT_EQ(Platform::deviceId().UniqueId(), "device-7");
    EXPECT_EQ(dynamic_cast<LoggingRateMePrompt&>(Platform::rateMePrompt()).rules().hoursOfPostponement, 8.0f);

    Platform::UseStandIns();
    EXPECT_TRUE(Platform::network().IsReachable());
    EXPECT_FALSE(dynamic_cast<LoggingRateMePrompt&>(Platform::rateMePrompt()).armed());
}

} // namespace
} // namespace ostrel
