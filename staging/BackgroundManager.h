// The scene's backdrop: the current faction's backdrop object under the background root, and the
// darkeners that dim it behind the hero screens.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/Singleton.h"
#include "progression/rules/FactionType.h"

#include <vector>

namespace ostrel
{

class GameAssets;

class BackgroundManager : public Singleton<BackgroundManager>
{
public:
    // The asset registry whose faction table names the backdrops; not owned, must outlive this.
    const GameAssets* m_assets = nullptr;
    Ref<Object> m_background;
    std::vector<Ref<Object>> m_darkeners;

    // Replaces the backdrop with the faction row's `background` template (a faction outside the
    // table takes row 0; a row without a template, or a template not registered, shows none, the
    // latter with an error line) and shows the darkeners when `withDarkener`, hides them otherwise.
    void ChangeBackground(FactionType faction, bool withDarkener);

    Object* instantiatedBackground() const { return m_instantiatedBackground.Get(); }

private:
    Ref<Object> m_instantiatedBackground;
};

} // namespace ostrel
