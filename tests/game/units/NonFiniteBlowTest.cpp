// Blows carrying a NaN or an infinity (from a broken body's pose or a bad tuning value) are refused
// by every unit that takes hits; the unit's health stays a number and later blows still count.
#include <gtest/gtest.h>

#include <limits>

#include "game/units/UnitFixture.h"

namespace unittest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct BadBlow {
    const char* name;
    float damage;
    engine::Vector3 from;
    engine::Vector3 point;
};

const BadBlow kBadBlows[] = {
    {"NaN damage", kNaN, {1, 5, 0}, {0, 5, 0}},
    {"infinite damage", kInf, {1, 5, 0}, {0, 5, 0}},
    {"minus infinite damage", -kInf, {1, 5, 0}, {0, 5, 0}},
    {"NaN source point", 1, {kNaN, 5, 0}, {0, 5, 0}},
    {"infinite struck point", 1, {1, 5, 0}, {0, kInf, 0}},
};

class NonFiniteBlow : public UnitTest {};

TEST_F(NonFiniteBlow, AnEnemyRefusesItWithoutStartingItsCooldown) {
    for (const BadBlow& b : kBadBlows) {
        SCOPED_TRACE(b.name);
        Built built = MakeEnemy({0, 5, 0}, {.maxHealth = 2});
        Step(2);
        std::vector<float> damages;
        enemy->GetDamage.Subscribe([&](float h) { damages.push_back(h); });
        auto* striker = MakeStriker("Striker", {1, 5, 0}, game::UnitLayers::HeroBones);
        enemy->Hit(game::HitData(b.from, b.point, striker, b.damage, built.Named("Spine").bone));
        EXPECT_TRUE(damages.empty());
        EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 2);
        EXPECT_TRUE(enemy->IsAlive());
        // At once, with no wait: the refused blow started no cooldown, so this one counts.
        enemy->Hit(BlowOn(built.Named("Spine"), striker));
        EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 1);
        engine::Object::DestroyImmediate(built.root);
        engine::Object::DestroyImmediate(striker->gameObject());
    }
}

TEST_F(NonFiniteBlow, TheHeroRefusesItAndStillDiesOfOrdinaryBlows) {
    for (const BadBlow& b : kBadBlows) {
        SCOPED_TRACE(b.name);
        Built built = MakeHero({0, 5, 0}, 2);
        Step(2);
        auto* striker = MakeStriker("Striker", {1, 5, 0}, 0);
        hero->Hit(game::HitData(b.from, b.point, striker, b.damage, built.Named("Spine").bone));
        EXPECT_FLOAT_EQ(hero->CurrentHealth(), 2);
        EXPECT_TRUE(hero->IsAlive());
        hero->Hit(BlowOn(built.Named("Spine"), striker, 2));
        EXPECT_FALSE(hero->IsAlive());
        engine::Object::DestroyImmediate(built.root);
        engine::Object::DestroyImmediate(striker->gameObject());
    }
}

}  // namespace
}  // namespace unittest
