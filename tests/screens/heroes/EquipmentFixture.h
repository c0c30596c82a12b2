// The equipment tab and the item popups on the hero screens' main scene, against the backend
// stand-in: the hero panel with the game's own tabs, the reset question, the item chooser, the
// item popup and the inventory, all known to the scene's UI manager. Each test opens the account
// it needs (balances and grants) and taps through the screens.
#pragma once

#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "framework/ProcessingPopup.h"
#include "framework/ProcessingPopupBuilder.h"
#include "progression/online/BackendManager.h"
#include "screens/heroes/AscensionConfirmPopup.h"
#include "screens/heroes/ConfirmResetHeroPopup.h"
#include "screens/heroes/ConfirmResetHeroPopupBuilder.h"
#include "screens/heroes/HeroAscensionPanel.h"
#include "screens/heroes/HeroAscensionPanelBuilder.h"
#include "screens/heroes/HeroEquipmentPanel.h"
#include "screens/heroes/HeroEquipmentPanelBuilder.h"
#include "screens/heroes/HeroPanel.h"
#include "screens/heroes/HeroPanelBuilder.h"
#include "screens/heroes/InventoryPopup.h"
#include "screens/heroes/InventoryPopupBuilder.h"
#include "screens/heroes/ItemSelectPopup.h"
#include "screens/heroes/ItemSelectPopupBuilder.h"
#include "screens/heroes/ItemShowPopup.h"
#include "screens/heroes/ItemShowPopupBuilder.h"
#include "screens/heroes/LevelUpConfirmPopup.h"
#include "staging/IsometricSpriteSorterManagerBuilder.h"
#include "tests/screens/heroes/HeroBackendFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::testing
{

class EquipmentFixture : public HeroBackendFixture
{
protected:
    explicit EquipmentFixture(std::unique_ptr<ARenderBackend> backend = nullptr)
        : HeroBackendFixture(std::move(backend))
    {
        BuildScreens();
    }

    ~EquipmentFixture() override
    {
        // Quitting hides the tabs, which send what they still gather: the client is still there.
        engine.Quit();
    }

    // A new account with `hc` "HC", plenty of "SC" and "HE", Kops (Warrior), Brutos (Tank) and
    // Psilo (Mage), and the offer strings `items` ("Item:Hood_AD_Rare:2").
    void StartWith(int hc, const std::vector<std::string>& items, int sc = 100'000)
    {
        std::vector<std::string> grants = {"Character:Kops:1", "Character:Brutos:1", "Character:Psilo:1"};
        grants.insert(grants.end(), items.begin(), items.end());
        StartAccount({{"SC", sc}, {"HC", hc}, {"HE", 5'000}, {"QP", 0}}, grants);
    }

    // The hero panel's equipment tab on `heroId`, over the hub.
    void OpenHero(const std::string& heroId)
    {
        OpenHub();
        uiManager->OpenPanel(*heroPanel);
        heroPanel->Init(heroId, HeroPanel::HeroPanelType::EquipmentPanel);
        driver.AdvanceFrames(2);
    }

    // Frames of a second: a button takes a second tap only after it.
    static constexpr int kClickDelayFrames = 61;

    // Taps the named node, then lets the answers come and the buttons' second-tap delay pass.
    void Tap(const std::string& name)
    {
        ASSERT_TRUE(driver.ClickNode(name)) << name;
        Settle();
        driver.AdvanceFrames(kClickDelayFrames);
    }
    // The same for `node`, one among others of its name.
    void Tap(const Object& node)
    {
        const UiRect box = node.GetComponent<RectTransform>()->GetWorldRect();
        driver.Tap({box.center().x, UiTheme::kScreenSize.y - box.center().y});
        Settle();
        driver.AdvanceFrames(kClickDelayFrames);
    }

    // The instance ids of the account's copies of `itemId`, in the inventory's order.
    std::vector<std::string> Instances(const std::string& itemId) const
    {
        std::vector<std::string> ids;
        for (const auto& [instanceId, item] : profile->equipmentInventory)
            if (item.id == itemId)
                ids.push_back(instanceId);
        return ids;
    }
    const PlayerItem& Item(const std::string& instanceId) const
    {
        return profile->equipmentInventory.at(instanceId);
    }
    const PlayerCharacter& Hero(const std::string& heroId) const
    {
        return *profile->GetCharacterData(heroId);
    }
    // The catalog id worn in `slot` by `heroId`; empty for a free slot.
    std::string Worn(const std::string& heroId, CatalogItem::Type slot) const
    {
        const PlayerCharacter& hero = Hero(heroId);
        const std::string* slots[] = {&hero.weaponItemID, &hero.headItemID, &hero.chestItemID,
                                      &hero.feetItemID,   &hero.ringItemID, &hero.artifactItemID};
        const std::string& instanceId = *slots[static_cast<int>(slot)];
        return instanceId.empty() ? std::string() : Item(instanceId).id;
    }

    // Uses up `scraps` in the upgrade of `instanceId` through the server.
    void Upgrade(const std::string& instanceId, const std::vector<std::string>& scraps)
    {
        bool done = false;
        BackendManager::UpgradeItem(instanceId, scraps, [&done](bool success) { done = success; });
        Settle();
        ASSERT_TRUE(done) << instanceId;
    }

    bool Busy() const { return uiManager->isProcessingPopupOpen(); }
    bool Shown(const AUIPopup* popup) const { return popup && popup->GetObject().activeInHierarchy(); }
    using HeroBackendFixture::Shown;

    // Draws the scene as it stands into `file` (in the working folder, build/ under ctest) and
    // checks that a whole screen was written.
    void SavePicture(const std::string& file)
    {
        IsometricSpriteSorterManagerBuilder::Build(engine, nullptr, *engine.FindFirstOfType<Camera>());
        driver.AdvanceFrames(10);
        const std::string path = (std::filesystem::current_path() / file).string();
        ASSERT_TRUE(render->backend().SaveScreenshot(path));
        std::string error;
        const auto image = LoadPng(path, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 540);
        EXPECT_EQ(image->height, 960);
    }

    HeroPanel* heroPanel = nullptr;
    HeroEquipmentPanel* equipment = nullptr;
    ConfirmResetHeroPopup* resetPopup = nullptr;
    ItemSelectPopup* chooser = nullptr;
    ItemShowPopup* itemPopup = nullptr;
    InventoryPopup* inventory = nullptr;

private:
    // The hero panel and the popups, under a UI manager made again with them (a scene lists its
    // screens once).
    void BuildScreens()
    {
        Engine::BuildScope build(engine);
        LevelUpConfirmPopup& levelUp = LevelUpConfirmPopupBuilder::Build(*canvas);
        AscensionConfirmPopup& ascension = AscensionConfirmPopupBuilder::Build(*canvas, content.assets);
        heroPanel = &HeroPanelBuilder::Build(
            *canvas, content.assets,
            {[this, &levelUp](Object& area, const GameAssets& assets) -> HeroSubPanel&
             { return *(equipment = &HeroEquipmentPanelBuilder::Build(area, assets, &levelUp)); },
             [&ascension](Object& area, const GameAssets& assets) -> HeroSubPanel&
             { return HeroAscensionPanelBuilder::Build(area, assets, &ascension); }});
        heroPanel->m_topBars = Ref<ATopBars>(bars, bars);
        // The tab's hero model stands in the world behind the canvas; the panel's own backdrop
        // would hide it.
        heroPanel->GetObject().GetComponent<UiImage>()->color = UiTheme::kTouchArea;
        resetPopup = &ConfirmResetHeroPopupBuilder::Build(*canvas);
        chooser = &ItemSelectPopupBuilder::Build(*canvas, content.assets);
        itemPopup = &ItemShowPopupBuilder::Build(*canvas, content.assets);
        inventory = &InventoryPopupBuilder::Build(*canvas, content.assets);
        itemPopup->m_itemSelectPopup = chooser;
        inventory->m_itemShowPopup = itemPopup;
        equipment->m_confirmResetHeroPopup = resetPopup;
        equipment->m_itemSelectPopup = chooser;
        equipment->m_itemShowPopup = itemPopup;

        std::vector<Ref<AUIPanel>> panels = uiManager->m_panels;
        std::vector<Ref<AUIPopup>> popups = uiManager->m_popups;
        engine.Destroy(uiManager);
        panels.emplace_back(heroPanel);
        const std::vector<AUIPopup*> added = {&levelUp, &ascension, resetPopup,
                                              chooser,  itemPopup,  inventory};
        popups.insert(popups.end(), added.begin(), added.end());
        uiManager = canvas->AddComponent<MainSceneUIManager>();
        uiManager->m_panels = panels;
        uiManager->m_popups = popups;
        uiManager->m_processingPopup = &ProcessingPopupBuilder::Build(*canvas);
        // Popups draw over the panels, the busy indicator over everything.
        for (AUIPopup* popup : added)
            popup->GetObject().SetAsLastSibling();
        uiManager->m_processingPopup->GetObject().SetAsLastSibling();
    }
};

} // namespace ostrel::testing
