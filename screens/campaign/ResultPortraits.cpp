/*
 * Fills a prepared row of portrait images from a list of fighters. Every call first hides the
 * whole row, so a shorter squad leaves no portrait from an earlier fight.
 */
#include "screens/campaign/ResultPortraits.h"

#include "combat/ASensibleEntity.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "progression/GameAssets.h"

#include <algorithm>

namespace ostrel
{

void ResultPortraits::Show(const std::vector<Ref<UiImage>>& images, const EntityList& fighters,
                           const GameAssets* assets)
{
    for (const Ref<UiImage>& image : images)
        if (UiImage* shown = image.Get())
            shown->GetObject().SetActive(false);
    if (assets == nullptr)
        return;
    // Pairs image and fighter by index. A null on either side skips that slot but still counts
    // towards the centring below, so it leaves a gap.
    const std::size_t count = std::min(images.size(), fighters.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        UiImage* image = images[i].Get();
        const ASensibleEntity* fighter = fighters[i].Get();
        if (image == nullptr || fighter == nullptr)
            continue;
        // Hero pictures are looked up first, so an id known to both tables shows the hero.
        if (const auto* hero = assets->TryGetCharacterAssets(fighter->id))
            image->sprite.texture = hero->characterPortraitSprite;
        else if (const auto* monster = assets->TryGetMonsterAssets(fighter->id))
            image->sprite.texture = monster->monsterPortraitSprite;
        // Recentres on the count in use: three fighters stand at -96, 0 and 96. With no fighters
        // the loop never runs, so count - 1 cannot wrap around.
        if (auto* rect = image->GetObject().GetComponent<RectTransform>())
            rect->anchoredPosition.x = (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * kStep;
        image->GetObject().SetActive(true);
    }
}

} // namespace ostrel
