#include "progression/GameConfig.h"

#include "engine/io/Log.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace ostrel
{
namespace
{

const std::filesystem::path kShippedContent = std::filesystem::path(__FILE__).parent_path() / "../../content";

GameConfig FromText(const char* json, std::vector<std::string>& errors)
{
    return GameConfig::FromJson(nlohmann::json::parse(json), errors);
}

void ExpectDefaults(const GameConfig& config)
{
    EXPECT_EQ(config.application.version, "1.0");
    EXPECT_EQ(config.application.targetFrameRate, 60);
    EXPECT_EQ(config.application.splashScreenDuration, 0);
    EXPECT_FALSE(config.application.enableRemoteSettings);
    EXPECT_FALSE(config.application.enablePurchasing);
    EXPECT_FALSE(config.application.enableAds);
    EXPECT_EQ(config.ads.banner, GameConfig::AdsSettings::Banner::None);
    EXPECT_FLOAT_EQ(config.game.fadeTransitionDuration, 0.5f);
    EXPECT_FLOAT_EQ(config.game.maxResistanceReduction, 0.9f);
    EXPECT_FLOAT_EQ(config.game.celebrateDuration, 2.0f);
}

TEST(GameConfig, NoAuthoredValuesGiveTheCodeDefaults)
{
    std::vector<std::string> errors;
    ExpectDefaults(FromText("{}", errors));
    ExpectDefaults(FromText(R"({"application": {}, "ads": {}, "game": {}})", errors));
    EXPECT_TRUE(errors.empty());

    testing::TempDataDir folder;
    LogCapture log;
    ExpectDefaults(GameConfig::Load(folder.path() / "config.json", errors));
    EXPECT_TRUE(errors.empty()) << "a missing file is allowed";
    EXPECT_TRUE(testing::Logged(log, LogLevel::Warning, {"GameConfig"}));
}

TEST(GameConfig, ShippedConfigurationEnablesPurchasesAndAds)
{
    std::vector<std::string> errors;
    const auto config = GameConfig::Load(kShippedContent / "config.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(config.application.enablePurchasing);
    EXPECT_TRUE(config.application.enableAds);
    EXPECT_EQ(config.application.targetFrameRate, 60);
}

TEST(GameConfig, EachBadValueIsReportedWithItsPathAndKeepsItsDefault)
{
    std::vector<std::string> errors;
    const auto config = FromText(R"({
        "application": {"version": "1.x", "targetFrameRate": 0, "enableAds": "yes", "enablePurchasing": true,
                        "enablePurchase": true, "purchasingInitializationTimeout": -1},
        "ads": {"banner": "Middle", "delayFirstInterstitial": -1},
        "game": {"maxResistanceReduction": 1.5, "celebrateDuration": 3},
        "gmae": {}
    })",
                                 errors);
    const std::vector<std::string> paths = {
        "config.application.version",
        "config.application.targetFrameRate",
        "config.application.enableAds",
        "config.application.enablePurchase",
        "config.application.purchasingInitializationTimeout",
        "config.ads.banner",
        "config.ads.delayFirstInterstitial",
        "config.game.maxResistanceReduction",
        "config.gmae",
    };
    EXPECT_EQ(errors.size(), paths.size());
    for (const auto& path : paths)
    {
        const bool named = std::any_of(errors.begin(), errors.end(),
                                       [&](const std::string& e) { return e.rfind(path + ": ", 0) == 0; });
        EXPECT_TRUE(named) << path;
    }
    // A frame rate of 0 would make the fixed step infinite: the default stays.
    EXPECT_EQ(config.application.targetFrameRate, 60);
    EXPECT_EQ(config.application.version, "1.0");
    EXPECT_FALSE(config.application.enableAds);
    EXPECT_FLOAT_EQ(config.application.purchasingInitializationTimeout, 5.0f);
    EXPECT_FLOAT_EQ(config.game.maxResistanceReduction, 0.9f);
    // Sound values beside the bad ones still apply.
    EXPECT_TRUE(config.application.enablePurchasing);
    EXPECT_FLOAT_EQ(config.game.celebrateDuration, 3.0f);

    errors.clear();
    FromText("[]", errors);
    FromText(R"({"game": 3})", errors);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"config: expected an object", "config.game: expected an object"}));
}

TEST(GameConfig, BrokenFileIsAnError)
{
    testing::TempDataDir folder;
    std::ofstream(folder.path() / "config.json") << "{ \"application\": ";
    std::vector<std::string> errors;
    ExpectDefaults(GameConfig::Load(folder.path() / "config.json", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"config: not valid JSON"});
}

TEST(GameConfig, RemoteSettingsSubscriptionOnlyWhenEnabled)
{
    Event<> remoteSettingsUpdated;
    LogCapture log;
    {
        GameConfig disabled;
        disabled.Inititialize(remoteSettingsUpdated);
        EXPECT_FALSE(disabled.isSubscribedToRemoteSettings());

        GameConfig enabled;
        enabled.application.enableRemoteSettings = true;
        enabled.Inititialize(remoteSettingsUpdated);
        enabled.Inititialize(remoteSettingsUpdated);
        const auto before = enabled.application;
        remoteSettingsUpdated.Invoke();
        EXPECT_EQ(log.lines().size(), 1u) << "one subscription, however often initialised";
        EXPECT_TRUE(testing::Logged(log, LogLevel::Info, {"OnRemoteSettingsUpdate"}));
        EXPECT_EQ(enabled.application.version, before.version);

        enabled.OnDeactivated();
        remoteSettingsUpdated.Invoke();
        EXPECT_EQ(log.lines().size(), 1u);

        GameConfig movedFrom;
        movedFrom.application.enableRemoteSettings = true;
        movedFrom.Inititialize(remoteSettingsUpdated);
        GameConfig movedTo = std::move(movedFrom);
        EXPECT_TRUE(movedTo.isSubscribedToRemoteSettings());
    }
    // The configurations are gone, and so are their subscriptions.
    log.Clear();
    remoteSettingsUpdated.Invoke();
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace ostrel
