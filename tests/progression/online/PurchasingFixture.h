// The purchase facade over the real store stand-in on a temporary data folder, signing with the
// backend's receipt key there, with a scripted player and records of every callback. `NewRun`
// starts the store afresh on the same folder, as the next launch of the game would.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/ContentFolder.h"
#include "engine/io/MemoryPreferences.h"
#include "progression/online/AnalyticsManager.h"
#include "progression/online/PurchasingManager.h"
#include "services/backend/ReceiptKey.h"
#include "services/store/LocalStore.h"
#include "services/store/StoreCatalog.h"
#include "tests/support/TempDataDir.h"

namespace ostrel::testing
{

inline constexpr const char* kStarterPack = "com.qzv.ostrelfane.starterpack";
inline constexpr const char* kNoAds = "com.qzv.ostrelfane.noads";
inline constexpr const char* kSmallGems = "com.qzv.ostrelfane.hcpack_small";

// Keeps the attribution service's purchase events, as name -> value of each.
struct PurchaseAttributions : AAttributionSink
{
    void TrackEvent(std::string_view eventName, const AttributionParameters& parameters) override
    {
        if (eventName == "purchase")
            events.emplace_back(parameters.begin(), parameters.end());
    }

    std::vector<std::map<std::string, std::string>> events;
};

class PurchasingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        std::optional<StoreCatalog> loaded = StoreCatalog::Load(ContentFolder::Path(), error);
        ASSERT_TRUE(loaded) << error;
        catalog = *loaded;
        std::optional<ReceiptKey> loadedKey = ReceiptKey::LoadOrCreate(data.path(), error);
        ASSERT_TRUE(loadedKey) << error;
        key = std::move(loadedKey);
        AnalyticsManager::SetSinks(nullptr, nullptr, &attributions);
        NewRun(nullptr);
    }

    void TearDown() override
    {
        StorePurchasingAgent::Reset();
        AnalyticsManager::SetSinks(nullptr, nullptr, nullptr);
    }

    // A new launch: a new store on the same data folder, the agent connected to it afresh.
    void NewRun(APurchaseReceiptReport* report)
    {
        StorePurchasingAgent::Reset();
        LocalStore::Settings settings;
        settings.catalog = catalog;
        settings.dataFolder = data.path();
        settings.signer = [this](std::string_view purchaseData) { return key->Sign(purchaseData); };
        settings.confirmation = &player;
        store = std::make_unique<LocalStore>(std::move(settings));
        StorePurchasingAgent::Connect({store.get(), &preferences, report, catalog.Definitions()});
        initResults.clear();
        boughtIds.clear();
        events.clear();
    }

    void StartStore()
    {
        Zembrin::PurchasingManager::Initialize([this](bool done) { initResults.push_back(done); },
                                               [this](const std::string& id) { boughtIds.push_back(id); });
        Frames(1);
    }

    void Buy(const std::string& productId)
    {
        Zembrin::PurchasingManager::PurchaseProduct(productId, [this](const PurchaseEvent& event)
                                                    { events.push_back(event); });
        Frames(1);
    }

    virtual void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            StorePurchasingAgent::Update();
    }

    testing::TempDataDir data;
    StoreCatalog catalog;
    std::optional<ReceiptKey> key;
    ScriptedPurchaseConfirmation player;
    MemoryPreferences preferences;
    std::unique_ptr<LocalStore> store;

    std::vector<bool> initResults;
    std::vector<std::string> boughtIds;
    std::vector<PurchaseEvent> events;
    PurchaseAttributions attributions;
};

} // namespace ostrel::testing
