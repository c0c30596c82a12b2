// The hero model of the hero screens, over the hero's faction backdrop with darkeners.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace ostrel
{

class CharacterModel;
class GameAssets;

class HeroPreview : public Component
{
public:
    // Not owned; must outlive this component.
    const GameAssets* m_assets = nullptr;
    // Where the model stands.
    Ref<Object> m_characterTFM;

    // Changes the background to the hero's faction with darkeners; then keeps the model when it
    // already shows this hero (its animation runs on), else replaces it with the hero's model
    // template. An unknown hero (an error line) or one without a model template shows none.
    void Init(const std::string& idCharacter);
    // The model's special animation (after a level-up or an ascension).
    void PlaySpecialAnim();

    const std::string& idCharacter() const { return m_idCharacter; }
    CharacterModel* characterModel() const { return m_characterModel.Get(); }

private:
    std::string m_idCharacter;
    Ref<CharacterModel> m_characterModel;
};

} // namespace ostrel
