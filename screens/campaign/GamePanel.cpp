#include "screens/campaign/GamePanel.h"

#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/UiTheme.h"
#include "progression/GameAssets.h"
#include "screens/campaign/LosePopup.h"
#include "screens/campaign/PausePopup.h"
#include "screens/campaign/WinPanel.h"
#include "screens/heroes/CombatCharacterCardBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace ostrel
{

namespace
{

// Units of the cards' row, which the builder scales so that five fit, between two cards' centres.
constexpr float kCardStep = 136.0f;

} // namespace

std::string GamePanel::TimerText(float seconds)
{
    const int whole = seconds > 0.0f ? static_cast<int>(std::min(seconds, 359999.0f)) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

float GamePanel::DefaultTimeScale(bool x2Combat, GameManager::GameStatus state)
{
    return x2Combat && state == GameManager::GameStatus::InGame ? 2.0f : 1.0f;
}

std::string GamePanel::SpellNameTerm(const std::string& heroId)
{
    std::string upper = heroId;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "HERO/" + upper + "_ACTIVE";
}

void GamePanel::OnCreated()
{
    AUIPanel::OnCreated();
    if (PushButton* pause = m_pauseButton.Get())
        pause->onClick.Add(*this, [this] { OnPauseClicked(); });
    if (AutoToggleButton* x2 = m_x2Toggle.Get())
        m_x2Token = x2->OnClick.Add(*this, [this] { SetDefaultTimeScale(); });
}

void GamePanel::OnDestroyed()
{
    if (AutoToggleButton* x2 = m_x2Toggle.Get())
        x2->OnClick.Remove(m_x2Token);
    AUIPanel::OnDestroyed();
}

void GamePanel::OnActivated()
{
    AUIPanel::OnActivated();
    m_tokens[0] = CombatManager::onTimerUpdate.Add(*this, [this](float seconds) { OnTimerUpdate(seconds); });
    m_tokens[1] = CombatManager::onSpellFeedback.Add(*this, [this](AHeroicEntity& hero, float duration)
                                                     { OnSpellFeedback(hero, duration); });
    m_tokens[2] = GameManager::OnLevelEnd.Add(*this, [this](bool won, const EntityList&, const EntityList&)
                                              { OnLevelEnd(won); });
}

void GamePanel::OnDeactivated()
{
    CombatManager::onTimerUpdate.Remove(m_tokens[0]);
    CombatManager::onSpellFeedback.Remove(m_tokens[1]);
    GameManager::OnLevelEnd.Remove(m_tokens[2]);
    if (CombatManager* combat = CombatManager::Instance())
        combat->onBattleStart.Remove(m_battleStartToken);
    m_battleStartToken = 0;
    HideSpellFocus();
    AUIPanel::OnDeactivated();
}

void GamePanel::OpenAndInit()
{
    if (AUIManager* manager = UIManager.Get())
        manager->OpenPanel<GamePanel>();
    Init();
}

void GamePanel::Init()
{
    if (GameManager* game = GameManager::Instance())
        game->SetGameState(GameManager::GameStatus::InGame);
    m_celebrating = false;
    static NullTopBars noBars;
    (m_topBars ? *m_topBars : noBars).SetVisible(false);
    BuildCards();
    if (AutoToggleButton* x2 = m_x2Toggle.Get())
        x2->Init();
    if (AutoToggleButton* autoPlay = m_autoToggle.Get())
        autoPlay->Init();
    if (PushButton* pause = m_pauseButton.Get())
        pause->SetInteractable(true);
    if (CanvasGroup* banner = m_fightBanner.Get())
        banner->GetObject().SetActive(false);
    HideSpellFocus();
    CombatManager* combat = CombatManager::Instance();
    OnTimerUpdate(combat ? combat->timerFight() : CombatManager::FIGHT_TIME);
    if (combat != nullptr && m_battleStartToken == 0)
        m_battleStartToken = combat->onBattleStart.Add(*this, [this](const auto&) { OnBattleStart(); });
    SetDefaultTimeScale();
}

void GamePanel::BuildCards()
{
    Object* parent = m_cardsParent.Get();
    if (parent == nullptr)
        return;
    Engine& engine = GetEngine();
    for (Object* child : std::vector<Object*>(parent->children()))
        engine.Destroy(child);
    m_cards.clear();
    CombatManager* combat = CombatManager::Instance();
    if (m_assets == nullptr || combat == nullptr)
        return;
    std::vector<std::string> heroes;
    for (const Ref<ASensibleEntity>& entity : combat->GetEntities(true))
        if (auto* hero = dynamic_cast<AHeroicEntity*>(entity.Get()); hero && !combat->GetSummoner(*hero))
            heroes.push_back(hero->id);
    const float first = -0.5f * kCardStep * static_cast<float>(heroes.empty() ? 0 : heroes.size() - 1);
    for (std::size_t i = 0; i < heroes.size(); ++i)
    {
        CombatCharacterCard& card = CombatCharacterCardBuilder::Build(
            *parent, *m_assets, heroes[i], {first + kCardStep * static_cast<float>(i), 0.0f});
        card.Init(heroes[i]);
        m_cards.emplace_back(&card);
    }
}

void GamePanel::SetDefaultTimeScale()
{
    const GameManager* game = GameManager::Instance();
    const bool x2 = m_x2Toggle && m_x2Toggle->IsOn();
    GetEngine().time().timeScale =
        DefaultTimeScale(x2, game ? game->gameState() : GameManager::GameStatus::None);
}

void GamePanel::Resume()
{
    SetDefaultTimeScale();
    if (PushButton* pause = m_pauseButton.Get())
        pause->SetInteractable(!m_celebrating);
}

void GamePanel::OnPauseClicked()
{
    if (m_celebrating)
        return;
    if (PushButton* pause = m_pauseButton.Get())
        pause->SetInteractable(false);
    if (UIManager)
        UIManager->OpenPopup<PausePopup>();
}

void GamePanel::OnFrame()
{
    AUIPanel::OnFrame();
    if (m_celebrating || !m_autoToggle || !m_autoToggle->IsOn())
        return;
    for (const Ref<CombatCharacterCard>& card : m_cards)
        if (CombatCharacterCard* shown = card.Get())
            shown->TryCastSpell();
}

void GamePanel::OnTimerUpdate(float seconds)
{
    if (Text* timer = m_timerText.Get())
        timer->SetText(TimerText(seconds));
}

void GamePanel::OnBattleStart()
{
    RectTransform* strip = m_fightBannerStrip.Get();
    CanvasGroup* banner = m_fightBanner.Get();
    if (strip == nullptr || banner == nullptr)
        return;
    m_bannerGrow.Kill();
    m_bannerFade.Kill();
    banner->GetObject().SetActive(true);
    banner->SetAlpha(1.0f);
    strip->sizeDelta.y = 0.0f;
    m_bannerGrow = GetEngine().tweens().To([strip] { return strip->sizeDelta; },
                                           [strip](Vec2 size) { strip->sizeDelta = size; },
                                           Vec2{strip->sizeDelta.x, kBannerHeight}, kBannerGrowDuration);
    m_bannerGrow.LinkTo(strip->handleId()).SetEase(Ease::OutQuart);
    m_bannerFade = UiTweens::Fade(*banner, 0.0f, kBannerFadeDuration);
    m_bannerFade.SetDelay(kBannerFadeDelay)
        .OnComplete(
            [self = Ref<CanvasGroup>(banner)]
            {
                if (CanvasGroup* shown = self.Get())
                    shown->GetObject().SetActive(false);
            });
}

GamePanel::FocusLayout GamePanel::LayoutFocus(CombatSide side, float graphicsWidth, float nameWidth,
                                              float screenWidth)
{
    FocusLayout layout;
    layout.mirror = side == CombatSide::Player ? 1.0f : -1.0f;
    layout.graphicsX = -layout.mirror * 0.5f * (screenWidth - graphicsWidth);
    layout.nameToX = layout.mirror * 0.5f * (nameWidth + screenWidth);
    layout.nameFromX = -layout.nameToX;
    return layout;
}

void GamePanel::OnSpellFeedback(AHeroicEntity& hero, float duration)
{
    CanvasGroup* focus = m_spellFocus.Get();
    if (focus == nullptr)
        return;
    HideSpellFocus();
    const float d = FocusDuration(duration);
    const std::string spellName =
        ApplicationManager::currentCulture().ToUpper(LocalizedText::Translate(SpellNameTerm(hero.id)));
    for (Text* text : {m_spellName.Get(), m_backgroundText.Get()})
        if (text != nullptr)
            text->SetText(spellName);
    focus->GetObject().SetActive(true);
    const RectTransform* graphics = m_focusGraphics.Get();
    const float graphicsWidth = graphics ? std::abs(graphics->size().x * graphics->localScale().x) : 0.0f;
    float nameWidth = 0.0f;
    if (Text* name = m_spellName.Get())
    {
        name->CalculateLayoutInput(0);
        nameWidth = name->preferredSize(0);
    }
    const FocusLayout layout =
        LayoutFocus(hero.entitySide(), graphicsWidth, nameWidth, UiTheme::kScreenSize.x);
    FadeSpellFocus(*focus, d);
    ShowCaster(hero, layout, d);
    SlideSpellName(layout, d);
}

void GamePanel::FadeSpellFocus(CanvasGroup& focus, float duration)
{
    // The focus freezes game time: all of it runs on real time.
    focus.SetAlpha(0.0f);
    m_focusFade = UiTweens::Fade(focus, 1.0f, kFocusFadeInShare * duration);
    m_focusFade.SetEase(Ease::OutSine)
        .SetClock(Tween::Clock::Real)
        .OnComplete(
            [self = Ref<GamePanel>(this), duration]
            {
                GamePanel* panel = self.Get();
                CanvasGroup* shown = panel ? panel->m_spellFocus.Get() : nullptr;
                if (shown == nullptr)
                    return;
                panel->m_focusFade = UiTweens::Fade(*shown, 0.0f, kFocusFadeOutShare * duration);
                panel->m_focusFade.SetEase(Ease::OutSine)
                    .SetClock(Tween::Clock::Real)
                    .SetDelay(kFocusHoldShare * duration)
                    .OnComplete(
                        [self]
                        {
                            if (GamePanel* faded = self.Get())
                                faded->HideSpellFocus();
                        });
            });
}

void GamePanel::ShowCaster(const AHeroicEntity& hero, const FocusLayout& layout, float duration)
{
    if (RectTransform* graphics = m_focusGraphics.Get())
        graphics->anchoredPosition.x = layout.graphicsX;
    const auto* caster = m_assets ? m_assets->TryGetCharacterAssets(hero.id) : nullptr;
    if (UiImage* picture = m_renderFocus.Get())
    {
        picture->sprite.texture = caster ? caster->characterPortraitSprite : "";
        if (auto* rect = picture->GetObject().GetComponent<RectTransform>())
            rect->SetLocalScale({layout.mirror, 1.0f});
    }
    if (UiImage* icon = m_focusIcon.Get(); icon && m_assets)
    {
        const GameAssets::Class& heroClass = m_assets->GetClass(hero.classType);
        icon->sprite.texture = heroClass.classIconSprite;
        icon->color = heroClass.classColor;
        icon->color.a = kFocusIconAlpha;
        Transform& grown = icon->GetObject().transform();
        grown.localScale = {0.0f, 0.0f, 1.0f};
        m_focusIconGrowth = TweenScale(grown, Vec3{kFocusIconScale, kFocusIconScale, 1.0f}, duration);
        m_focusIconGrowth.SetEase(Ease::OutQuad).SetClock(Tween::Clock::Real);
    }
}

void GamePanel::SlideSpellName(const FocusLayout& layout, float duration)
{
    if (Text* name = m_spellName.Get())
        if (auto* rect = name->GetObject().GetComponent<RectTransform>())
        {
            rect->anchoredPosition.x = layout.nameFromX;
            m_spellNameSlide = UiTweens::AnchorPosX(*rect, layout.nameToX, duration);
            m_spellNameSlide.SetEase(m_spellNameCurve).SetClock(Tween::Clock::Real);
        }
    if (Text* behind = m_backgroundText.Get())
    {
        Transform& widened = behind->GetObject().transform();
        widened.localScale = {layout.mirror, 1.0f, 1.0f};
        m_backgroundTextGrowth =
            TweenScale(widened, Vec3{kBackgroundTextGrowth * layout.mirror, 1.0f, 1.0f}, duration);
        m_backgroundTextGrowth.SetEase(Ease::OutQuad).SetClock(Tween::Clock::Real);
    }
}

void GamePanel::HideSpellFocus()
{
    for (Tween* running : {&m_focusFade, &m_focusIconGrowth, &m_spellNameSlide, &m_backgroundTextGrowth})
        running->Kill();
    if (CanvasGroup* focus = m_spellFocus.Get())
        focus->GetObject().SetActive(false);
}

void GamePanel::OnLevelEnd(bool won)
{
    if (m_celebrating)
        return;
    m_celebrating = true;
    if (PushButton* pause = m_pauseButton.Get())
        pause->SetInteractable(false);
    GetEngine().time().timeScale = 1.0f;
    StartRoutine(Celebrate(won));
}

Routine GamePanel::Celebrate(bool won)
{
    co_await WaitSeconds(kCelebrateDuration);
    CombatManager* combat = CombatManager::Instance();
    if (!UIManager || combat == nullptr)
        co_return;
    if (won)
        UIManager->OpenPanel<WinPanel>().Init(combat->GetEntities(true), combat->GetEntities(false));
    else
        UIManager->OpenPanel<LosePopup>().Init();
}

} // namespace ostrel
