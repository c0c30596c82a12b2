// Dashes, pushes, pulls, hops and teleports of the sample fighters, the back-line jumps at the
// start of a fight, and Damian's lunge on target selection: where the movers end, how long they
// take, and what comes after.
#include "tests/combat/LivingFixture.h"
#include "tests/combat/ShippedFight.h"

#include "combat/ALivingEntity.h"
#include "combat/CombatManager.h"
#include "engine/io/ContentFolder.h"

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace ostrel::testing
{
namespace
{

using State = ALivingEntity::EntityStateMachine;

float FlatDistance(Vec3 a, Vec3 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Cosine of the angle between two screen-plane vectors (0 when either is zero).
float Alignment(Vec3 a, Vec3 b)
{
    const float la = std::hypot(a.x, a.y);
    const float lb = std::hypot(b.x, b.y);
    return la > 0.0f && lb > 0.0f ? (a.x * b.x + a.y * b.y) / (la * lb) : 0.0f;
}

bool Fighting(State state)
{
    return state == State::Targeting || state == State::Moving || state == State::Attacking;
}

// What the watch hook saw of every fighter in the side lists, frame by frame.
class FightFilm
{
public:
    struct Still
    {
        const ASensibleEntity* who = nullptr;
        std::string id;
        bool player = false;
        Vec3 position;
        Vec3 pivot;
        float scale = 1.0f;
        float range = 0.0f;
        State state = State::None;
        const ASensibleEntity* target = nullptr;
        bool underMovement = false;
        std::uint64_t movement = 0;
        bool alive = false;
        float hp = 0.0f;
    };

    std::function<void(std::uint64_t, const ACombatManager&)> Watcher()
    {
        return [this](std::uint64_t frame, const ACombatManager& manager)
        {
            if (m_frames.size() <= frame)
                m_frames.resize(frame + 1);
            borderMin = manager.borderMin;
            borderMax = manager.borderMax;
            for (const bool player : {true, false})
                for (const Ref<ASensibleEntity>& ref :
                     player ? manager.playerEntities : manager.enemyEntities)
                    if (const ASensibleEntity* entity = ref.Get())
                        m_frames[frame].push_back(Take(*entity, player));
        };
    }

    std::uint64_t Frames() const { return m_frames.size(); }
    bool OnTheField(Vec3 position) const
    {
        return position.x >= borderMin.x && position.x <= borderMax.x && position.y >= borderMin.y &&
               position.y <= borderMax.y;
    }
    const std::vector<Still>& At(std::uint64_t frame) const { return m_frames.at(frame); }

    // The first fighter called `id` on that frame.
    const Still& Of(std::uint64_t frame, const std::string& id) const
    {
        for (const Still& still : At(frame))
            if (still.id == id)
                return still;
        throw std::out_of_range(id + " is not in the fight on frame " + std::to_string(frame));
    }
    const Still& Of(std::uint64_t frame, const ASensibleEntity* who) const
    {
        for (const Still& still : At(frame))
            if (still.who == who)
                return still;
        throw std::out_of_range("a fighter is not in the fight on frame " + std::to_string(frame));
    }

    // The first frame from `from` on where `test` holds for the fighter, or Frames().
    std::uint64_t Next(std::uint64_t from, const ASensibleEntity* who,
                       const std::function<bool(const Still&)>& test) const
    {
        for (std::uint64_t frame = from; frame < Frames(); ++frame)
            if (test(Of(frame, who)))
                return frame;
        return Frames();
    }

    // The first frame on which any fighter fights (targets, walks or attacks).
    std::uint64_t FirstFightingFrame() const
    {
        for (std::uint64_t frame = 0; frame < Frames(); ++frame)
            for (const Still& still : At(frame))
                if (Fighting(still.state))
                    return frame;
        return Frames();
    }

private:
    static Still Take(const ASensibleEntity& entity, bool player)
    {
        Still still;
        still.who = &entity;
        still.id = entity.id;
        still.player = player;
        still.position = entity.GetTransform().GetPosition();
        still.pivot = ALivingEntity::AnchorPosition(entity, AreaOfEffectInfo::Position::Chest);
        still.scale = entity.GetTransform().localScale.x;
        still.underMovement = entity.moveEffectSequence != 0;
        still.movement = entity.moveEffectSequence;
        still.alive = !entity.IsDead();
        still.hp = entity.CurrentHp();
        if (const auto* living = dynamic_cast<const ALivingEntity*>(&entity))
        {
            still.state = living->CurrentStateMachine();
            still.target = living->GetTarget();
            still.range = living->Range();
        }
        return still;
    }

    std::vector<std::vector<Still>> m_frames;
    Vec2 borderMin;
    Vec2 borderMax;
};

// One movement effect on a fighter: the frames it started and ended on (or was replaced by the
// next one on), and on how many frames in between it actually moved (the time stands still
// while a hero casts).
struct Move
{
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t movingFrames = 0;
};

// Every movement effect the fighter went through, in order (one still running at the end of the
// fight is left out).
std::vector<Move> MovesOf(const FightFilm& film, const ASensibleEntity* who)
{
    std::vector<Move> moves;
    for (std::uint64_t frame = 1; frame < film.Frames();)
    {
        const std::uint64_t start = film.Next(frame, who, [](const auto& s) { return s.underMovement; });
        if (start >= film.Frames())
            break;
        const std::uint64_t sequence = film.Of(start, who).movement;
        const std::uint64_t end =
            film.Next(start, who, [sequence](const auto& s) { return s.movement != sequence; });
        if (end >= film.Frames())
            break;
        Move move{start, end, 0};
        for (std::uint64_t f = start; f <= end; ++f)
            if (FlatDistance(film.Of(f, who).position, film.Of(f - 1, who).position) > 1e-5f)
                ++move.movingFrames;
        moves.push_back(move);
        frame = end;
    }
    return moves;
}

bool HasLine(const HeadlessFight::Trace& trace, const std::string& kind, const std::string& id,
             std::uint64_t frame, const std::string& firstField = {})
{
    for (const TraceLine& line : TraceLines(trace, kind, id))
        if (line.frame == frame && (firstField.empty() || line.fields.at(0) == firstField))
            return true;
    return false;
}

class MovementFightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shipped.loaded) << (shipped.errors.empty() ? "" : shipped.errors.front());
    }

    ShippedFight shipped{true};
    FightFilm film;
};

// Damian and the wolves jump to the back line of the other side once they have walked in:
// Damian to x 4.5 behind the monsters, the wolves to -4.5 behind the heroes, each on its own
// row. The tank and the bird stay on their spots.
TEST_F(MovementFightTest, BackLineJumpersLandBehindTheOtherSide)
{
    shipped.Fight(2, 1, {{"Damian", 8}, {"Brutos", 12}}, 1, film.Watcher());
    const std::uint64_t start = film.FirstFightingFrame();
    ASSERT_LT(start + 1, film.Frames());
    ASSERT_GT(start, 36u);
    std::size_t jumpers = 0;
    for (const auto& first : film.At(0))
    {
        // Everyone walks in from 8 to the side of its spot.
        const float spotX = first.position.x + (first.player ? 8.0f : -8.0f);
        const auto& entered = film.Of(start - 36, first.who);
        EXPECT_NEAR(entered.position.x, spotX, 1e-3f) << first.id << " after the entrance";
        const auto& landed = film.Of(start + 1, first.who);
        EXPECT_FLOAT_EQ(landed.position.y, first.position.y) << first.id;
        const bool jumps = first.id == "Damian" || first.id == "MonsterWolf";
        if (jumps)
        {
            ++jumpers;
            EXPECT_NEAR(landed.position.x, first.player ? 4.5f : -4.5f, 1e-3f) << first.id;
        }
        else
            EXPECT_NEAR(landed.position.x, spotX, 1e-3f) << first.id;
    }
    EXPECT_EQ(jumpers, 3u);
}

// The fight starts (the first fighter picks its target) after the entrance and the start delay,
// and a jump phase of 0.6 s (36 frames) later when anyone on either side jumps.
TEST_F(MovementFightTest, TheStartWaitsForTheJumpOnlyWhenSomeoneJumps)
{
    struct Case
    {
        std::int32_t level;
        const char* hero;
        bool jump;
    };
    std::optional<std::uint64_t> plain;
    for (const Case c : {Case{1, "Kops", false}, Case{1, "Damian", true}, Case{2, "Kops", true}})
    {
        FightFilm caseFilm;
        shipped.Fight(1, c.level, {{c.hero, 1}}, 1, caseFilm.Watcher());
        const std::uint64_t start = caseFilm.FirstFightingFrame();
        if (!c.jump)
        {
            // 1.4 s: the entrance and the start delay.
            EXPECT_NEAR(static_cast<double>(start), 84.0, 1.0);
            plain = start;
            continue;
        }
        ASSERT_TRUE(plain);
        EXPECT_NEAR(static_cast<double>(start), static_cast<double>(*plain + 36), 1.0)
            << "1-" << c.level << " " << c.hero;
    }
}

// Kops's cleave throws its victim back 1.5 along the line from Kops, at speed 8: the golem of
// 1-5, which stands still while it fights, lands 1.5 further away within a fifth of a second.
TEST_F(MovementFightTest, KopsCleaveKnocksItsVictimBack)
{
    const auto outcome = shipped.Fight(1, 5, {{"Kops", 1}}, 1, film.Watcher());
    const auto casts = TraceLines(outcome.trace, "cast", "Kops");
    ASSERT_FALSE(casts.empty()) << outcome.trace.events;
    const ASensibleEntity* golem = film.Of(0, "MonsterGolem").who;
    const auto moves = MovesOf(film, golem);
    ASSERT_FALSE(moves.empty());
    const Move knock = moves.front();
    EXPECT_GT(knock.start, casts.front().frame);
    EXPECT_TRUE(HasLine(outcome.trace, "damage", "Kops", knock.start, "MonsterGolem"))
        << "the push comes with the cleave's blow";
    const Vec3 before = film.Of(knock.start - 1, golem).position;
    const Vec3 kops = film.Of(knock.start - 1, "Kops").position;
    const Vec3 after = film.Of(knock.end, golem).position;
    EXPECT_NEAR(FlatDistance(before, after), 1.5f, 0.02f);
    EXPECT_GT(Alignment(after - before, before - kops), 0.999f) << "straight away from Kops";
    EXPECT_NEAR(static_cast<double>(knock.movingFrames), 1.5 / 8.0 * 60.0, 1.5);
}

// Each bite of the wolf hops it 1.5 back from the one it bit, in an arc, in 0.35 s (21 frames).
// The wolf lands behind the heroes near the top edge: a hop that would leave the field is turned
// by steps of 10 degrees until it lands on it.
TEST_F(MovementFightTest, TheWolfHopsBackAfterEveryBite)
{
    const auto outcome = shipped.Fight(1, 2, {{"Brutos", 1}}, 1, film.Watcher());
    const ASensibleEntity* wolf = film.Of(0, "MonsterWolf").who;
    const auto hops = MovesOf(film, wolf);
    const auto bites = TraceLines(outcome.trace, "damage", "MonsterWolf");
    ASSERT_GE(hops.size(), 3u);
    ASSERT_FALSE(bites.empty());
    EXPECT_EQ(hops.front().start, bites.front().frame);
    int turned = 0;
    for (const Move& hop : hops)
    {
        SCOPED_TRACE(hop.start);
        const auto& before = film.Of(hop.start - 1, wolf);
        ASSERT_NE(before.target, nullptr);
        const Vec3 bitten = film.Of(hop.start - 1, before.target).position;
        const Vec3 after = film.Of(hop.end, wolf).position;
        EXPECT_NEAR(FlatDistance(before.position, after), 1.5f, 0.02f);
        EXPECT_TRUE(film.OnTheField(after));
        const float turn =
            std::acos(std::clamp(Alignment(after - before.position, before.position - bitten), -1.0f, 1.0f)) *
            180.0f / 3.14159265f;
        EXPECT_NEAR(turn, 10.0f * std::round(turn / 10.0f), 0.5f);
        const Vec3 away = before.position - bitten;
        const Vec3 straight = before.position + away * (1.5f / std::hypot(away.x, away.y));
        if (turn > 5.0f)
        {
            ++turned;
            EXPECT_FALSE(film.OnTheField(straight)) << "turned although the straight hop fits";
        }
        else
            EXPECT_TRUE(film.OnTheField(straight));
        EXPECT_NEAR(static_cast<double>(hop.movingFrames), 21.0, 1.0);
        // Off the straight line somewhere on the way: it jumps.
        float highest = 0.0f;
        const Vec3 line = after - before.position;
        for (std::uint64_t frame = hop.start; frame < hop.end; ++frame)
        {
            const Vec3 at = film.Of(frame, wolf).position - before.position;
            const float along = std::clamp((at.x * line.x + at.y * line.y) / (1.5f * 1.5f), 0.0f, 1.0f);
            highest = std::max(highest, FlatDistance(at, line * along));
        }
        EXPECT_GT(highest, 0.2f);
    }
    EXPECT_GE(turned, 1) << "no hop met the edge";
}

// The toad's lash (on about a third of its hits) pulls its victim to the toad's own attack
// range (3), wherever it stood, at speed 10.
TEST_F(MovementFightTest, TheToadsLashLeavesItsVictimAtItsRange)
{
    shipped.Fight(1, 3, {{"Brutos", 1}}, 1, film.Watcher());
    const ASensibleEntity* brutos = film.Of(0, "Brutos").who;
    const ASensibleEntity* toad = film.Of(0, "MonsterToad").who;
    const auto pulls = MovesOf(film, brutos);
    ASSERT_GE(pulls.size(), 3u);
    for (const Move& pull : pulls)
    {
        SCOPED_TRACE(pull.start);
        const auto& lasher = film.Of(pull.end, toad);
        ASSERT_NEAR(lasher.range, 3.0f, 1e-4f);
        const float before = FlatDistance(film.Of(pull.start - 1, brutos).position, lasher.position);
        EXPECT_NEAR(FlatDistance(film.Of(pull.end, brutos).position, lasher.position), lasher.range, 0.03f);
        EXPECT_LE(static_cast<double>(pull.movingFrames), std::fabs(3.0 - before) / 10.0 * 60.0 + 2.0);
    }
}

// Shadow Step: Damian vanishes (scale 0), crosses to 1 from the weakest enemy in a fifth of a
// second, reappears, and his backstab (leeching) and vanish (stealth) come on the frame he
// arrives. Against 2-2's toads and birds the fight is not over by then.
TEST_F(MovementFightTest, ShadowStepTeleportsAndFollowsUpWhereItEnds)
{
    const auto outcome = shipped.Fight(2, 2, {{"Damian", 8}, {"Brutos", 12}}, 1, film.Watcher());
    const auto casts = TraceLines(outcome.trace, "cast", "Damian");
    ASSERT_FALSE(casts.empty()) << outcome.trace.events;
    const std::uint64_t cast = casts.front().frame;
    const ASensibleEntity* damian = film.Of(0, "Damian").who;

    // The weakest living enemy when the cast began.
    const FightFilm::Still* victim = nullptr;
    for (const auto& still : film.At(cast - 1))
        if (!still.player && still.alive && (!victim || still.hp < victim->hp))
            victim = &still;
    ASSERT_NE(victim, nullptr);

    const std::uint64_t gone = film.Next(cast, damian, [](const auto& s) { return s.scale == 0.0f; });
    const std::uint64_t back = film.Next(gone, damian, [](const auto& s) { return s.scale == 1.0f; });
    ASSERT_LT(back, film.Frames());
    EXPECT_GE(back - gone, 12u);
    EXPECT_LE(back - gone, 16u);
    const Vec3 spot = film.Of(gone, victim->who).position;
    EXPECT_GT(FlatDistance(film.Of(gone - 1, damian).position, spot), 1.2f);
    EXPECT_NEAR(FlatDistance(film.Of(back, damian).position, spot), 1.0f, 0.02f);
    EXPECT_FALSE(film.Of(back, damian).underMovement);

    EXPECT_TRUE(HasLine(outcome.trace, "buff", "Damian", back, "0")) << outcome.trace.events;
    // The backstab's leech heals only a hurt Damian.
    const bool hurt = film.Of(back - 1, damian).hp < film.Of(0, damian).hp;
    EXPECT_EQ(HasLine(outcome.trace, "heal", "Damian", back), hurt);
    EXPECT_TRUE(HasLine(outcome.trace, "damage", "Damian", back));
    for (std::uint64_t frame = gone; frame < back; ++frame)
        EXPECT_FALSE(HasLine(outcome.trace, "buff", "Damian", frame)) << "no vanish before he arrives";

    // Shadows mark where he vanished and where he comes back, at his chest.
    const auto shadowsIn = TraceLines(outcome.trace, "particle", "FX.ShadowIn");
    const auto shadowsOut = TraceLines(outcome.trace, "particle", "FX.ShadowOut");
    ASSERT_FALSE(shadowsIn.empty());
    ASSERT_FALSE(shadowsOut.empty());
    EXPECT_EQ(shadowsIn.front().frame, gone);
    EXPECT_EQ(shadowsOut.front().frame, back);
    const Vec3 arrival = film.Of(back, damian).pivot;
    EXPECT_NEAR(std::stof(shadowsOut.front().fields.at(0)), arrival.x, 0.01f);
    EXPECT_NEAR(std::stof(shadowsOut.front().fields.at(1)), arrival.y, 0.01f);
}

// Damian's lunge answers every second choice of a target standing within 6 of him; a choice
// farther away does not count. The dash stops at the first enemy it touches (within 0.6 plus
// the size 1 of its pivot), short of where it would have ended, disarms and hurts it there, and
// Damian goes back to picking his target.
TEST_F(MovementFightTest, DamiansLungeDashesOnEverySecondNearbyTargetChoice)
{
    const auto outcome = shipped.Fight(2, 1, {{"Damian", 8}, {"Brutos", 12}}, 1, film.Watcher());
    const ASensibleEntity* damian = film.Of(0, "Damian").who;
    int nearChoices = 0;
    int farChoices = 0;
    int lunges = 0;
    for (std::uint64_t frame = 1; frame < film.Frames(); ++frame)
    {
        const auto& now = film.Of(frame, damian);
        const auto& before = film.Of(frame - 1, damian);
        if (now.target == before.target || !now.target)
            continue;
        const float distance = FlatDistance(before.pivot, film.Of(frame - 1, now.target).pivot);
        ASSERT_GT(std::fabs(distance - 6.0f), 0.3f) << "too close to call on frame " << frame;
        const bool near = distance <= 6.0f;
        (near ? nearChoices : farChoices) += 1;
        const bool lunge = now.underMovement && !before.underMovement && now.scale == 1.0f;
        EXPECT_EQ(lunge, near && nearChoices % 2 == 0) << "choice on frame " << frame;
        if (!lunge)
            continue;
        ++lunges;
        const std::uint64_t hit = film.Next(frame, damian, [](const auto& s) { return !s.underMovement; });
        ASSERT_LT(hit, film.Frames());
        const auto& struck = film.Of(hit, now.target);
        EXPECT_TRUE(HasLine(outcome.trace, "cc", struck.id, hit, "3")) << "disarmed on frame " << hit;
        EXPECT_TRUE(HasLine(outcome.trace, "damage", "Damian", hit, struck.id));
        const auto& dasher = film.Of(hit, damian);
        EXPECT_LE(FlatDistance(dasher.pivot, struck.pivot), 1.6f + 12.0f / 60.0f);
        EXPECT_GT(FlatDistance(dasher.position, struck.position), 0.8f + 0.2f) << "stopped short";
        EXPECT_EQ(dasher.state, State::Targeting);
    }
    EXPECT_GE(lunges, 1);
    EXPECT_GE(farChoices, 1) << "the fight no longer shows a far choice";
}

// The movement effects as authored in the shipped content, applied on a small scene: who moves,
// to where and for how long. The field is x -10 to 10 unless a case narrows it.
class MovementSceneTest : public LivingFixture
{
protected:
    MovementSceneTest()
    {
        const auto folder = ContentFolder::Path() / "combat";
        content = CombatContent::LoadFolder(folder, errors);
    }

    const MovementInfo& Movement(const char* id) const
    {
        const auto* movement = dynamic_cast<const MovementInfo*>(content->FindEffect(id));
        if (!movement)
            throw std::out_of_range(std::string("no movement ") + id);
        return *movement;
    }

    LogCapture quiet;
    std::vector<std::string> errors;
    std::unique_ptr<CombatContent> content;
};

TEST_F(MovementSceneTest, AuthoredMovementsEndWhereAndWhenTheyShould)
{
    ASSERT_TRUE(content && errors.empty()) << (errors.empty() ? "" : errors.front());
    struct Case
    {
        const char* effect;
        float casterX;
        float targetX;
        float range;
        float borderX; // the field's right edge is borderX, its left edge -borderX
        bool casterMoves;
        float endX;
        float endAbsY;
        float duration;
    };
    for (const Case c : {
             // Kops's cleave: 1.5 away at speed 8; near the edge shortened by 0.3 until it fits.
             Case{"E.Kops.CleaveKnockback", 0.0f, 2.0f, 1.5f, 10.0f, false, 3.5f, 0.0f, 1.5f / 8.0f},
             Case{"E.Kops.CleaveKnockback", 3.0f, 4.0f, 1.5f, 5.0f, false, 4.9f, 0.0f, 1.5f / 8.0f},
             // The toad's lash: to its range 3, from farther or from closer, at speed 10.
             Case{"E.Toad.Pull", 0.0f, 6.0f, 3.0f, 10.0f, false, 3.0f, 0.0f, 0.3f},
             Case{"E.Toad.Pull", 0.0f, 1.5f, 3.0f, 10.0f, false, 3.0f, 0.0f, 0.15f},
             // The wolf's hop: 1.5 back in 0.35 s; at the edge turned by 10 degree steps (50).
             Case{"E.Wolf.Hop", 0.0f, 1.0f, 1.5f, 10.0f, true, -1.5f, 0.0f, 0.35f},
             Case{"E.Wolf.Hop", -9.0f, -8.0f, 1.5f, 10.0f, true, -9.0f - 1.5f * std::cos(0.8726646f),
                  1.5f * std::sin(0.8726646f), 0.35f},
             // Damian's shadow step: to 1 from the victim in 0.2 s; his lunge: to 0.8 at speed 12.
             Case{"E.Damian.ShadowStep", 0.0f, 4.0f, 1.5f, 10.0f, true, 3.0f, 0.0f, 0.2f},
             Case{"E.Damian.Lunge", 0.0f, 4.0f, 1.5f, 10.0f, true, 3.2f, 0.0f, 3.2f / 12.0f},
         })
    {
        SCOPED_TRACE(std::string(c.effect) + " from " + std::to_string(c.casterX));
        manager->borderMin = Vec2(-c.borderX, -5.0f);
        manager->borderMax = Vec2(c.borderX, 5.0f);
        ALivingEntity& caster = Make("caster", CombatSide::Enemy, c.casterX);
        ALivingEntity& target = Make("target", CombatSide::Player, c.targetX);
        caster.m_range = c.range;
        manager->moves.clear();
        caster.ApplyMovement(target, caster, Movement(c.effect), SpellInfo::AreaOfEffect{});
        ASSERT_EQ(manager->moves.size(), 1u);
        const auto& move = manager->moves.front();
        EXPECT_EQ(move.mover, c.casterMoves ? &caster : &target);
        EXPECT_NEAR(move.end.x, c.endX, 1e-3f);
        EXPECT_NEAR(std::fabs(move.end.y), c.endAbsY, 1e-3f);
        EXPECT_NEAR(move.duration, c.duration, 1e-4f);
        EXPECT_TRUE(manager->InsideBorder(move.end));
        engine.Destroy(&caster.GetObject());
        engine.Destroy(&target.GetObject());
        engine.RunFrames(1);
        manager->playerEntities.clear();
        manager->enemyEntities.clear();
    }
}

// Shadow Step turns Damian on its victim, the weakest enemy, whoever he was fighting: his own
// target changes and he walks at it; the victim's target does not change.
TEST_F(MovementSceneTest, ShadowStepMakesTheWeakestEnemyDamiansTarget)
{
    ASSERT_TRUE(content && errors.empty()) << (errors.empty() ? "" : errors.front());
    const SpellInfo* shadowStep = content->FindSpell("Damian.ShadowStep");
    ASSERT_NE(shadowStep, nullptr);
    AHeroicEntity& damian = MakeHero("Damian", CombatSide::Player, 0.0f);
    ALivingEntity& fought = Make("fought", CombatSide::Enemy, 2.0f, 1000);
    ALivingEntity& weakest = Make("weakest", CombatSide::Enemy, 4.0f, 100);
    ALivingEntity& bystander = Make("bystander", CombatSide::Player, -2.0f);
    engine.RunFrames(1);
    damian.SetTarget(&fought);
    weakest.SetTarget(&bystander);

    const auto targets =
        damian.ReadSpellTarget(shadowStep->targetingInfo, &fought, damian.PivotPosition(), nullptr, nullptr);
    ASSERT_TRUE(targets);
    ASSERT_EQ(targets->size(), 1u);
    EXPECT_EQ(targets->front().Get(), &weakest);
    damian.ExecuteSpellAOE(*shadowStep, *targets, &damian, 0, nullptr);
    EXPECT_EQ(damian.GetTarget(), &weakest);
    EXPECT_EQ(damian.CurrentStateMachine(), State::Moving);
    EXPECT_EQ(weakest.GetTarget(), &bystander);
    ASSERT_EQ(manager->moves.size(), 1u);
    EXPECT_EQ(manager->moves[0].mover, &damian);
    EXPECT_NEAR(manager->moves[0].end.x, 3.0f, 1e-4f);
}

// Damian's passive on target selection: only choices within 6 count, and every second one that
// counts casts the lunge (a dash of Damian's own toward the chosen one).
TEST_F(MovementSceneTest, TheLungeAnswersEverySecondChoiceWithinSix)
{
    ASSERT_TRUE(content && errors.empty()) << (errors.empty() ? "" : errors.front());
    const PassiveInfo* lunge = content->FindPassive("Damian.Passive");
    ASSERT_NE(lunge, nullptr);
    AHeroicEntity& damian = MakeHero("Damian", CombatSide::Player, 0.0f);
    damian.m_passiveInfo = lunge;
    engine.RunFrames(1);
    struct Case
    {
        float x;
        std::size_t dashes;
    };
    for (const Case c : {Case{2.0f, 0}, Case{9.0f, 0}, Case{3.0f, 1}, Case{6.0f, 1}, Case{6.5f, 1},
                         Case{-5.0f, 2}, Case{12.0f, 2}, Case{1.0f, 2}})
    {
        ALivingEntity& chosen = Make("chosen", CombatSide::Enemy, c.x);
        damian.SetTarget(&chosen);
        EXPECT_EQ(manager->moves.size(), c.dashes) << "choice at " << c.x;
        if (manager->moves.size() == c.dashes && c.dashes > 0 && c.x == 3.0f)
        {
            EXPECT_EQ(manager->moves.back().mover, &damian);
            EXPECT_NEAR(manager->moves.back().end.x, 3.0f - 0.8f, 1e-4f);
        }
    }
}

// A push whose caster leaves the fight while it runs (a summon taken off the field) still ends:
// the pushed one lands, takes up the fight again and is no longer held by the movement.
class MovementPlayTest : public CombatFixture
{
protected:
    MovementPlayTest()
    {
        manager = engine.CreateObject("manager")->AddComponent<CombatManager>(fight, CombatManager::Ports{});
        manager->SetCombatState(ACombatManager::CombatState::Fighting);
    }

    ALivingEntity& Living(float x, CombatSide side) { return MakeStillFighter(*manager, x, side); }

    CombatManager* manager = nullptr;
};

TEST_F(MovementPlayTest, APushOutlivesItsCaster)
{
    ALivingEntity& caster = Living(0.0f, CombatSide::Enemy);
    ALivingEntity& pushed = Living(2.0f, CombatSide::Player);
    Movement push;
    push.movementType = Movement::MovementType::Straight;
    pushed.SetCurrentStateMachine(State::Attacking);
    manager->ReceiveMoveEffect(pushed, caster, push, {3.5f, 0.0f, 0.0f}, 0.5f, SpellInfo::AreaOfEffect{},
                               &pushed);
    ASSERT_NE(pushed.moveEffectSequence, 0u);
    RunSeconds(0.1f);
    manager->SideList(CombatSide::Enemy).clear();
    engine.Destroy(&caster.GetObject());
    RunSeconds(1.0f);
    EXPECT_NEAR(pushed.GetTransform().GetPosition().x, 3.5f, 1e-3f);
    EXPECT_EQ(pushed.moveEffectSequence, 0u) << "still held by a finished push";
    EXPECT_EQ(pushed.CurrentStateMachine(), State::Targeting);
}

// A teleport cut short by another movement (a pull landing while the fighter is away) does not
// leave it vanished: it reappears, whole, where the new movement takes it.
TEST_F(MovementPlayTest, ATeleportCutShortLeavesNobodyVanished)
{
    ALivingEntity& stepper = Living(0.0f, CombatSide::Player);
    ALivingEntity& puller = Living(6.0f, CombatSide::Enemy);
    Movement step;
    step.movementType = Movement::MovementType::Teleportation;
    Movement pull;
    pull.movementType = Movement::MovementType::Straight;
    manager->ReceiveMoveEffect(stepper, stepper, step, {3.0f, 0.0f, 0.0f}, 0.5f, SpellInfo::AreaOfEffect{},
                               &puller);
    RunSeconds(0.1f);
    EXPECT_EQ(stepper.GetTransform().localScale.x, 0.0f);
    manager->ReceiveMoveEffect(stepper, puller, pull, {5.0f, 0.0f, 0.0f}, 0.2f, SpellInfo::AreaOfEffect{},
                               &stepper);
    RunSeconds(1.0f);
    EXPECT_NEAR(stepper.GetTransform().GetPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(stepper.GetTransform().localScale.x, 1.0f);
    EXPECT_EQ(stepper.GetTransform().localScale.y, 1.0f);
    EXPECT_EQ(stepper.moveEffectSequence, 0u);
}

} // namespace
} // namespace ostrel::testing
