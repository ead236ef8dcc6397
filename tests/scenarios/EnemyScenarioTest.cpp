// Fights with the game's real enemy templates: small level scenes built from the level and enemy
// templates in a copy of the content folder, run in this process the way `ragline --headless` runs
// them, judged by the event log and by what the log can't show (graph flags, the hero's push, the
// ragdoll, the pools).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/AimConstraint.h"
#include "engine/animation/Animator.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/BController/BehaviourController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/HitSystem/EnemyBone.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Pools/ElementsPool.h"
#include "game/Projectiles/Bullet.h"
#include "game/Ragdoll/RagdolledBone.h"
#include "game/Units/PlayerController.h"
#include "game/Units/StrongEnemy.h"
#include "game/Weapons/WeaponStaff.h"
#include "scenarios/InProcessScene.h"
#include "scenarios/ScenarioLevel.h"

namespace {

using namespace scenario;

/// A level scene from the level templates: the hero hangs from its start web under the beam at
/// (0, 2.8) (its anchor is at (0, 2)), the camera over it, goo far below; `pieces` are added objects.
json Level(const std::vector<json>& pieces) {
    return SmallLevel("Fight", "regular", 0, pieces);
}

/// A platform block whose top is at `top`; `layer` 29 makes it stop bullets.
json Ledge(float x, float top, float width, int layer = 0) {
    json ledge = {{"template", "templates/level/Platform.json"},
                  {"name", "Ledge"},
                  {"position", {x, top - 0.6f, 0}},
                  {"scale", {width, 1.2f, 3}}};
    if (layer != 0) ledge["overrides"] = {{"5", {{"layer", layer}}}};
    return ledge;
}

/// One of the enemy templates standing with its feet at (x, y); `overrides` by component id.
json Enemy(const std::string& kind, float x, float y, const json& overrides = json::object()) {
    json enemy = {{"template", "templates/enemies/" + kind + ".json"}, {"position", {x, y, 0}}};
    if (!overrides.empty()) enemy["overrides"] = overrides;
    return enemy;
}

/// The scene run in this process through the game's loader and headless subsystems.
class Fight {
public:
    Fight(const fs::path& dir, const json& scene) : _run(ContentWith(dir / "content", {{"Fight", scene}})) {
        Frame();
    }

    void Frame() { _run.Frame(); }
    /// Runs until game time `t`.
    void Until(double t) {
        while (engine::Time::GameTime() < t)
            Frame();
    }
    /// Runs `seconds` more of game time.
    void For(double seconds) { Until(engine::Time::GameTime() + seconds); }

    engine::Runtime& Runtime() { return _run.Runtime(); }
    game::PlayerController* Hero() const {
        game::GeneralObjects* registry = game::GeneralObjects::Instance();
        return registry ? registry->PlayerController() : nullptr;
    }
    engine::Vector3 Hips() const {
        game::PlayerController* hero = Hero();
        return hero ? hero->Position() : engine::Vector3(0);
    }
    game::StrongEnemy* Enemy() { return Runtime().FindObjectOfType<game::StrongEnemy>(); }
    game::BehaviourController* Graph() {
        game::StrongEnemy* enemy = Enemy();
        return enemy ? enemy->GetComponent<game::BehaviourController>() : nullptr;
    }
    bool Flag(const std::string& name) {
        game::BehaviourController* graph = Graph();
        return graph && graph->GetBool(name);
    }

    engine::EventLog::Capture events;  // before the scene, so it sees the loading too

private:
    InProcessScene _run;
};

class EnemyScenario : public ::testing::Test, protected ScenarioRun {
protected:
    EnemyScenario() : ScenarioRun("ragline_enemies_") {}
};

std::string Str(const engine::EventEntry& e, const char* key) {
    const engine::EventValue* v = e.Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
}
double Num(const engine::EventEntry& e, const char* key) {
    const engine::EventValue* v = e.Find(key);
    if (!v) return 0;
    if (std::holds_alternative<double>(*v)) return std::get<double>(*v);
    if (std::holds_alternative<int64_t>(*v)) return static_cast<double>(std::get<int64_t>(*v));
    return 0;
}

/// The events of this name whose `key` field is `value`, in order.
std::vector<const engine::EventEntry*> Where(const engine::EventLog::Capture& log, std::string_view event,
                                             const char* key, const std::string& value) {
    std::vector<const engine::EventEntry*> out;
    for (const engine::EventEntry* e : log.All(event))
        if (Str(*e, key) == value) out.push_back(e);
    return out;
}

/// Blows on the hero: each fall of its health (its healing raises GetDamage too), with the amount.
struct Blow {
    double time;
    int64_t frame;
    double damage;
};
std::vector<Blow> HeroBlows(const engine::EventLog::Capture& log, double startHealth) {
    std::vector<Blow> blows;
    double health = startHealth;
    for (const engine::EventEntry* e : log.All("GetDamage")) {
        if (Str(*e, "kind") != "PlayerController") continue;
        const double now = Num(*e, "health");
        if (now < health - 1e-6) blows.push_back({e->time, e->frame, health - now});
        health = now;
    }
    return blows;
}

/// A component of an enemy template's root, by type: the tuning the tests hold the fights to.
json Tuning(const std::string& kind, const std::string& type) {
    std::ifstream in(fs::path(RAGLINE_SOURCE_DIR) / "content/templates/enemies" / (kind + ".json"));
    const json t = json::parse(in);
    for (const json& c : t["root"]["components"])
        if (c["type"] == type) return c;
    ADD_FAILURE() << kind << " has no " << type;
    return json::object();
}

constexpr double kFrame = 1.0 / 60.0;

// ------------------------------------------------------------------ detection

TEST_F(EnemyScenario, AHeroWithinTheDetectionDistanceMakesAnEnemyFight) {
    // The hero hangs still at about (0, 0.5); each enemy stands on a ledge out of its hitting reach.
    struct Case {
        const char* kind;
        float x, y;  // the enemy's feet
        bool near;   // within its detection distance of the hero's hips
    };
    const std::vector<Case> cases = {
        {"MeleeEnemy", 6, 0, true},       // within 9, beyond the 2.4 of a blow
        {"MeleeEnemy", 11, 0, false},     // beyond the detection distance
        {"RifleEnemy", 12.5f, -3, true},  // within its 14, beyond its 12 of a shot
        {"BomberEnemy", 14, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.x));
        const json watch = Tuning(c.kind, "PlayerDistanceChecker");
        Fight fight(Dir(), Level({Ledge(c.x, c.y, 2), Enemy(c.kind, c.x, c.y)}));
        fight.Until(4);
        const float distance = glm::length(fight.Hips() - engine::Vector3(c.x, c.y, 0));
        const bool within = distance <= watch["_detectPlayerDistance"].get<float>();
        ASSERT_EQ(within, c.near) << "the scene no longer puts the hero where the case means (distance "
                                  << distance << ")";
        EXPECT_EQ(fight.Flag("PlayerNear"), within);
        EXPECT_FALSE(fight.Flag("CloseToHit"));
        EXPECT_EQ(fight.Flag(c.kind == std::string("MeleeEnemy") ? "AttackMelee" : "AttackRange"), within)
            << "the loadout node runs exactly while the enemy fights";
        engine::Animator* animator = fight.Enemy()->GetAnimator();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->GetBool("Fight"), within);
        // A shooter that fights points its gun arm at the hero: its aim is blended in and on the hips.
        for (engine::AimConstraint* aim :
             fight.Enemy()->gameObject()->GetComponentsInChildren<engine::AimConstraint>()) {
            EXPECT_FLOAT_EQ(aim->Weight(), within ? 1.0f : 0.0f);
            const engine::Vector3 target = aim->SourceObject()->Position();
            if (within) {
                EXPECT_LT(glm::length(glm::vec2(target - fight.Hips())), 0.5f) << "aimed away from the hero";
            }
        }
        // A fighting enemy turns to face the hero; a calm one keeps facing the camera.
        const engine::Vector3 facing = fight.Enemy()->transform()->Rotation() * engine::Vector3(0, 0, 1);
        if (within) {
            EXPECT_LT(facing.x * (c.x - fight.Hips().x), 0.0f) << "not turned to the hero";
        } else {
            EXPECT_LT(facing.z, -0.99f);
        }
        EXPECT_EQ(fight.events.Count("Attack"), 0) << "no attack outside the hitting distance";
        EXPECT_EQ(fight.events.Count("ProjectileFired"), 0);
        EXPECT_TRUE(fight.Hero()->IsAlive());
        EXPECT_FLOAT_EQ(fight.Hero()->CurrentHealth(), fight.Hero()->MaxHealth());
    }
}

// ------------------------------------------------------------------ melee

TEST_F(EnemyScenario, AMeleeEnemyWithinHittingDistanceStrikesAtItsAttackDelayAndPushesTheHero) {
    const json punch = Tuning("MeleeEnemy", "MeleeAttack");
    const double delay = punch["_attackDelay"], landing = punch["_animationDelay"], damage = punch["_damage"];
    // Its feet 1.9 to the right of the hanging hero's hips, level with them: within the 2.4 of a blow
    // all along the hero's sway, yet no body part of either reaches the other.
    Fight fight(Dir(), Level({Ledge(1.9f, 0, 1.2f), Enemy("MeleeEnemy", 1.9f, 0)}));
    const float startHealth = fight.Hero()->CurrentHealth();
    std::vector<double> pushes;  // the hips' change of x speed over the frames of each blow
    size_t seen = 0;
    float lastVx = 0;
    while (engine::Time::GameTime() < 8) {
        fight.Frame();
        game::PlayerController* hero = fight.Hero();
        ASSERT_NE(hero, nullptr);
        const auto blows = HeroBlows(fight.events, startHealth);
        if (blows.size() > seen) {
            seen = blows.size();
            fight.Frame();
            pushes.push_back(hero->Hips()->GetComponent<engine::Rigidbody>()->Velocity().x - lastVx);
        }
        lastVx = hero->Hips()->GetComponent<engine::Rigidbody>()->Velocity().x;
    }
    EXPECT_EQ(fight.events.Count("GetDamage") -
                  static_cast<int>(Where(fight.events, "GetDamage", "kind", "PlayerController").size()),
              0)
        << "the hero touched the enemy: the scene no longer keeps them apart";
    const auto attacks = Where(fight.events, "Attack", "type", "melee");
    const auto blows = HeroBlows(fight.events, startHealth);
    ASSERT_GE(attacks.size(), 4u);
    for (size_t i = 1; i < attacks.size(); ++i)
        EXPECT_GE(attacks[i]->time - attacks[i - 1]->time, delay - kFrame) << "blow " << i << " came early";
    // Each blow lands its animation delay after the swing, with the blow's damage, wherever the hero is.
    ASSERT_EQ(blows.size(), attacks.size()) << "every swing but none other hurts the hero";
    for (size_t i = 0; i < blows.size(); ++i) {
        EXPECT_NEAR(blows[i].time - attacks[i]->time, landing, 1.5 * kFrame);
        EXPECT_DOUBLE_EQ(blows[i].damage, damage);
    }
    // Pushed away from the enemy, which stands to its right.
    ASSERT_EQ(pushes.size(), blows.size());
    for (double dv : pushes)
        EXPECT_LT(dv, -1.0) << "the blow did not push the hero away";
}

// ------------------------------------------------------------------ ranged

engine::GameObject* PoolOf(const char* name) {
    return engine::GameObject::Find(name);
}
/// Parked elements of the level's pool of this name (-1: no such pool).
int Parked(const char* name) {
    engine::GameObject* go = PoolOf(name);
    game::ElementsPool* pool = go ? go->GetComponent<game::ElementsPool>() : nullptr;
    return pool ? pool->ParkedCount() : -1;
}

TEST_F(EnemyScenario, ARangedEnemyFiresAtMostOncePerAttackDelayAndAWallOnLayer29StopsItsShots) {
    struct Case {
        const char* kind;
        const char* type;  // the projectile type the log names
        const char* pool;
        bool wall;
    };
    const std::vector<Case> cases = {
        {"RifleEnemy", "Bullet", "BulletsPool", false},
        {"RifleEnemy", "Bullet", "BulletsPool", true},
        {"PlasmaEnemy", "Plasma", "PlasmaPool", false},
        {"PlasmaEnemy", "Plasma", "PlasmaPool", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.wall ? " behind a wall" : " in the open"));
        const json shot = Tuning(c.kind, "RangeAttack");
        const double delay = shot["_attackDelay"], damage = shot["_damage"];
        // On a ledge 7 to the right and 3 below; the wall, when there, stands in the line of fire.
        std::vector<json> pieces = {Ledge(7, -3, 2), Enemy(c.kind, 7, -3)};
        if (c.wall) {
            json wall = Ledge(3.5f, 2.5f, 0.6f, game::UnitLayers::StopsBullets);
            wall["scale"] = {0.6, 5, 3};
            wall["position"] = {3.5, 0, 0};
            pieces.push_back(wall);
        }
        Fight fight(Dir(), Level(pieces));
        const int startParked = Parked(c.pool);
        ASSERT_GT(startParked, 0);
        const float startHealth = fight.Hero()->CurrentHealth();
        fight.Until(9);
        const auto fired = Where(fight.events, "ProjectileFired", "type", c.type);
        const auto struck = Where(fight.events, "ProjectileStruck", "type", c.type);
        ASSERT_GE(fired.size(), 3u);
        EXPECT_EQ(Where(fight.events, "Attack", "type", "range").size(), fired.size()) << "one shot a swing";
        for (size_t i = 1; i < fired.size(); ++i)
            EXPECT_GE(fired[i]->time - fired[i - 1]->time, delay - kFrame) << "shot " << i << " came early";
        // Every shot ends on the hero or on the wall, before the next one leaves (the first may miss
        // the hero while its web still pulls it up).
        ASSERT_GE(struck.size(), fired.size() - 1);
        for (const engine::EventEntry* hit : struck) {
            const auto before = std::count_if(fired.begin(), fired.end(), [&](const engine::EventEntry* f) {
                return f->frame < hit->frame;
            });
            const auto strikes =
                std::count_if(struck.begin(), struck.end(),
                              [&](const engine::EventEntry* s) { return s->frame <= hit->frame; });
            EXPECT_LE(strikes, before) << "a strike without a shot at " << hit->time;
            EXPECT_GE(strikes, before - 1) << "two shots in flight at once at " << hit->time;
        }
        const auto blows = HeroBlows(fight.events, startHealth);
        if (c.wall) {
            EXPECT_TRUE(blows.empty()) << "a shot went through the wall";
        } else {
            ASSERT_EQ(blows.size(), struck.size()) << "each shot hurts the hero once";
            for (size_t i = 0; i < blows.size(); ++i) {
                EXPECT_EQ(blows[i].frame, struck[i]->frame);
                EXPECT_DOUBLE_EQ(blows[i].damage, damage);
            }
        }
        // Stopped shots vanish and return to their pool: with the shooter gone, all are back in time.
        const size_t inFlight = fired.size() - struck.size();
        engine::Object::Destroy(fight.Enemy()->gameObject());
        EXPECT_LE(inFlight, 1u);
        fight.For(shot["_bulletLifeTime"].get<double>() + 2.5);
        EXPECT_EQ(Parked(c.pool), startParked) << "stopped projectiles did not park again";
    }
}

// ------------------------------------------------------------------ bombs

TEST_F(EnemyScenario, ABombVolleyFliesAsOneAndEveryBombExplodesWhereItLands) {
    const json throw_ = Tuning("BomberEnemy", "RangeAttackTrajectory");
    const size_t volley = throw_["_angles"]["_keys"].size();
    ASSERT_GE(volley, 2u);
    // The thrower stands on a bullet-stopping floor 3 below the hanging hero, 7 to its right; the floor
    // runs on under the hero, so a bomb that misses lands on it.
    const float floorTop = -3;
    Fight fight(Dir(), Level({Ledge(4, floorTop, 20, game::UnitLayers::StopsBullets),
                              Enemy("BomberEnemy", 7, floorTop)}));
    const int startParked = Parked("BombsPool");
    ASSERT_GE(startParked, static_cast<int>(volley));
    const float startHealth = fight.Hero()->CurrentHealth();
    // Where each bomb stops: the frame its scale drops to nothing.
    engine::GameObject* pool = PoolOf("BombsPool");
    ASSERT_NE(pool, nullptr);
    std::vector<std::pair<int64_t, engine::Vector3>> stops;
    std::map<const engine::Transform*, bool> flying;
    while (engine::Time::GameTime() < 8) {
        fight.Frame();
        for (engine::Transform* bomb : pool->transform()->Children()) {
            const bool shown = bomb->gameObject()->ActiveSelf() && glm::length(bomb->LocalScale()) > 1e-4f;
            if (flying[bomb] && !shown) stops.emplace_back(engine::Time::FrameCount(), bomb->Position());
            flying[bomb] = shown;
        }
    }
    const auto throws = Where(fight.events, "Attack", "type", "range");
    const auto fired = Where(fight.events, "ProjectileFired", "type", "Bomb");
    ASSERT_GE(throws.size(), 2u);
    ASSERT_EQ(fired.size(), throws.size() * volley);
    for (size_t t = 0; t < throws.size(); ++t)
        for (size_t b = 0; b < volley; ++b)
            EXPECT_EQ(fired[t * volley + b]->frame, fired[t * volley]->frame) << "a volley leaves at once";
    // Each bomb bursts where it meets the hero or the floor, never in the air.
    const auto struck = Where(fight.events, "ProjectileStruck", "type", "Bomb");
    const auto blows = HeroBlows(fight.events, startHealth);
    int onFloor = 0;
    for (const engine::EventEntry* s : struck) {
        const bool onHero =
            std::any_of(blows.begin(), blows.end(), [&](const Blow& b) { return b.frame == s->frame; });
        const auto stop =
            std::find_if(stops.begin(), stops.end(), [&](const auto& p) { return p.first == s->frame; });
        ASSERT_NE(stop, stops.end()) << "no bomb vanished when one struck at " << s->time;
        if (!onHero) {
            EXPECT_NEAR(stop->second.y, floorTop, 0.5) << "a bomb burst in the air at x " << stop->second.x;
            ++onFloor;
        }
    }
    EXPECT_GE(onFloor, 1) << "no bomb landed";
    const size_t lastVolley = fired.size() - volley;
    size_t explodedBeforeLast = 0;
    for (const engine::EventEntry* s : struck)
        explodedBeforeLast += s->frame < fired[lastVolley]->frame;
    EXPECT_EQ(explodedBeforeLast, lastVolley) << "every bomb of the earlier volleys exploded";
    int explosions = 0;
    for (const engine::EventEntry* e : fight.events.All("EffectCreated"))
        explosions += Str(*e, "type") == "BombExplosion";
    EXPECT_EQ(explosions, static_cast<int>(struck.size()));
    // With the thrower gone, every bomb is back in its pool.
    engine::Object::Destroy(fight.Enemy()->gameObject());
    fight.For(throw_["_projectileLifeTime"].get<double>() + 2.5);
    EXPECT_EQ(Parked("BombsPool"), startParked);
}

// ------------------------------------------------------------------ stun, balance, death

/// Time of each entry into (or exit from) the named node of the enemy's graph.
std::vector<double> NodeTimes(const engine::EventLog::Capture& log, const char* event,
                              const std::string& node) {
    std::vector<double> times;
    for (const engine::EventEntry* e : Where(log, event, "node", node))
        times.push_back(e->time);
    return times;
}

TEST_F(EnemyScenario, EveryBlowAnEnemySurvivesStunsItForTheStunDurationAndBreaksOffItsAttack) {
    const json stun = Tuning("MeleeEnemy", "StunController");
    const double duration = stun["_stanDuration"];
    // The brawler of the melee fight, punching the hanging hero; the hero's hand touches its spine at
    // chosen moments, as a contact in the physics step would report it.
    Fight fight(Dir(),
                Level({Ledge(1.9f, 0, 1.2f), Enemy("MeleeEnemy", 1.9f, 0, {{"6", {{"_maxHealh", 50}}}})}));
    game::StrongEnemy* enemy = fight.Enemy();
    ASSERT_NE(enemy, nullptr);
    game::EnemyBone* spine = nullptr;
    for (game::EnemyBone* bone : enemy->gameObject()->GetComponentsInChildren<game::EnemyBone>(true))
        if (bone->gameObject()->Name() == "Spine") spine = bone;
    ASSERT_NE(spine, nullptr);
    engine::Collider* hand = nullptr;
    for (engine::Collider* c : fight.Hero()->gameObject()->GetComponentsInChildren<engine::Collider>())
        if (c->gameObject()->Name() == "LowerArmR") hand = c;
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->gameObject()->Layer(), game::UnitLayers::HeroBones);

    fight.Until(3);
    ASSERT_GE(Where(fight.events, "Attack", "type", "melee").size(), 1u) << "it was not fighting";
    // It holds one of its melee weapons, kinematic in its hand.
    const auto weapons = enemy->gameObject()->GetComponentsInChildren<game::WeaponStaff>(true);
    ASSERT_EQ(weapons.size(), Tuning("MeleeEnemy", "StaffController")["_staff"].size());
    std::vector<game::WeaponStaff*> held;
    for (game::WeaponStaff* w : weapons)
        if (w->gameObject()->ActiveInHierarchy()) held.push_back(w);
    ASSERT_EQ(held.size(), 1u) << "not exactly one weapon in hand";
    game::WeaponStaff* weapon = held[0];
    const std::string heldName = weapon->gameObject()->Name();
    ASSERT_TRUE(weapon->Body() && weapon->Body()->IsKinematic());
    // A blow, one during the stun, and one after it.
    const std::vector<double> at = {3, 3 + duration / 2, 3 + duration + 0.3};
    engine::GameObject* stars = nullptr;
    for (engine::Transform* t : enemy->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->Name() == "StunStars") stars = t->gameObject();
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->ActiveInHierarchy());
    std::vector<double> blows;
    for (double t : at) {
        fight.Until(t);
        EXPECT_EQ(stars->ActiveInHierarchy(), blows.size() == 1) << "the stars show exactly while stunned";
        spine->OnTriggerStay(hand);
        // The graph answers at the end of the frame the contact belongs to.
        fight.Frame();
        blows.push_back(engine::Time::GameTime());
        if (blows.size() == 1) {
            // Dropped as loose debris at once (it may roll off the ledge into the goo later).
            EXPECT_EQ(weapon->gameObject()->Layer(), game::UnitLayers::DroppedWeapons);
            EXPECT_FALSE(weapon->Body()->IsKinematic());
            EXPECT_TRUE(weapon->gameObject()->ActiveInHierarchy());
            for (engine::Transform* p = weapon->transform(); p; p = p->Parent())
                EXPECT_NE(p, enemy->transform()) << "the dropped weapon still hangs from the enemy";
        }
    }
    fight.Until(at.back() + duration / 2);
    EXPECT_TRUE(stars->ActiveInHierarchy());
    EXPECT_TRUE(enemy->GetAnimator()->GetBool("IsStunned"));
    fight.Until(at.back() + duration + 0.5);
    EXPECT_FALSE(stars->ActiveInHierarchy());
    EXPECT_FALSE(enemy->GetAnimator()->GetBool("IsStunned"));
    // The first stun dropped the weapon as loose debris; the second dropped nothing more.
    const auto dropped = fight.events.All("WeaponDropped");
    ASSERT_FALSE(dropped.empty());
    for (const engine::EventEntry* d : dropped)
        EXPECT_LE(d->time, blows[0] + kFrame / 2) << Str(*d, "weapon");
    EXPECT_EQ(std::count_if(dropped.begin(), dropped.end(),
                            [&](const engine::EventEntry* d) { return Str(*d, "weapon") == heldName; }),
              1);
    const auto hurt = Where(fight.events, "GetDamage", "kind", "StrongEnemy");
    ASSERT_EQ(hurt.size(), blows.size()) << "each blow took health";
    EXPECT_DOUBLE_EQ(Num(*hurt.back(), "health"), 50 - static_cast<double>(blows.size()));
    const auto entered = NodeTimes(fight.events, "NodeEntered", "Stun");
    const auto left = NodeTimes(fight.events, "NodeLeft", "Stun");
    // Stunned in the frame of the blow, for the stun's duration, which a blow during it doesn't
    // lengthen; the next blow after it stuns again.
    ASSERT_EQ(entered.size(), 2u);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NEAR(entered[0], blows[0], kFrame / 2);
    EXPECT_NEAR(entered[1], blows[2], kFrame / 2);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(left[i] - entered[i], duration, 1.5 * kFrame);
    // The swing in progress breaks off at the stun, none starts during one, and the fight goes on after.
    const auto punchLeft = NodeTimes(fight.events, "NodeLeft", "Punch");
    EXPECT_TRUE(std::any_of(punchLeft.begin(), punchLeft.end(),
                            [&](double t) { return std::abs(t - entered[0]) < kFrame / 2; }));
    for (const engine::EventEntry* a : fight.events.All("Attack"))
        for (size_t i = 0; i < 2; ++i)
            EXPECT_FALSE(a->time > entered[i] - kFrame / 2 && a->time < left[i] - kFrame / 2)
                << "a swing at " << a->time << " while stunned";
    // The pushed hero swings out of reach and back: give it a few swings to come within reach again.
    fight.For(3);
    const auto attacks = Where(fight.events, "Attack", "type", "melee");
    EXPECT_GT(attacks.back()->time, left[1]) << "it never fought again";
    EXPECT_EQ(fight.events.Count("Died"), 0);
    EXPECT_FALSE(fight.Flag("BalanceIsLost")) << "its own dropped weapon cost it its footing";
}

TEST_F(EnemyScenario, TheKillingBlowEndsTheFightForGood) {
    struct Case {
        const char* kind;
        float x, y;
    };
    // Each within its reach of the hanging hero, so it is attacking when it dies.
    const std::vector<Case> cases = {{"MeleeEnemy", 1.9f, 0}, {"RifleEnemy", 7, -3}, {"BomberEnemy", 7, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Fight fight(Dir(), Level({Ledge(c.x, c.y, 2), Enemy(c.kind, c.x, c.y)}));
        game::StrongEnemy* enemy = fight.Enemy();
        ASSERT_NE(enemy, nullptr);
        engine::Collider* hand = nullptr;
        for (engine::Collider* col : fight.Hero()->gameObject()->GetComponentsInChildren<engine::Collider>())
            if (col->gameObject()->Name() == "LowerArmR") hand = col;
        game::EnemyBone* head = nullptr;
        for (game::EnemyBone* bone : enemy->gameObject()->GetComponentsInChildren<game::EnemyBone>(true))
            if (bone->gameObject()->Name() == "Head") head = bone;
        ASSERT_TRUE(hand && head);
        fight.Until(4);
        ASSERT_GE(fight.events.Count("Attack"), 1) << "it was not fighting";
        // Blows a little more than the hit cooldown and the stun apart until it dies.
        const double cooldown = std::max(Tuning(c.kind, "StrongEnemy")["_hitDelay"].get<double>(),
                                         Tuning(c.kind, "StunController")["_stanDuration"].get<double>());
        int blows = 0;
        while (enemy->IsAlive() && blows < 20) {
            head->OnTriggerStay(hand);
            ++blows;
            fight.For(cooldown + 0.05);
        }
        ASSERT_FALSE(enemy->IsAlive());
        EXPECT_EQ(blows, static_cast<int>(Tuning(c.kind, "StrongEnemy")["_maxHealh"].get<double>()));
        const int64_t died = fight.events.All("Died").front()->frame;
        const int attacks = fight.events.Count("Attack"), shots = fight.events.Count("ProjectileFired");
        fight.For(6);
        EXPECT_EQ(fight.events.Count("Died"), 1);
        EXPECT_EQ(Where(fight.events, "NodeEntered", "node", "Balance").size(), 1u);
        for (const char* node : {"Watch", "Ground", "Weapons"}) {
            const auto left = Where(fight.events, "NodeLeft", "node", node);
            ASSERT_FALSE(left.empty()) << node << " runs on in a dead enemy";
            EXPECT_LE(left.back()->frame, died + 1);
        }
        EXPECT_EQ(fight.events.Count("Attack"), attacks) << "a dead enemy attacked";
        EXPECT_EQ(fight.events.Count("ProjectileFired"), shots);
        EXPECT_EQ(Where(fight.events, "NodeEntered", "node", "Stun").size(), static_cast<size_t>(blows - 1))
            << "every blow but the last stuns";
    }
}

TEST_F(EnemyScenario, AnEnemyWhosePlatformGoesLosesItsBalanceAndFallsAsARagdoll) {
    const std::vector<const char*> kinds = {"MeleeEnemy", "RifleEnemy", "PlasmaEnemy", "BomberEnemy"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        // Far enough from the hero to stay calm, so the fall alone is what moves the graph.
        Fight fight(Dir(), Level({Ledge(16, 0, 2), Enemy(kind, 16, 0)}));
        fight.Until(2.5);
        game::StrongEnemy* enemy = fight.Enemy();
        ASSERT_NE(enemy, nullptr);
        const auto parts = enemy->gameObject()->GetComponentsInChildren<game::RagdolledBone>(true);
        ASSERT_EQ(parts.size(), 11u);
        engine::Transform* hips = parts.front()->transform();
        const float standing = hips->Position().y;
        EXPECT_FALSE(fight.Flag("BalanceIsLost")) << "it lost its balance standing";
        EXPECT_EQ(fight.events.Count("BalanceIsLost"), 0);
        const double gone = engine::Time::GameTime();
        engine::Object::Destroy(engine::GameObject::Find("Ledge"));
        fight.For(0.5);
        EXPECT_TRUE(fight.Flag("BalanceIsLost"));
        const auto lost = Where(fight.events, "BalanceIsLost", "unit", kind);
        ASSERT_EQ(lost.size(), 1u);
        EXPECT_LT(lost[0]->time - gone, 0.3) << "the fall was noticed late";
        EXPECT_EQ(NodeTimes(fight.events, "NodeEntered", "Balance").size(), 1u);
        for (const char* node : {"Watch", "Ground"})
            EXPECT_EQ(NodeTimes(fight.events, "NodeLeft", node).size(), 1u)
                << node << " runs on after the fall";
        std::vector<std::string> animated;
        for (game::RagdolledBone* part : parts)
            if (part->GetComponent<engine::Rigidbody>()->IsKinematic() ||
                part->GetComponent<engine::Collider>()->IsTrigger() ||
                part->gameObject()->Layer() != game::UnitLayers::EnemyRagdoll)
                animated.push_back(part->gameObject()->Name());
        EXPECT_TRUE(animated.empty()) << "not a ragdoll: " << ::testing::PrintToString(animated);
        EXPECT_LT(hips->Position().y, standing - 0.5f) << "the body did not fall";
        EXPECT_TRUE(enemy->gameObject()->GetComponentsInChildren<engine::AimConstraint>(true).empty())
            << "an aiming rig is left to fight the ragdoll";
        fight.For(1);
        EXPECT_EQ(NodeTimes(fight.events, "NodeEntered", "Stun").size(), 0u);
        EXPECT_EQ(fight.events.Count("Attack"), 0);
    }
}

}  // namespace
