// The spell visual sequencer, one-use visuals and mark visuals on the battlefield: real-time
// sequences through a spell focus's frozen time, visuals that stop and destroy themselves, mark
// stages, unparented visuals going with the fight, and the shipped visual content.
#include "staging/SpellVisualSystem.h"
#include "combat/AHeroicEntity.h"
#include "engine/io/ContentFolder.h"
#include "engine/json/JsonText.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "framework/Math2D.h"
#include "staging/Grid.h"
#include "staging/InstancedSpellVisualSystem.h"
#include "staging/MarkVisualSystem.h"
#include "staging/SpellVisualContent.h"
#include "staging/SpellVisuals.h"
#include "tests/support/BattlefieldScene.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace ostrel::testing
{
namespace
{

// Fighters are spawned on ally spots whichever side they would fight on. The tests drive the
// visuals directly and advance the engine in frames of 1/60 s, so the waits below are frame counts
// chosen just before or just after a moment.
class SpellVisualSystemTest : public ::testing::Test
{
protected:
    // The fighter is spawned under the manager's object but not entered in playerEntities, so a
    // test that needs it in the fight's list has to add it. The spot is an index into the grid's
    // ally spots and is not checked here.
    ASensibleEntity& Spawn(const char* id, std::size_t spot)
    {
        CombatManager& manager = *scene.battlefield.combatManager;
        auto* ports = manager.GetObject().GetComponent<BattlefieldPorts>();
        ASensibleEntity* entity = ports->spawner.Spawn(
            id, manager.GetObject(), scene.battlefield.grid->allySpots()[spot].position, manager);
        EXPECT_NE(entity, nullptr);
        return *entity;
    }

    // A sequencer whose cast and launch steps each play one particle system of its own.
    SpellVisualSystem& Sequencer(ParticleSystem*& cast, ParticleSystem*& launch)
    {
        Engine::BuildScope build(scene.engine);
        Object* root = scene.engine.CreateObject("sequencer");
        cast = scene.engine.CreateObject("cast", root)->AddComponent<ParticleSystem>();
        launch = scene.engine.CreateObject("launch", root)->AddComponent<ParticleSystem>();
        // Both systems must be silent until their step starts them; if they played on awake,
        // isEmitting would be true from the beginning and prove nothing.
        cast->playOnAwake = launch->playOnAwake = false;
        auto* sequencer = root->AddComponent<SpellVisualSystem>();
        SpellVisualSystem::Effect castStep;
        castStep.particleSystem = cast;
        SpellVisualSystem::Effect launchStep;
        launchStep.particleSystem = launch;
        // At 60 frames a second this delay is 12 frames, which is what the frame counts in the
        // tests are built around.
        sequencer->m_spellVisual.castDelay = 0.2f;
        sequencer->m_spellVisual.cast = {castStep};
        sequencer->m_spellVisual.launch = {launchStep};
        return *sequencer;
    }

    BattlefieldScene scene;
};

// The cast comes at 0.2 s and the launch at 0.5 s, both counted from PlaySpell and not one after
// the other; a launch counted from the cast step would come at 0.7 s and miss the last check.
TEST_F(SpellVisualSystemTest, CastAndLaunchRunOnRealTimeWhileTheFightIsFrozen)
{
    ASensibleEntity& caster = Spawn("Kops", 2);
    ASensibleEntity& first = Spawn("Lyra", 5);
    ASensibleEntity& second = Spawn("Izael", 8);
    ParticleSystem* cast = nullptr;
    ParticleSystem* launch = nullptr;
    SpellVisualSystem& sequencer = Sequencer(cast, launch);
    // Scaled time is stopped before the spell begins, so whatever advances from here on has to be
    // counting real time.
    scene.engine.time().timeScale = 0.0f;

    sequencer.PlaySpell({Ref<AEntity>(&first), Ref<AEntity>(&second)}, 0.5f, &caster);
    // Each target has a routine of its own, hence two for one spell; both are finished once the
    // launch has played.
    EXPECT_EQ(sequencer.runningSpellRoutines(), 2u);
    scene.engine.RunFrames(11); // 0.18 s
    EXPECT_FALSE(cast->isEmitting());
    // 13 frames are 0.217 s, just past the cast delay of 0.2 s, where 11 frames were just short of
    // it.
    scene.engine.RunFrames(2);
    EXPECT_TRUE(cast->isEmitting());
    EXPECT_FALSE(launch->isEmitting());
    scene.engine.RunFrames(16); // 0.48 s
    EXPECT_FALSE(launch->isEmitting());
    scene.engine.RunFrames(3); // 0.53 s
    EXPECT_TRUE(launch->isEmitting());
    EXPECT_EQ(sequencer.runningSpellRoutines(), 0u);
}

// The two targets give two waiting routines, and the single StopSpell has to end both; one left
// over would still start the shared launch system.
TEST_F(SpellVisualSystemTest, ACancelBeforeTheLaunchStopsEveryTargetsLaunch)
{
    ASensibleEntity& caster = Spawn("Kops", 2);
    ASensibleEntity& target = Spawn("Lyra", 5);
    ParticleSystem* cast = nullptr;
    ParticleSystem* launch = nullptr;
    SpellVisualSystem& sequencer = Sequencer(cast, launch);

    sequencer.PlaySpell({Ref<AEntity>(&target), Ref<AEntity>(&caster)}, 0.5f, &caster);
    // 18 frames are 0.3 s, after the cast at 0.2 s and before the launch at 0.5 s.
    scene.engine.RunFrames(18);
    sequencer.StopSpell();
    // The total is now 48 frames or 0.8 s, well past the launch time, so a launch that was not
    // cancelled would have shown. The cast particles play on, since the cancel concerns what has
    // not yet started.
    scene.engine.RunFrames(30);
    EXPECT_TRUE(cast->isPlaying());
    EXPECT_FALSE(launch->isEmitting());
}

TEST_F(SpellVisualSystemTest, APassiveLaunchesTheFrameAfterItsCast)
{
    ASensibleEntity& caster = Spawn("Kops", 2);
    ParticleSystem* cast = nullptr;
    ParticleSystem* launch = nullptr;
    SpellVisualSystem& sequencer = Sequencer(cast, launch);
    // With no delay the cast step runs inside PlaySpell itself, which is why it is checked before
    // a frame has passed. The launch still waits for the next frame, even with a cast time of 0.
    sequencer.m_spellVisual.castDelay = 0.0f;

    sequencer.PlaySpell({Ref<AEntity>(&caster)}, 0.0f, &caster);
    EXPECT_TRUE(cast->isEmitting());
    EXPECT_FALSE(launch->isEmitting());
    scene.engine.RunFrames(1);
    EXPECT_TRUE(launch->isEmitting());
}

// Two copies of one template differ only in the settings given here: a duration of 0 stops at the
// next frame, and a negative one has no timed stop. Stopping and destroying are separate steps,
// with destroyDelay between them.
TEST_F(SpellVisualSystemTest, AnInstancedVisualStopsAfterItsDurationAndDestroysItself)
{
    ASensibleEntity& origin = Spawn("Kops", 2);
    Ref<Object> timed(scene.engine.Instantiate("V.Stun"));
    Ref<Object> endless(scene.engine.Instantiate("V.Stun"));
    auto* visual = timed->GetComponent<InstancedSpellVisualSystem>();
    ASSERT_NE(visual, nullptr);
    // Set before StartVisual, so the short delay already holds when the visual stops one frame
    // later.
    visual->destroyDelay = 0.5f;
    visual->StartVisual(&origin, 0.0f);
    endless->GetComponent<InstancedSpellVisualSystem>()->StartVisual(&origin, -1.0f);
    EXPECT_FALSE(visual->stopped());
    scene.engine.RunFrames(1);
    EXPECT_TRUE(visual->stopped());
    // Stopped, it sits under the fight's root, so clearing the fight removes it.
    EXPECT_EQ(timed->parent(), &scene.battlefield.combatManager->GetObject());

    // Blends and delays are scaled: frozen time holds the destruction.
    scene.engine.time().timeScale = 0.0f;
    // 60 frames are a full second of real time, twice the destroy delay, so a delay counted in
    // real time would have removed the object here.
    scene.engine.RunFrames(60);
    EXPECT_TRUE(timed);
    scene.engine.time().timeScale = 1.0f;
    // 31 frames are 0.517 s of scaled time, just enough to complete the delay of 0.5 s.
    scene.engine.RunFrames(31);
    EXPECT_FALSE(timed);
    // Five more seconds pass, and the visual started with -1 still runs.
    scene.engine.RunFrames(300);
    EXPECT_FALSE(endless->GetComponent<InstancedSpellVisualSystem>()->stopped());
}

// The arrow brings a line trail and the feather a particle wake, two kinds that end differently:
// the first fades by its own time, the second stops emitting and goes after its duration.
// KeepTrails has to deal with both.
TEST_F(SpellVisualSystemTest, AProjectilesTrailsStayWhereItEndedUntilTheyFade)
{
    CombatManager& manager = *scene.battlefield.combatManager;
    auto* visuals = manager.GetObject().GetComponent<SpellVisuals>();
    ASSERT_NE(visuals, nullptr);
    // Bare objects stand in for projectiles, so the test moves and destroys them itself without a
    // shot being fired.
    Ref<Object> arrow(scene.engine.CreateObject("projectile", &manager.GetObject()));
    Ref<Object> feather(scene.engine.CreateObject("projectile", &manager.GetObject()));
    visuals->PlayDeliveryVisual("V.Arrow", *arrow, nullptr, -1.0f);
    visuals->PlayDeliveryVisual("V.Feather", *feather, nullptr, 1.0f);
    auto* trail = arrow->GetComponentInChildren<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    Ref<Object> trailObject(&trail->GetObject());
    auto* wake = feather->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(wake, nullptr);
    // Both lengths are copied out as plain numbers, so the waits at the end do not have to read
    // from components that may already be gone.
    const float trailTime = trail->time;
    const float wakeTime = wake->duration;
    Ref<Object> wakeObject(&wake->GetObject());
    // A projectile's visual takes its caster's facing on z.
    EXPECT_EQ(arrow->GetComponentInChildren<InstancedSpellVisualSystem>()->GetTransform().localScale.z,
              -1.0f);

    // A trail gains points by moving, so the arrow is carried 0.1 along x for each of ten frames,
    // one unit in all.
    for (int frame = 0; frame < 10; ++frame)
    {
        arrow->transform().localPosition = arrow->transform().localPosition + Vec3(0.1f, 0.0f, 0.0f);
        scene.engine.RunFrames(1);
    }
    EXPECT_GT(trail->positionCount(), 1u);
    // Taken after the last move and before the trail changes parent, so the later comparison shows
    // that it kept its world position.
    const Vec3 end = trail->GetTransform().GetPosition();
    // This must come before the projectiles are destroyed: destroying an object takes its children
    // along, so the trails have to move to the fight's root first.
    visuals->KeepTrails(*arrow);
    visuals->KeepTrails(*feather);
    scene.engine.Destroy(arrow.Get());
    scene.engine.Destroy(feather.Get());
    scene.engine.RunFrames(1);

    // The trails outlive their projectiles, where they ended, and stop growing.
    ASSERT_TRUE(trailObject && wakeObject);
    EXPECT_EQ(trailObject->parent(), &manager.GetObject());
    EXPECT_EQ(trail->GetTransform().GetPosition(), end);
    EXPECT_FALSE(wake->isEmitting());
    // The extra 0.05 s is three frames of margin past the fade time.
    scene.RunSeconds(trailTime + 0.05f);
    EXPECT_FALSE(trailObject);
    // The wake has also had the trail's wait behind it, so by now more than its own duration has
    // passed since it stopped.
    scene.RunSeconds(wakeTime);
    EXPECT_FALSE(wakeObject);
}

// ForceStop acts within the call: the visual counts as stopped and has changed parent before
// another frame runs, although it was started for 5 s.
TEST_F(SpellVisualSystemTest, AForcedStopCancelsTheTimedOneAndDetaches)
{
    ASensibleEntity& origin = Spawn("Kops", 2);
    Object* chest = origin.pivotTransform.Get();
    // Placed as a child of the chest, so the later parent check shows a real move away from the
    // fighter and not the parent it began with.
    Ref<Object> placed(scene.engine.Instantiate("V.Shield", chest->transform().GetPosition(), 0.0f, chest));
    auto* visual = placed->GetComponent<InstancedSpellVisualSystem>();
    visual->StartVisual(&origin, 5.0f);
    visual->ForceStop();
    EXPECT_TRUE(visual->stopped());
    EXPECT_EQ(placed->parent(), &scene.battlefield.combatManager->GetObject());
    // Once detached, the visual no longer hangs on its fighter; sitting under the fight's root is
    // what lets this call remove it.
    scene.battlefield.combatManager->ClearAllEntity();
    scene.engine.RunFrames(1);
    EXPECT_FALSE(placed);
}

// The link hangs on the target's chest while its far end belongs to the origin, so the line's
// second point has to be worked out again as the origin moves.
TEST_F(SpellVisualSystemTest, ALinkLineFollowsItsOrigin)
{
    ASensibleEntity& origin = Spawn("Yola", 2);
    ASensibleEntity& target = Spawn("Kops", 8);
    Object* chest = target.pivotTransform.Get();
    Object* link = scene.engine.Instantiate("V.Link", chest->transform().GetPosition(), 0.0f, chest);
    link->GetComponent<InstancedSpellVisualSystem>()->StartVisual(&origin, -1.0f);
    const auto* line = link->GetComponentInChildren<LineRenderer>();
    ASSERT_NE(line, nullptr);
    // Only the origin moves, by one unit along x. The link's own position stays, so a line set
    // once at the start would be off by 1 in x.
    origin.GetObject().transform().SetPosition(origin.GetObject().transform().GetPosition() + Vec3(1, 0, 0));
    scene.engine.RunFrames(1);
    // Line points are offsets from the link, not world positions: an origin chest at (3, 2) and a
    // link at (1, 1) would give (2, 1).
    const Vec3 expected = origin.pivotTransform->transform().GetPosition() - link->transform().GetPosition();
    ASSERT_EQ(line->positions.size(), 2u);
    EXPECT_NEAR(line->positions[1].x, expected.x, 1e-4f);
    EXPECT_NEAR(line->positions[1].y, expected.y, 1e-4f);
}

// Stages count from 1 and pips from 0, so stage n lights pip n - 1. Going from 1 straight to 3 has
// to play the skipped second stage as well.
TEST_F(SpellVisualSystemTest, MarkStagesPlayOnceEachUpToTheCount)
{
    ASensibleEntity& target = Spawn("Kops", 2);
    ASensibleEntity& origin = Spawn("Neit", 5);
    Object* object = scene.engine.Instantiate("M.Brand", {}, 0.0f, target.pivotTransform.Get());
    auto* mark = object->GetComponent<MarkVisualSystem>();
    // The pip is looked up by name at each call, so the answer is its state at that moment. A
    // missing child would be read through a null pointer, so the template must have pip0 to pip3.
    const auto pip = [object](int i) { return object->FindChild("pip" + std::to_string(i))->activeSelf(); };
    mark->Init(&target, &origin);
    mark->UpdateStage(1);
    EXPECT_TRUE(pip(0));
    EXPECT_FALSE(pip(1));
    mark->UpdateStage(3);
    EXPECT_TRUE(pip(1));
    EXPECT_TRUE(pip(2));
    EXPECT_FALSE(pip(3));
    // The count may also go down; the mark then reports the lower stage, and no later pip lights
    // up.
    mark->UpdateStage(2);
    EXPECT_EQ(mark->currentStage(), 2);
    EXPECT_FALSE(pip(3));
    // Triggering uses the mark up: the burst plays and the first pip goes dark.
    mark->Trigger();
    EXPECT_TRUE(object->FindChild("pop")->GetComponent<ParticleSystem>()->isEmitting());
    EXPECT_FALSE(pip(0));
}

// Left unattached, the visual would have no fighter to disappear with. It is put under the fight's
// root instead, so clearing the fight takes it along.
TEST_F(SpellVisualSystemTest, AnUnparentedSequencerVisualGoesWithTheFight)
{
    ASensibleEntity& caster = Spawn("Yola", 2);
    ASensibleEntity& target = Spawn("Kops", 8);
    SpellVisualSystem::Effect effect;
    effect.mode = SpellVisualSystem::Effect::Mode::Instantiate;
    effect.instantiateInfo.templateToInstanciate = "V.SoulHarvest";
    effect.instantiateInfo.attachToTarget = false;
    // A static call that needs no sequencer: the effect list, a caster and a target are enough.
    SpellVisualSystem::PlayEffects({effect}, &caster, &target);
    auto instances = scene.engine.FindAllOfType<InstancedSpellVisualSystem>();
    // Spawning the two fighters must not create an instance of this type, or the count would not
    // be 1 and index 0 might be another visual.
    ASSERT_EQ(instances.size(), 1u);
    Ref<Object> placed(&instances[0]->GetObject());
    EXPECT_EQ(placed->parent(), &scene.battlefield.combatManager->GetObject());
    scene.battlefield.combatManager->ClearAllEntity();
    scene.engine.RunFrames(1);
    EXPECT_FALSE(placed);
}

// A step mixes two clocks: the delay before it starts runs on real time, while its blends use
// scaled time. The same freeze therefore lets the first pass and holds the second.
TEST_F(SpellVisualSystemTest, BlendsFreezeWithTheFightWhileRealTimeDelaysRunOn)
{
    ASensibleEntity& target = Spawn("Kops", 2);
    Object* glow = scene.engine.CreateObject("glow");
    auto* sprite = glow->AddComponent<SpriteRenderer>("fx/dot");
    sprite->SetSharedMaterial(EntityPresenter::NewPlainSpriteMaterial());
    // The object starts inactive, so its becoming active marks the moment the step begins.
    glow->SetActive(false);
    SpellVisualSystem::Effect step;
    step.type = SpellVisualSystem::Effect::Type::Renderer;
    step.renderer = sprite;
    step.delay = 0.25f;
    SpellVisualSystem::Blend fade;
    fade.type = SpellVisualSystem::Blend::Type::Float;
    fade.shaderProperty = "_Opacity";
    fade.floatValues = {1.0f, 0.0f};
    fade.duration = 0.5f;
    step.blends = {fade};
    scene.engine.time().timeScale = 0.0f;

    SpellVisualSystem::PlayEffects({step}, &target, &target);
    // 14 frames are 0.233 s, just short of the 0.25 s delay; two more make 0.267 s.
    scene.engine.RunFrames(14);
    EXPECT_FALSE(glow->activeSelf()) << "the real-time delay is not over";
    scene.engine.RunFrames(2);
    ASSERT_TRUE(glow->activeSelf());
    // The first value of the blend is written as soon as the step starts, even though its clock
    // stands still.
    EXPECT_FLOAT_EQ(*sprite->material().GetFloat("_Opacity"), 1.0f);
    scene.engine.RunFrames(60);
    EXPECT_FLOAT_EQ(*sprite->material().GetFloat("_Opacity"), 1.0f) << "the blend waits for the fight";
    scene.engine.time().timeScale = 1.0f;
    // 32 frames are 0.533 s, past the blend's 0.5 s, so the last value holds exactly and is not
    // overshot.
    scene.engine.RunFrames(32);
    EXPECT_FLOAT_EQ(*sprite->material().GetFloat("_Opacity"), 0.0f);
}

// One row is a kind of step with and without blends and the state expected at two moments. Which
// state is read depends on the type: the object being active for a renderer, the system emitting
// for particles.
struct StepRow
{
    const char* name;
    SpellVisualSystem::Effect::Type type;
    SpellVisualSystem::Effect::Mode mode;
    bool blends;
    bool activeOrEmittingAtOnce; // right after the step starts
    bool activeOrEmittingAtEnd;  // once its blends are over
};

// Blends delay a Stop but not a Play: a stopping step stays visible until its last blend is over,
// while one without blends is gone within the first frame.
TEST_F(SpellVisualSystemTest, RendererAndParticleStepsPlayAndStopAfterTheirBlends)
{
    using Type = SpellVisualSystem::Effect::Type;
    using Mode = SpellVisualSystem::Effect::Mode;
    ASensibleEntity& target = Spawn("Kops", 2);
    const StepRow rows[] = {
        {"renderer play", Type::Renderer, Mode::Play, false, true, true},
        {"renderer play with blends", Type::Renderer, Mode::Play, true, true, true},
        {"renderer stop", Type::Renderer, Mode::Stop, false, false, false},
        {"renderer stop after blends", Type::Renderer, Mode::Stop, true, true, false},
        {"particles play", Type::ParticleSystem, Mode::Play, false, true, true},
        {"particles play with blends", Type::ParticleSystem, Mode::Play, true, true, true},
        {"particles stop", Type::ParticleSystem, Mode::Stop, false, false, false},
        {"particles stop after blends", Type::ParticleSystem, Mode::Stop, true, true, false},
    };
    // Each row gets a new object that carries both a sprite and a particle system, so nothing from
    // an earlier row can affect the result, and the step's type alone decides which of the two is
    // driven.
    for (const StepRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        Engine::BuildScope build(scene.engine);
        Object* object = scene.engine.CreateObject(row.name);
        auto* sprite = object->AddComponent<SpriteRenderer>("fx/dot");
        sprite->SetSharedMaterial(EntityPresenter::NewPlainSpriteMaterial());
        auto* particles = object->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->looping = true;
        if (row.mode == Mode::Stop)
            particles->Play();
        // A Stop row has to begin active and playing, and a Play row inactive and silent;
        // otherwise the expected state would hold even if the step did nothing.
        object->SetActive(row.mode == Mode::Stop);
        SpellVisualSystem::Effect step;
        step.type = row.type;
        step.mode = row.mode;
        step.renderer = sprite;
        step.particleSystem = particles;
        SpellVisualSystem::Blend blend;
        blend.type = SpellVisualSystem::Blend::Type::Float;
        // One blend names both a shader property and a particle property. A renderer step uses the
        // first and a particle step the second, so the same blend serves every row.
        blend.shaderProperty = "_Opacity";
        blend.particleSystemProperty = SpellVisualSystem::Blend::ParticleSystemProperty::RateOverTime;
        blend.floatValues = {4.0f, 2.0f};
        blend.duration = 0.25f;
        // Straight from 4 to 2 along an authored curve.
        blend.custom = true;
        blend.customCurve = AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
        if (row.blends)
            step.blends = {blend};
        const auto shown = [&]
        { return row.type == Type::Renderer ? object->activeSelf() : particles->isEmitting(); };

        scene.engine.RunFrames(1);
        SpellVisualSystem::PlayEffects({step}, &target, &target);
        scene.engine.RunFrames(1);
        EXPECT_EQ(shown(), row.activeOrEmittingAtOnce);
        // Eight frames have run, 0.133 s of the 0.25 s blend. On a straight line from 4 to 2 that
        // gives 4 - 2 x 0.533 = 2.93, and one frame less gives 3.07; the tolerance of 0.15 around
        // 3 takes in both.
        scene.engine.RunFrames(7); // halfway through the blend, 1 / 60 s late
        if (row.blends && row.type == Type::ParticleSystem)
        {
            EXPECT_NEAR(particles->rateOverTime, 3.0f, 0.15f);
        }
        if (row.blends && row.type == Type::Renderer)
        {
            EXPECT_NEAR(*sprite->material().GetFloat("_Opacity"), 3.0f, 0.15f);
        }
        // 18 frames in all are 0.3 s, so the 0.25 s blend is over and a Stop that waited for it
        // has taken effect.
        scene.engine.RunFrames(10);
        EXPECT_EQ(shown(), row.activeOrEmittingAtEnd);
    }
}

// The flags are copied straight into the effect's settings. The first picks the fighter the visual
// is placed at, the second whether it becomes a child there, and the third turns it along the line
// from caster to target.
struct PlacementCase
{
    const char* name;
    bool useTargetPosition;
    bool attachToTarget;
    bool direction;
};

// At the target the visual sits on the chest pivot; at the caster it follows fromPosition, here
// the feet, which is the fighter's own position. Attached ones hang on that same object, loose
// ones on the fight's root.
TEST_F(SpellVisualSystemTest, AnInstanceIsPlacedAtItsAnchorAndFacesItsTravel)
{
    ASensibleEntity& caster = Spawn("Yola", 2);
    ASensibleEntity& target = Spawn("Kops", 8);
    const PlacementCase cases[] = {
        {"on the target, attached", true, true, false},
        {"on the target, loose, facing the travel", true, false, true},
        {"at the caster, attached", false, true, false},
        {"at the caster, loose, facing the travel", false, false, true},
    };
    for (const PlacementCase& placement : cases)
    {
        SCOPED_TRACE(placement.name);
        SpellVisualSystem::Effect effect;
        effect.mode = SpellVisualSystem::Effect::Mode::Instantiate;
        effect.instantiateInfo.templateToInstanciate = "V.Impact";
        effect.instantiateInfo.useTargetPosition = placement.useTargetPosition;
        effect.instantiateInfo.attachToTarget = placement.attachToTarget;
        effect.instantiateInfo.fromPosition = SpellVisualSystem::Position::Feet;
        if (placement.direction)
            effect.instantiateInfo.rotation = SpellVisualSystem::InstantiateInfo::Rotation::Direction;
        // Visuals of the earlier cases stay in the scene, so the check is that one was added, and
        // the newest is taken from the end of the list.
        const auto before = scene.engine.FindAllOfType<InstancedSpellVisualSystem>();
        SpellVisualSystem::PlayEffects({effect}, &caster, &target);
        const auto after = scene.engine.FindAllOfType<InstancedSpellVisualSystem>();
        ASSERT_EQ(after.size(), before.size() + 1);
        const Object& placed = after.back()->GetObject();
        ASensibleEntity& at = placement.useTargetPosition ? target : caster;
        const Vec3 anchor = placement.useTargetPosition ? at.pivotTransform->transform().GetPosition()
                                                        : at.GetObject().transform().GetPosition();
        EXPECT_NEAR(placed.transform().GetPosition().x, anchor.x, 1e-4f);
        EXPECT_NEAR(placed.transform().GetPosition().y, anchor.y, 1e-4f);
        if (placement.attachToTarget)
            EXPECT_EQ(placed.parent(),
                      placement.useTargetPosition ? at.pivotTransform.Get() : &at.GetObject());
        else
            EXPECT_EQ(placed.parent(), &scene.battlefield.combatManager->GetObject());
        if (placement.direction)
        {
            // The direction runs from caster to target in both cases, but its ends differ: from
            // the caster's feet to the target's chest when placed there, and from feet to feet
            // when placed at the caster.
            const Vec3 travel = placement.useTargetPosition
                                    ? anchor - caster.GetObject().transform().GetPosition()
                                    : target.GetObject().transform().GetPosition() - anchor;
            // The second argument is a point and not a direction, so the travel is added to the
            // anchor before the angle is worked out.
            EXPECT_NEAR(placed.transform().GetRotation(), Math2D::LookAt2DRight(anchor, anchor + travel),
                        1e-3f);
        }
    }
}

// The presenter hands out handles instead of pointers, and the visual is looked up again at each
// use. The test goes through a plain visual, a mark and a link, the three kinds a fighter can be
// given here.
TEST_F(SpellVisualSystemTest, ThePresenterPlacesAndStopsAFightersVisuals)
{
    ASensibleEntity& yola = Spawn("Yola", 2);
    ASensibleEntity& kops = Spawn("Kops", 8);
    // The fighter exposes its presenter through a base type; the cast reaches the members that
    // belong to the staging side.
    auto* presenter = dynamic_cast<EntityPresenter*>(&kops.presenter());
    ASSERT_NE(presenter, nullptr);
    EXPECT_NE(presenter->spellVisualSystem(false), nullptr);
    EXPECT_NE(presenter->spellVisualSystem(true), nullptr);

    const VisualHandle stun = presenter->PlaceVisual("V.Stun", AEntityPresenter::Anchor::Feet);
    ASSERT_NE(presenter->visual(stun), nullptr);
    EXPECT_EQ(presenter->visual(stun)->parent(), &kops.GetObject());
    // The component is fetched while the handle still resolves, so the stop can be checked without
    // asking the presenter for the visual again.
    auto* instance = presenter->visual(stun)->GetComponent<InstancedSpellVisualSystem>();
    presenter->ForceStopVisual(stun);
    EXPECT_TRUE(instance->stopped());
    // A name without a template gives the handle 0, which callers can take to mean that nothing
    // was placed.
    EXPECT_EQ(presenter->PlaceVisual("V.Unknown", AEntityPresenter::Anchor::Chest), 0u);

    // The mark is created at stage 2 directly, without a separate update; raising it to 3 then has
    // to light the third pip, pip2.
    const VisualHandle mark = presenter->InitMarkVisual("M.Brand", &yola, 2);
    ASSERT_NE(presenter->visual(mark), nullptr);
    EXPECT_EQ(presenter->visual(mark)->GetComponent<MarkVisualSystem>()->currentStage(), 2);
    presenter->UpdateMarkStage(mark, 3);
    EXPECT_TRUE(presenter->visual(mark)->FindChild("pip2")->activeSelf());

    auto* yolaPresenter = dynamic_cast<EntityPresenter*>(&yola.presenter());
    ASSERT_NE(yolaPresenter, nullptr);
    // Yola's presenter starts the link, but it hangs on the chest of Kops, so that is where the
    // test looks for it.
    yolaPresenter->PlayPassiveLink("V.Link", kops, 0.5f, 0.0f);
    const auto links = kops.pivotTransform->GetComponentsInChildren<InstancedSpellVisualSystem>();
    ASSERT_FALSE(links.empty());
    // 31 frames are 0.517 s, just past the link's 0.5 s.
    scene.engine.RunFrames(31);
    EXPECT_TRUE(links.back()->stopped()) << "the link lasts the given duration";
}

// Every visual name the shipped fight content gives: its effects, marks, projectiles, areas,
// particles and link lines.
std::set<std::string> NamedVisuals(const nlohmann::json& node)
{
    // A visual under a key that is not listed here goes unnoticed, so a new content field that
    // names a visual has to be added to this set.
    static const std::set<std::string> keys = {
        "visualSystem",    "templateToInstanciate", "projectileVisual",    "aoeVisual",
        "teleportationIn", "teleportationOut",      "damageTakenParticle", "passiveLinkVisual"};
    std::set<std::string> names;
    if (node.is_object())
        for (const auto& [key, value] : node.items())
        {
            // A listed key counts only if its value is a string. The value is searched in either
            // case, so names nested deeper are found too: {"aoeVisual": "A", "list":
            // [{"visualSystem": "B"}]} gives A and B.
            if (keys.contains(key) && value.is_string())
                names.insert(value.get<std::string>());
            names.merge(NamedVisuals(value));
        }
    else if (node.is_array())
        for (const auto& value : node)
            names.merge(NamedVisuals(value));
    // The set holds each name once per call; merging drops those already found, and a plain value
    // such as a number gives an empty set.
    return names;
}

// Content is checked from both ends: names used by the fights must have a record, and records must
// draw known sprites. The first part works on the raw JSON, so a name is caught even where no
// fight would play it.
TEST(SpellVisualContentTest, TheShippedVisualsLoadWithoutProblems)
{
    JsonProblems problems;
    const SpellVisualContent content = SpellVisualContent::Load(ContentFolder::Path(), problems);
    ASSERT_TRUE(problems.empty()) << problems.Lines().front();
    std::vector<std::string> errors;
    // The fighters are needed only to learn which of them have a passive, so the sequencers can be
    // compared with them.
    const auto combat = CombatContent::LoadFolder(ContentFolder::Path() / "combat", errors);
    ASSERT_TRUE(errors.empty());
    // Every hero has a sequencer for its active spell and for its passive.
    for (const char* id :
         {"Kops", "Brutos", "Izael", "Lyra", "Psilo", "Neit", "Damian", "Zhang", "Sahator", "Runar", "Yola"})
        if (const CombatContent::EntityTemplate* entity = combat->FindEntity(id))
        {
            SCOPED_TRACE(id);
            const auto hero = content.sequencers().find(id);
            ASSERT_NE(hero, content.sequencers().end());
            EXPECT_TRUE(hero->second.active.has_value());
            // The two sides must agree both ways: a passive without a sequencer fails, and so does
            // a sequencer for a hero that has no passive.
            EXPECT_EQ(hero->second.passive.has_value(), entity->passive != nullptr);
        }
    // Every visual the fights name has its record.
    std::size_t named = 0;
    for (const auto& file : std::filesystem::directory_iterator(ContentFolder::Path() / "combat"))
        if (file.path().extension() == ".json")
        {
            JsonProblems read;
            const auto json = JsonText::ReadFile(file.path(), file.path().filename().string(), read);
            ASSERT_TRUE(json);
            for (const std::string& name : NamedVisuals(*json))
            {
                // Names are counted per file, so one used in two files counts twice.
                ++named;
                EXPECT_TRUE(content.HasTemplate(name)) << file.path().filename() << ": " << name;
            }
        }
    // A lower limit keeps the loop from passing for want of input: with renamed keys or an empty
    // folder no name would be found and nothing above would have been checked.
    EXPECT_GE(named, 15u);
    // Every sprite they draw is a known one.
    Engine engine;
    // Registration has to come first, because the loops below create every visual by its template
    // name.
    content.RegisterTemplates(engine);
    const auto spritesKnown = [](const Object& root)
    {
        // The flag includes inactive children, so sprites that are hidden until a later stage or
        // step are checked as well.
        for (const SpriteRenderer* sprite : root.GetComponentsInChildren<SpriteRenderer>(true))
            EXPECT_NE(SpriteRegistry::Get().Find(sprite->sprite), nullptr)
                << root.name() << ": " << sprite->sprite;
    };
    for (const auto& [name, record] : content.visuals())
        spritesKnown(*engine.Instantiate(name));
    for (const auto& [name, record] : content.marks())
        spritesKnown(*engine.Instantiate(name));
    // Both sequencers are tried for each hero, and a template that is not registered is skipped;
    // whether it ought to exist was settled by the passive check above.
    for (const auto& [hero, sequencers] : content.sequencers())
        for (const bool passive : {false, true})
            if (engine.templates().Has(SpellVisualContent::SequencerTemplate(hero, passive)))
                spritesKnown(*engine.Instantiate(SpellVisualContent::SequencerTemplate(hero, passive)));
}

// A long fight in which every living hero on the player's side casts again and again. A visual
// that cannot be found is noted by SpellVisuals, so the test reads that list and the log at the
// end instead of watching each spell.
TEST(SpellVisualContentTest, EveryShippedSpellPlaysWithNoMissingVisual)
{
    // Made before the scene, so errors logged while the battlefield is being built are caught too.
    LogCapture log;
    BattlefieldScene scene(nullptr, MidFightSquads());
    ASSERT_TRUE(scene.problems.empty()) << scene.problems.Lines().front();
    auto* visuals = scene.battlefield.combatManager->GetObject().GetComponent<SpellVisuals>();
    ASSERT_NE(visuals, nullptr);
    CombatManager& manager = *scene.battlefield.combatManager;
    // Every hero of the other shipped squads joins the fight too, and every hero casts.
    auto* ports = manager.GetObject().GetComponent<BattlefieldPorts>();
    const char* more[] = {"Neit", "Damian", "Zhang", "Sahator", "Runar", "Yola"};
    // The six extra heroes take ally spots 6 to 11. A spawn that gives null is passed over, so the
    // count of sequencers below does not depend on a particular hero.
    for (std::size_t i = 0; i < std::size(more); ++i)
        if (ASensibleEntity* hero = ports->spawner.Spawn(
                more[i], manager.GetObject(), scene.battlefield.grid->allySpots()[i + 6].position, manager))
        {
            hero->id = more[i];
            hero->SetupDebug(CombatSide::Player);
            // The casting loop walks playerEntities, so a hero that is spawned but not entered
            // here would stand on the field without being made to cast.
            manager.playerEntities.emplace_back(hero);
        }
    std::size_t sequencers = 0;
    // Thirty rounds of one second: energy is refilled and a cast asked for in each, so a spell
    // that is held up in one round gets further chances.
    for (int second = 0; second < 30; ++second)
    {
        // An entry whose fighter has been destroyed gives null, and the cast of null stays null,
        // so it is skipped together with the dead and with fighters that are not heroes.
        for (const Ref<ASensibleEntity>& entity : manager.playerEntities)
            if (auto* hero = dynamic_cast<AHeroicEntity*>(entity.Get()); hero && !hero->IsDead())
            {
                hero->SetCurrentEnergy(100.0f);
                hero->CastActiveSpell();
            }
        scene.RunSeconds(1.0f);
    }
    // Sequencers are counted on the fighters that still exist, inactive ones included. With none
    // at all, an empty list of missing visuals would say nothing about the spells.
    for (const Ref<ASensibleEntity>& entity : manager.playerEntities)
        if (entity)
            sequencers += entity->GetObject().GetComponentsInChildren<SpellVisualSystem>(true).size();
    EXPECT_GT(sequencers, 0u);
    EXPECT_TRUE(visuals->missingVisuals().empty()) << visuals->missingVisuals().front();
    EXPECT_FALSE(Logged(log, LogLevel::Error, {"Spell visuals"}));
}

} // namespace
} // namespace ostrel::testing
