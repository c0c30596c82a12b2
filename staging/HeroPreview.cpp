/*
 * Swaps the displayed hero model under m_characterTFM and sets the matching faction backdrop. Init
 * does the lookup and replacement; PlaySpecialAnim acts on whatever model Init left, or does
 * nothing.
 */
#include "staging/HeroPreview.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "progression/GameAssets.h"
#include "staging/BackgroundManager.h"
#include "staging/CharacterModel.h"

namespace ostrel
{

void HeroPreview::Init(const std::string& idCharacter)
{
    const GameAssets::CharacterAssetsSO* hero =
        m_assets ? m_assets->GetCharacterAssets(idCharacter) : nullptr;
    if (!hero)
        return;
    // Done before the same-hero return, so showing that hero again still restores its backdrop.
    if (BackgroundManager* background = BackgroundManager::Instance())
        background->ChangeBackground(hero->factionType, true);
    // The model is tested too, so a destroyed one is rebuilt for the same id.
    if (idCharacter == m_idCharacter && m_characterModel)
        return;
    m_idCharacter = idCharacter;
    Engine& engine = GetEngine();
    if (CharacterModel* shown = m_characterModel.Get())
        engine.Destroy(&shown->GetObject());
    // Cleared before the template checks, so their early returns leave no model recorded.
    m_characterModel.Reset();
    if (hero->characterModel.empty())
        return;
    if (!engine.templates().Has(hero->characterModel))
    {
        Log::Error("HeroPreview: no model template " + hero->characterModel);
        return;
    }
    Object* model = engine.Instantiate(hero->characterModel, {}, 0.0f, m_characterTFM.Get());
    model->transform().localPosition = {};
    m_characterModel = model->GetComponentInChildren<CharacterModel>(true);
}

void HeroPreview::PlaySpecialAnim()
{
    if (CharacterModel* model = m_characterModel.Get())
        model->SpecialAnim();
}

} // namespace ostrel
