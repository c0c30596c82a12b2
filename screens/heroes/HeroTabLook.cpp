/*
 * Draws the header parts the hero tabs share and manages the model and effect beside them. Draw
 * resolves the hero's faction, class and rarity from the registry, catalog and profile, sets the
 * pictures and passes the resolved values on to FillTooltips. The functions keep no state of their
 * own: targets come in as references, and an empty one is skipped. ShowEffect hands back the new
 * effect, which the caller must keep and pass in as the previous one next time.
 */
#include "screens/heroes/HeroTabLook.h"

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/json/JsonEnumNames.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/ui/LocalizedText.h"
#include "framework/ApplicationManager.h"
#include "framework/MathHelper.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/OstrelProfileHelper.h"
#include "progression/PlayerProfileManager.h"
#include "progression/rules/CatalogNames.h"
#include "staging/CharacterModel.h"
#include "staging/Grid.h"
#include "staging/HeroPreview.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ostrel
{

namespace
{

// The names double as term keys: Norn is looked up as "NORN_DESCRIPTION".
constexpr auto kFactionNames =
    JsonEnumNamesTo<FactionType::Louxan>({"Quetzal", "Norn", "Xian", "Olympus", "Louxan"});

void FillTooltip(const Ref<Tooltip>& tooltip, std::string title, std::string body)
{
    if (Tooltip* shown = tooltip.Get())
    {
        shown->SetParameter(Tooltip::kTitleParameter, std::move(title));
        shown->SetParameter(Tooltip::kBodyParameter, std::move(body));
    }
}

std::string ShownUpper(std::string_view text)
{
    // For text on screen only. Term keys use ToUpperAscii instead, since a Turkish culture, for
    // one, turns "i" into a dotted capital that no key contains.
    return ApplicationManager::currentCulture().ToUpper(text);
}

} // namespace

void HeroTabLook::Draw(const GameAssets& assets, const std::string& heroId, const Pictures& pictures,
                       const Tooltips& tooltips)
{
    const GameAssets::CharacterAssetsSO* hero = assets.GetCharacterAssets(heroId);
    const CatalogManager* catalog = CatalogManager::Instance();
    if (!hero || !catalog)
        return;
    const GameAssets::Faction& faction = assets.GetFaction(hero->factionType);
    SetSprite(pictures.faction, faction.factionIconSprite);
    SetColor(pictures.factionBackground, faction.factionColor);
    const auto listed = catalog->characterCatalog.find(heroId);
    // The catalog's class wins over the registry's, which serves when the hero is not listed.
    ClassType classType =
        listed != catalog->characterCatalog.end() ? listed->second.classType : hero->classType;
    // All names no single class to draw, so the registry's class is taken here too.
    if (classType == ClassType::All)
        classType = hero->classType;
    const GameAssets::Class& heroClass = assets.GetClass(classType);
    SetSprite(pictures.heroClass, heroClass.goldenClassIconSprite);
    SetColor(pictures.heroClassBackground, heroClass.classColor);
    // Without a profile or a rarity the diamond keeps its picture; the rest of the header is drawn
    // regardless.
    if (const PlayerProfileManager* profile = PlayerProfileManager::Instance())
        if (const auto rarity = OstrelProfileHelper::GetRarityInfo(*catalog, *profile, heroId, false))
            SetSprite(pictures.diamond, assets.GetRarity(rarity->rarity).rarityDiamondSprite);

    // Takes the class resolved above, so the tooltip agrees with the icon.
    FillTooltips(heroId, hero->factionType, classType, tooltips);
}

void HeroTabLook::FillTooltips(const std::string& heroId, FactionType faction, ClassType heroClass,
                               const Tooltips& tooltips)
{
    const std::string factionName(kFactionNames.Name(faction));
    // The faction's title is the name itself in capitals, not a translated term; only its
    // description is looked up.
    FillTooltip(tooltips.faction, ShownUpper(factionName),
                LocalizedText::Translate(LocalisationTable::ToUpperAscii(factionName) + "_DESCRIPTION"));
    // For hero "abc" the title comes from "HERO/ABC_ACTIVE" and the body from
    // "HERO/ABC_ACTIVE_DESC".
    FillTooltip(tooltips.activeSpell, ShownUpper(LocalizedText::Translate(HeroTerm(heroId, "_ACTIVE"))),
                LocalizedText::Translate(HeroTerm(heroId, "_ACTIVE_DESC")));
    FillTooltip(tooltips.passiveSpell, ShownUpper(LocalizedText::Translate(HeroTerm(heroId, "_PASSIVE"))),
                LocalizedText::Translate(HeroTerm(heroId, "_PASSIVE_DESC")));
    // Class terms have no prefix: the upper-cased name is the title's key, and with "_DESCRIPTION"
    // added the body's.
    const std::string classKey = LocalisationTable::ToUpperAscii(CatalogNames::kClasses.Name(heroClass));
    FillTooltip(tooltips.heroClass, ShownUpper(LocalizedText::Translate(classKey)),
                LocalizedText::Translate(classKey + "_DESCRIPTION"));
}

void HeroTabLook::SetSprite(const Ref<UiImage>& image, const std::string& sprite)
{
    if (UiImage* shown = image.Get())
        shown->sprite.texture = sprite;
}

void HeroTabLook::SetColor(const Ref<UiImage>& image, Color color)
{
    if (UiImage* shown = image.Get())
        shown->color = color;
}

std::string HeroTabLook::HeroTerm(std::string_view heroId, std::string_view suffix)
{
    return "HERO/" + LocalisationTable::ToUpperAscii(heroId) + std::string(suffix);
}

std::string HeroTabLook::Number(double value)
{
    // 1234.9 becomes 1234 and -3 becomes 0. The upper bound lies within 64 bits, because
    // converting a double that does not fit the integer type is undefined.
    const double whole = std::clamp(std::trunc(value), 0.0, 1.0e18);
    return MathHelper::ConvertToEngineeringNotation(static_cast<std::uint64_t>(whole), 5, 0,
                                                    ApplicationManager::currentCulture().decimalSeparator());
}

std::string HeroTabLook::BalanceAgainstCost(std::int64_t balance, std::int64_t cost)
{
    // A balance equal to the cost is enough: 10 of 10 reads "10/10", while 3 of 10 shows a red 3
    // followed by " / 10".
    if (balance < cost)
        return "<color=#FF0000>" + std::to_string(balance) + "</color> / " + std::to_string(cost);
    return std::to_string(balance) + "/" + std::to_string(cost);
}

void HeroTabLook::ShowPreview(const Ref<HeroPreview>& preview, bool shown)
{
    // Hiding the model does not bring the grid back; that is left to the caller.
    if (shown)
        if (Grid* grid = Grid::Instance())
            grid->Hide();
    if (HeroPreview* model = preview.Get())
        model->GetObject().SetActive(shown);
}

Ref<Object> HeroTabLook::ShowEffect(Engine& engine, const std::string& effectTemplate,
                                    const Ref<HeroPreview>& preview, const Ref<Object>& previous)
{
    // Done before the checks, so a call with an empty template simply removes the old effect.
    if (Object* old = previous.Get())
        engine.Destroy(old);
    Object* stand = preview ? preview->m_characterTFM.Get() : nullptr;
    if (effectTemplate.empty() || !stand)
        return {};
    // An empty name is a normal "no effect" and stays quiet; a name without a template is logged.
    if (!engine.templates().Has(effectTemplate))
    {
        Log::Error("HeroTabLook: no effect template \"" + effectTemplate + "\"");
        return {};
    }
    // Made at the stand's position and as its child, so it is hidden along with the preview.
    return Ref<Object>(engine.Instantiate(effectTemplate, stand->transform().GetPosition(), 0.0f, stand));
}

} // namespace ostrel
