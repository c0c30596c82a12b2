#include "staging/ModelTemplates.h"

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/GameAssets.h"
#include "staging/CharacterModel.h"
#include "staging/IsometricSpriteSorter.h"
#include "staging/RenPassiveVisual.h"
#include "staging/SquadFightEntity.h"
#include "staging/UnmirroredSprite.h"
#include "staging/WeiPassiveVisual.h"

#include <algorithm>
#include <memory>

namespace ostrel
{
namespace
{

using Json = nlohmann::json;
using Record = CharacterModelRecord;

// The weapon glow's material, one for every model that shows it.
const std::shared_ptr<Material>& SharedWeaponMaterial()
{
    static const auto material = std::make_shared<Material>(
        "WeaponGlow",
        std::vector<std::pair<std::string, MaterialValue>>{{"_Fade", 0.0f}, {"_Passive", 0.0f}});
    return material;
}

void AddPassiveVisual(Object& root, const Record& record)
{
    if (record.passiveVisual == Record::PassiveVisual::Ren)
    {
        Object* effect = root.engine().CreateObject("passiveParticles", &root);
        effect->transform().localPosition = {0.0f, 0.5f, 0.0f};
        auto* particles = effect->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->startColor = Color::FromRgb(0x9FE8FF);
        particles->endColor = Color(0.6f, 0.9f, 1.0f, 0.0f);
        particles->shapeRadius = 0.3f;
        root.AddComponent<RenPassiveVisual>()->m_visualEffects.emplace_back(particles);
    }
    else if (record.passiveVisual == Record::PassiveVisual::Wei)
    {
        Object* weapon = root.FindChild("weapon");
        auto* sword = weapon ? weapon->GetComponent<SpriteRenderer>() : nullptr;
        if (!sword)
            return;
        sword->SetSharedMaterial(SharedWeaponMaterial());
        root.AddComponent<WeiPassiveVisual>()->m_sword = sword;
    }
}

} // namespace

ModelTemplates ModelTemplates::Load(const std::filesystem::path& contentFolder, JsonProblems& problems)
{
    ModelTemplates models;
    models.m_records = CharacterModelRecords::Load(contentFolder, problems);
    return models;
}

void ModelTemplates::Read(const Json& list, const std::string& path, JsonProblems& problems)
{
    m_records.Read(list, path, problems);
}

void ModelTemplates::Register(TemplateRegistry& templates, const GameAssets& assets,
                              JsonProblems& problems) const
{
    const auto model = [](const Record& record)
    {
        return [record](Engine& engine, const Json&, Object* parent) -> Object*
        { return &BuildModel(engine, record, parent)->GetObject(); };
    };
    for (const GameAssets::CharacterAssetsSO& hero : assets.characters())
    {
        const Record* record = Find(hero.name);
        if (!record)
        {
            problems.Error("staging/models.json", "no model of the hero " + hero.name);
            continue;
        }
        if (!hero.characterModel.empty())
            templates.Register(hero.characterModel, model(*record));
        if (!hero.squadFightEntity.empty())
            templates.Register(hero.squadFightEntity,
                               [copy = *record](Engine& engine, const Json&, Object* parent)
                               { return BuildSquadFigure(engine, copy, parent); });
    }
    for (const GameAssets::MonsterAssetsSO& monster : assets.monsters())
        if (const Record* record = Find(monster.name))
            templates.Register(MonsterModelTemplate(monster.name), model(*record));
        else
            problems.Error("staging/models.json", "no model of the monster " + monster.name);
}

std::string ModelTemplates::MonsterModelTemplate(std::string_view monsterId)
{
    return "model_" + std::string(monsterId);
}

std::string ModelTemplates::ModelTemplateOf(const GameAssets& assets, std::string_view fighterId)
{
    if (const GameAssets::CharacterAssetsSO* hero = assets.TryGetCharacterAssets(fighterId))
        return hero->characterModel;
    if (assets.TryGetMonsterAssets(fighterId))
        return MonsterModelTemplate(fighterId);
    return {};
}

CharacterModel* ModelTemplates::BuildModel(Engine& engine, const Record& record, Object* parent)
{
    Engine::BuildScope build(engine);
    Object* root = engine.CreateObject("Model_" + record.id, parent);
    auto* model = root->AddComponent<CharacterModel>();
    auto* animator = root->AddComponent<Animator>();
    CharacterModel::AddModelParameters(*animator);
    animator->proceduralPose = true;
    model->m_animator = animator;
    model->autoAttackClip = record.autoAttackClip;
    model->autoAttackClipLength = record.autoAttackClipLength;
    model->attackCastTime = record.attackCastTime;
    model->attackAnimationMultiplier = record.attackAnimationMultiplier;
    model->passiveAutoAttackClip = record.passiveAutoAttackClip;
    model->passiveAutoAttackClipLength = record.passiveAutoAttackClipLength;
    model->passiveAttackCastTime = record.passiveAttackCastTime;

    for (const Record::Part& part : record.parts)
    {
        Object* object = engine.CreateObject(part.name, root);
        object->transform().localPosition = {part.position.x, part.position.y, 0.0f};
        auto* sprite = object->AddComponent<SpriteRenderer>(part.sprite);
        sprite->size = part.size;
        sprite->color = part.color;
        sprite->sortingOrder = part.order;
        if (part.sprite.starts_with("hero/"))
            object->AddComponent<UnmirroredSprite>();
    }
    AddPassiveVisual(*root, record);
    auto* sorter = root->AddComponent<IsometricSpriteSorter>();
    sorter->AddAllSprites();
    model->m_isometricSpriteSorter = sorter;
    return model;
}

Object* ModelTemplates::BuildSquadFigure(Engine& engine, const Record& record, Object* parent)
{
    Engine::BuildScope build(engine);
    Object* root = engine.CreateObject("Squad_" + record.id, parent);
    auto* figure = root->AddComponent<SquadFightEntity>();
    figure->m_characterModel = BuildModel(engine, record, root);
    Object* hit = engine.CreateObject("hitParticles", root);
    hit->transform().localPosition = {0.0f, 0.5f, 0.0f};
    auto* particles = hit->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->looping = false;
    figure->m_hitParticleSystem = particles;
    Object* spawn = engine.CreateObject("projectileSpawn", root);
    spawn->transform().localPosition = {0.4f, 0.9f, 0.0f};
    figure->m_projectileSpawn = spawn;
    return root;
}

} // namespace ostrel
