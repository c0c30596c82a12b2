// A fighter's presentation on its character model: how it is dressed, the fight's animator
// calls, the death shrink and fades with their undoing on revive, the stencil copies, the hit
// flash, the raised sprites of an active cast and the debug target line.
#include "tests/staging/FighterFixture.h"

#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "staging/CharacterModel.h"
#include "staging/IsometricSpriteSorter.h"
#include "staging/TargetLinkPreview.h"

namespace ostrel::testing
{
namespace
{

using EntityPresenterTest = FighterFixture;

// Reads the first material group alone and dereferences without a check, so a group whose copy has
// an _Opacity value must exist; the two tests that use it call SetStencilRef first.
float OpacityOf(const EntityPresenter& presenter)
{
    return *presenter.materialToSpriteRenderer().front().copy->GetFloat("_Opacity");
}

TEST_F(EntityPresenterTest, EveryShippedFighterIsDressedUnderItsModelAnchorAndGoesWithIt)
{
    for (const std::string id : {"Kops", "Yola", "MonsterSlime", "MonsterGolem"})
    {
        SCOPED_TRACE(id);
        ASensibleEntity& fighter = Spawn(id);
        EntityPresenter& presenter = PresenterOf(fighter);
        ASSERT_NE(presenter.model(), nullptr);
        Object& model = presenter.model()->GetObject();
        EXPECT_EQ(fighter.m_characterModel.Get(), &model);
        EXPECT_EQ(model.parent(), fighter.modelTransform.Get());
        EXPECT_EQ(presenter.GetObject().parent(), fighter.modelTransform.Get());
        EXPECT_EQ(model.transform().localScale, fighter.m_baseModelScale);
        EXPECT_NE(presenter.damageTakenParticle(), nullptr);

        // The Ref turns false once its presenter is destroyed, so it can still be asked after the
        // Destroy below. `presenter`, `model` and `fighter` are plain references and must not be
        // touched from there on.
        const Ref<EntityPresenter> kept(&presenter);
        engine.Destroy(&fighter.GetObject());
        EXPECT_FALSE(kept) << "the presentation is destroyed with its fighter";
    }
}

TEST_F(EntityPresenterTest, AFighterWhoseModelGoesFightsOnUndressed)
{
    ASensibleEntity& fighter = Spawn("Kops");
    engine.Destroy(&PresenterOf(fighter).GetObject());
    // presenter() hands back a reference, so an object must still stand behind it with the dressed
    // one gone; the cast giving null shows that it is no EntityPresenter.
    EXPECT_EQ(dynamic_cast<EntityPresenter*>(&fighter.presenter()), nullptr);
    fighter.SetCurrentEntityState(EntityState::Dead);
    // Four seconds outlast the 3.7 s by which the dressed fighter of the death test has shrunk
    // away, so a death step that still reached for the destroyed model would run within this time.
    RunSeconds(4.0f);
    EXPECT_TRUE(fighter.IsDead());
}

TEST_F(EntityPresenterTest, TheFightsAnimatorCallsReachTheModel)
{
    ASensibleEntity& fighter = Spawn("Kops");
    EntityPresenter& presenter = PresenterOf(fighter);
    Animator& animator = *presenter.model()->m_animator;

    presenter.SetAnimatorBool("Move", true);
    presenter.SetAnimatorFloat("AttackCastTimeMultiplier", 1.6f);
    presenter.SetAnimatorTrigger("attack");
    presenter.SetAnimatorTrigger("ability");
    presenter.ResetAnimatorTrigger("ability");
    presenter.SetAnimatorSpeed(0.0f);
    presenter.SetAnimatorUnscaledTime(true);
    EXPECT_TRUE(animator.GetBool("Move"));
    EXPECT_FLOAT_EQ(animator.GetFloat("AttackCastTimeMultiplier"), 1.6f);
    EXPECT_TRUE(animator.GetTrigger("attack"));
    EXPECT_FALSE(animator.GetTrigger("ability"));
    EXPECT_EQ(animator.speed(), 0.0f);
    EXPECT_EQ(animator.updateMode, Animator::UpdateMode::UnscaledTime);

    presenter.ResetAnimator();
    EXPECT_FALSE(animator.GetBool("Move"));
    // The multiplier goes back from 1.6 to 1, not to 0; a reset that zeroed every parameter would
    // fail here.
    EXPECT_FLOAT_EQ(animator.GetFloat("AttackCastTimeMultiplier"), 1.0f);
}

TEST_F(EntityPresenterTest, StencilNumbersGiveEachMaterialGroupItsOwnCopy)
{
    ASensibleEntity& first = Spawn("Kops");
    ASensibleEntity& second = Spawn("Brutos", {1.0f, 0.0f, 0.0f});
    first.SetStencilRef(5);
    second.SetStencilRef(6);
    // The second number on the same fighter is the point of the test: with an authored value of 0
    // the copy must read 7, where adding onto the earlier copy would give 5 + 7 = 12.
    first.SetStencilRef(7);

    const auto& groups = PresenterOf(first).materialToSpriteRenderer();
    ASSERT_FALSE(groups.empty());
    std::size_t sprites = 0;
    for (const auto& group : groups)
    {
        sprites += group.renderers.size();
        for (const auto& renderer : group.renderers)
            EXPECT_EQ(renderer->sharedMaterial(), group.copy) << "one copy shared by the group";
        const float authored = group.authored ? *group.authored->GetFloat("_Stencil_Ref") : 0.0f;
        EXPECT_FLOAT_EQ(*group.copy->GetFloat("_Stencil_Ref"), authored + 7.0f)
            << "a second number starts from the authored material again";
    }
    // The group sizes must add up to the fighter's sprite count, so a renderer left out of the
    // grouping makes the total fall short.
    EXPECT_EQ(sprites, first.GetObject().GetComponentsInChildren<SpriteRenderer>(true).size());
    EXPECT_NE(groups.front().copy, PresenterOf(second).materialToSpriteRenderer().front().copy);
}

TEST_F(EntityPresenterTest, DeathShrinksAndFadesOnGameTimeAndAReviveUndoesIt)
{
    ASensibleEntity& fighter = Spawn("Kops");
    fighter.SetStencilRef(5);
    EntityPresenter& presenter = PresenterOf(fighter);
    Object& model = *fighter.m_characterModel;
    Object& chest = *fighter.pivotTransform;
    const Animator& animator = *presenter.model()->m_animator;

    fighter.SetCurrentEntityState(EntityState::Dead);
    EXPECT_FALSE(presenter.colliderEnabled());
    EXPECT_TRUE(animator.GetBool("Death"));
    // Game time since the death is what counts from here: 1.4 s now, 2.6 s after the next unfrozen
    // run and 3.7 s after the last, which brackets the 1.5 s wait and the model's start at 2.5 s.
    RunSeconds(1.4f);
    EXPECT_FLOAT_EQ(OpacityOf(presenter), 1.0f) << "the fades wait 1.5 s";
    EXPECT_EQ(chest.transform().localScale, Vec3::One());

    // Frames still run at scale 0 but add no game time; five seconds would finish the tweens if
    // they ran on real time. The scale must return to 1 before the next run, or the death would
    // not go on.
    engine.time().timeScale = 0.0f;
    RunSeconds(5.0f);
    EXPECT_FLOAT_EQ(OpacityOf(presenter), 1.0f) << "a frozen fight freezes its deaths";
    engine.time().timeScale = 1.0f;

    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(OpacityOf(presenter), 0.0f);
    EXPECT_FLOAT_EQ(chest.transform().localScale.x, 0.0f);
    EXPECT_GT(model.transform().localScale.x, 0.5f) << "the model shrinks from 2.5 s";
    RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(model.transform().localScale.x, 0.0f);

    fighter.Revive();
    RunSeconds(0.5f);
    EXPECT_TRUE(presenter.colliderEnabled());
    EXPECT_FALSE(animator.GetBool("Death"));
    EXPECT_FLOAT_EQ(OpacityOf(presenter), 1.0f);
    EXPECT_EQ(model.transform().localScale, fighter.m_baseModelScale);
    EXPECT_EQ(chest.transform().localScale, Vec3::One());
}

TEST_F(EntityPresenterTest, AReviveDuringTheDeathTweensStopsThemForGood)
{
    ASensibleEntity& fighter = Spawn("Kops");
    fighter.SetStencilRef(5);
    EntityPresenter& presenter = PresenterOf(fighter);
    fighter.SetCurrentEntityState(EntityState::Dead);
    // Two seconds land after the 1.5 s wait of the fades and before the model's shrink at 2.5 s,
    // so one tween is running and another still pending at the revive. The 3 s afterwards reach 5
    // s, past the 3.7 s mark, where a surviving tween would have left the opacity or the scale at
    // 0.
    RunSeconds(2.0f);
    fighter.Revive();
    RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(OpacityOf(presenter), 1.0f);
    EXPECT_EQ(fighter.m_characterModel->transform().localScale, fighter.m_baseModelScale);
}

TEST_F(EntityPresenterTest, FlashCastRaiseAndTargetLine)
{
    ASensibleEntity& fighter = Spawn("Kops");
    ASensibleEntity& target = Spawn("MonsterSlime", {2.0f, 0.0f, 0.0f}, CombatSide::Enemy);
    EntityPresenter& presenter = PresenterOf(fighter);
    auto* first = presenter.model()->GetObject().GetComponentInChildren<SpriteRenderer>();
    // Copied before the flash, since the flash changes the renderer's own color and must give this
    // value back.
    const Color authored = first->color;

    presenter.SetDebugFlash(true);
    EXPECT_EQ(first->color, Color::White());
    presenter.SetDebugFlash(false);
    EXPECT_EQ(first->color, authored);

    presenter.SetSpriteSorter(true);
    for (const auto& sprite : presenter.model()->m_isometricSpriteSorter->sprites())
        EXPECT_EQ(sprite->renderer->sortingLayerName, "UI");
    presenter.SetSpriteSorter(false);
    EXPECT_EQ(first->sortingLayerName, "Default");

    EXPECT_EQ(presenter.targetLine(), nullptr) << "made on the first target of a debug fight";
    presenter.InitTargetLine(fighter.pivotTransform.Get(), target.pivotTransform.Get(), true);
    ASSERT_NE(presenter.targetLine(), nullptr);
    EXPECT_EQ(presenter.targetLine()->m_to.Get(), target.pivotTransform.Get());
    EXPECT_TRUE(presenter.targetLine()->m_entitySide);
}

TEST_F(EntityPresenterTest, HitsPlayTheHitEffect)
{
    ASensibleEntity& fighter = Spawn("Kops");
    EntityPresenter& presenter = PresenterOf(fighter);
    ASSERT_NE(presenter.damageTakenParticle(), nullptr);
    // Checked before the hit, so that the playing state seen afterwards comes from PlayDamageTaken
    // and not from the spawn.
    EXPECT_FALSE(presenter.damageTakenParticle()->isPlaying());
    presenter.PlayDamageTaken();
    EXPECT_TRUE(presenter.damageTakenParticle()->isPlaying());
}

} // namespace
} // namespace ostrel::testing
