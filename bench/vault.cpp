// What the vault's booster sequence costs: the shipped item pack, from the touch on the closed
// pack to the last of its cards turned by "open all", at the engine's fixed step on the null
// renderer, with a null backend that grants the pack's items on the next frame. Reports the
// frames the sequence takes; the CPU time per frame is the time over the frames.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/ContentFolder.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "framework/InputManager.h"
#include "framework/MainSceneManager.h"
#include "progression/CatalogManager.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/CatalogEntry.h"
#include "progression/rules/CatalogReport.h"
#include "screens/campaign/VaultPanel.h"
#include "screens/campaign/VaultPanelBuilder.h"
#include "services/backend/ABackendTransport.h"
#include "tests/staging/StagingContent.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

using namespace ostrel;

namespace
{

constexpr const char* kPackId = "ItemContainerReward";
constexpr const char* kPackInstance = "pack-0";
constexpr const char* kGrantedItems[] = {"Sword_Rare", "Sword_Epic", "Sword_Common"};
constexpr int kFrameLimit = 600;

// Answers every container unlock with the same three items and a pack that never runs out; any
// other request succeeds with an empty answer.
class NullBackend final : public ABackendTransport
{
public:
    void Send(BackendRequest request, Completion completion) override
    {
        nlohmann::json result = nlohmann::json::object();
        if (request.name == BackendRequestName::ExecuteFunction)
        {
            nlohmann::json granted = nlohmann::json::array();
            int instance = 0;
            for (const char* id : kGrantedItems)
                granted.push_back({{"ItemId", id},
                                   {"ItemInstanceId", "item-" + std::to_string(m_granted + instance++)},
                                   {"ItemClass", "Equipment"},
                                   {"CatalogVersion", "Items"}});
            m_granted += instance;
            result = {{"FunctionResult",
                       {{"UnlockedItemInstanceId", kPackInstance},
                        {"GrantedItemInstances", granted},
                        {"NewCharactersResult", nlohmann::json::array()},
                        {"VirtualCurrency", nlohmann::json::object()},
                        {"UserDataChange", nlohmann::json::object()}}}};
        }
        m_due.push_back([completion, result] { completion(BackendAnswer::Success(result)); });
    }
    void Update(std::uint64_t) override
    {
        std::deque<std::function<void()>> due;
        due.swap(m_due);
        for (const auto& answer : due)
            answer();
    }
    std::size_t PendingCount() const override { return m_due.size(); }

private:
    std::deque<std::function<void()>> m_due;
    int m_granted = 0;
};

class BackendPump final : public Component
{
protected:
    void OnFrame() override { BackendManager::Update(++m_frame); }

private:
    std::uint64_t m_frame = 0;
};

struct VaultScene
{
    explicit VaultScene(Engine& engine)
        : renderer(engine, std::make_unique<NullRenderBackend>()), input(engine), content(engine)
    {
        BackendManager::Reset();
        BackendManager::SetTransport(&backend);
        Engine::BuildScope build(engine);
        engine.CreateObject("Pump")->AddComponent<BackendPump>();
        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        engine.CreateObject("Input")->AddComponent<InputManager>();
        catalog = engine.CreateObject("Catalog")->AddComponent<CatalogManager>();
        CatalogReport report;
        for (const char* file : {"Characters", "Items"})
            if (const auto entries = LoadCatalogFile(
                    ContentFolder::Path() / "backend/catalogs" / (std::string(file) + ".json"), report))
                (std::string(file) == "Characters" ? catalog->OnGetCharacterCatalog(*entries)
                                                   : catalog->OnGetItemCatalog(*entries));
        profile = engine.CreateObject("Profile")->AddComponent<PlayerProfileManager>();
        ItemInstance pack;
        pack.ItemId = kPackId;
        pack.ItemInstanceId = kPackInstance;
        pack.ItemClass = "Container";
        pack.CatalogVersion = "Items";
        pack.RemainingUses = 1000;
        profile->AddItem(pack);
        Object& canvas = UiFactory::CreateCanvas(engine, "UI").GetObject();
        ui = canvas.AddComponent<MainSceneUIManager>();
        vault = &VaultPanelBuilder::Build(canvas, content.assets);
        ui->m_panels = {vault};
    }
    ~VaultScene() { BackendManager::SetTransport(nullptr); }

    bool LastCardShown() const
    {
        const std::size_t count = vault->shownCardCount();
        if (count == 0)
            return false;
        const VaultReward& last = *vault->m_vaultRewards[count - 1];
        return last.isClicked() && !last.isTurning();
    }

    NullBackend backend;
    RenderSystem renderer;
    Input input;
    testing::StagingContent content;
    CatalogManager* catalog = nullptr;
    PlayerProfileManager* profile = nullptr;
    MainSceneUIManager* ui = nullptr;
    VaultPanel* vault = nullptr;
};

void BM_VaultBoosterSequence(benchmark::State& state)
{
    Engine engine;
    VaultScene scene(engine);
    engine.Step();
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.vault->Open();
        scene.vault->Init();
        engine.Step();
        scene.vault->m_itemPackSection->m_openButton->onClick.Invoke();
        for (int frame = 0; frame < kFrameLimit && !scene.vault->m_vaultPanelPreview->canClick(); ++frame)
            engine.Step();
        state.ResumeTiming();
        scene.input.InjectTouchDown(0, {270.0f, 480.0f});
        scene.input.InjectTouchUp(0, {270.0f, 480.0f});
        int frame = 0;
        for (; frame < kFrameLimit && !scene.vault->listensToCards(); ++frame)
            engine.Step();
        scene.vault->OpenAll();
        for (; frame < kFrameLimit && !scene.LastCardShown(); ++frame)
            engine.Step();
        frames += frame;
        state.PauseTiming();
        scene.vault->ReturnToMenu();
        engine.Step();
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Milliseconds of CPU a frame of the sequence, on average (shown with the library's "s" unit).
    state.counters["ms_per_frame"] = benchmark::Counter(
        static_cast<double>(frames) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(scene.renderer.lastDrawList().size());
}
BENCHMARK(BM_VaultBoosterSequence)->Unit(benchmark::kMillisecond);

} // namespace
