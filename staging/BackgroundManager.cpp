#include "staging/BackgroundManager.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "progression/GameAssets.h"

namespace ostrel
{

void BackgroundManager::ChangeBackground(FactionType faction, bool withDarkener)
{
    Engine& engine = GetEngine();
    engine.Destroy(m_instantiatedBackground.Get());
    m_instantiatedBackground.Reset();
    if (m_assets && !m_assets->factions().empty())
    {
        // The faction comes from title data (a world's environment), so its row is checked.
        const auto row = static_cast<std::size_t>(faction);
        const auto& factions = m_assets->factions();
        const std::string& backdrop = factions[row < factions.size() ? row : 0].background;
        if (!backdrop.empty() && engine.templates().Has(backdrop))
            m_instantiatedBackground = engine.Instantiate(backdrop, {}, 0.0f, m_background.Get());
        else if (!backdrop.empty())
            Log::Error("BackgroundManager: no backdrop template " + backdrop);
        if (Object* shown = m_instantiatedBackground.Get())
            shown->transform().localPosition = {};
    }
    for (const Ref<Object>& darkener : m_darkeners)
        if (Object* object = darkener.Get())
            object->SetActive(withDarkener);
}

} // namespace ostrel
