// Weapon choice and drops: the n-th weapon shown and paired with the n-th ranged animation set, the
// chosen weapon dropping at its unit's death as loose debris on layer 30 under the trash node, a
// weapon dropped at the first stun and again at death without a visible change, and weapons set up
// without a collider or a body.
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/Units/Behavior/PlayerDistanceChecker.h"
#include "game/Units/Behavior/StunController.h"
#include "game/Units/Behavior/WeaponSwitcher.h"

#include "game/weapons/WeaponsFixture.h"

namespace unittest {
namespace {

// Follows weapons from being chosen to lying on the ground. Staff builds an enemy with three
// weapons on its spine and one controller over them; tests choose through InitSelect or Init, then
// kill, stun or destroy, and judge the result by two fixed pictures of a weapon, held or loose,
// and by the number of WeaponDropped events. Drops are checked straight after the call that causes
// them, with no step between, and falling is checked after a wait. The ranged test and WeaponSetUp
// build units or weapons of their own.
class Staff : public WeaponsTest {
protected:
    void SetUp() override {
        b = MakeEnemy({0, 5, 0});
        hand = b.Named("Spine").object;
        weapons = {MakeWeapon(hand, "Bat"), MakeWeapon(hand, "Knife"), MakeWeapon(hand, "Axe")};
        staff = MakeController(b.root, weapons);
        Step();
    }
    /// The weapon is held: kinematic, without gravity, its collider off, under the unit.
    static void ExpectHeld(game::WeaponStaff* w) {
        // A hidden weapon passes this as well: held says nothing about whether the weapon is
        // shown.
        EXPECT_FALSE(w->GetCollider()->Enabled());
        EXPECT_TRUE(w->Body()->IsKinematic());
        EXPECT_FALSE(w->Body()->UseGravity());
        EXPECT_NE(w->gameObject()->Layer(), game::UnitLayers::DroppedWeapons);
    }
    /// The weapon is loose debris: a solid collider, a falling body, layer 30, under the trash node.
    void ExpectLoose(game::WeaponStaff* w) {
        EXPECT_TRUE(w->GetCollider()->Enabled());
        EXPECT_FALSE(w->GetCollider()->IsTrigger());
        EXPECT_FALSE(w->Body()->IsKinematic());
        EXPECT_TRUE(w->Body()->UseGravity());
        EXPECT_EQ(w->gameObject()->Layer(), game::UnitLayers::DroppedWeapons);
        // Needs the fixture's trash node, so a test that destroys the node cannot use this check.
        EXPECT_EQ(w->transform()->Parent(), trashCollector->transform());
    }

    Built b;
    engine::GameObject* hand = nullptr;
    std::vector<game::WeaponStaff*> weapons;
    game::StaffController* staff = nullptr;
};

TEST_F(Staff, InitSelectShowsExactlyTheNthWeapon) {
    const std::vector<std::vector<bool>> expected = {
        {true, false, false}, {false, true, false}, {false, false, true}};
    // Starting with the last weapon makes the later choices replace an earlier one, so a weapon
    // that stayed visible would show up.
    for (int n : {2, 0, 1}) {
        SCOPED_TRACE(n);
        staff->InitSelect(enemy, n);
        EXPECT_EQ(Shown(weapons), expected[static_cast<size_t>(n)]);
        EXPECT_EQ(staff->SelectedStaff(), weapons[static_cast<size_t>(n)]);
        // Changing the choice hides a weapon but must not drop it.
        for (game::WeaponStaff* w : weapons)
            ExpectHeld(w);
    }
    staff->Remove();
    EXPECT_EQ(Shown(weapons), (std::vector<bool>{false, false, false}));
}

TEST_F(Staff, InitShowsOneWeaponAndOnlyThatOneDropsWhenTheUnitDies) {
    world->SetGravity({0, -9.81f, 0});
    // Init gets no index, so the test has to ask the controller which weapon it took.
    staff->Init(enemy);
    // Brings the controller's selection to the weapon type that the checks need; null would mean
    // that nothing suitable was selected.
    game::WeaponStaff* chosen = dynamic_cast<game::WeaponStaff*>(staff->SelectedStaff());
    ASSERT_NE(chosen, nullptr);
    int shown = 0;
    for (game::WeaponStaff* w : weapons)
        shown += w->gameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(chosen->gameObject()->ActiveSelf());

    // Read before the kill, and no step runs until the position is compared, so a difference could
    // only come from the drop itself.
    const float heldAt = chosen->transform()->Position().y;
    enemy->Kill();
    ExpectLoose(chosen);
    EXPECT_NEAR(chosen->transform()->Position().y, heldAt, 1e-5f) << "it drops from where it was held";
    for (game::WeaponStaff* w : weapons)
        if (w != chosen) ExpectHeld(w);
    // An ASSERT, because the next lines read the first event.
    ASSERT_EQ(events.Count("WeaponDropped"), 1);
    EXPECT_EQ(std::get<std::string>(*events.All("WeaponDropped")[0]->Find("weapon")), chosen->Name());
    EXPECT_TRUE(std::get<bool>(*events.All("WeaponDropped")[0]->Find("shown")));
    // Free fall for 0.5 s is about 1.2 units, so half a unit leaves a wide margin.
    Wait(0.5f);
    EXPECT_LT(chosen->transform()->Position().y, heldAt - 0.5f) << "a dropped weapon falls";
}

TEST_F(Staff, ANewChoiceOrADestroyedControllerLeavesNoWeaponListeningToTheDeath) {
    // The first weapon has to stop listening when the second is chosen, and the second when the
    // controller is destroyed; a single event would reveal either one.
    staff->InitSelect(enemy, 0);
    staff->InitSelect(enemy, 1);
    // Destroys the component alone. The unit and its weapons stay, so they can still be inspected
    // after the kill.
    engine::Object::Destroy(staff);
    Step();
    enemy->Kill();
    EXPECT_EQ(events.Count("WeaponDropped"), 0);
    for (game::WeaponStaff* w : weapons)
        ExpectHeld(w);
}

TEST_F(Staff, WithoutATrashNodeADroppedWeaponLandsAtTheSceneRoot) {
    // SetUp has already built the unit with the node present, so the weapon has to cope with its
    // absence at the moment of the drop.
    engine::Object::Destroy(trashCollector->gameObject());
    Step();
    staff->InitSelect(enemy, 0);
    enemy->Kill();
    // A null parent means the top level of the scene, so the weapon no longer hangs from the dead
    // unit.
    EXPECT_EQ(weapons[0]->transform()->Parent(), nullptr);
    EXPECT_EQ(weapons[0]->gameObject()->Layer(), game::UnitLayers::DroppedWeapons);
}

TEST_F(Staff, AWeaponInTheStunListDropsAtTheFirstStunAndAgainAtDeathWithNoVisibleChange) {
    world->SetGravity({0, -9.81f, 0});
    // The fixture's enemy with a stun node: the full fighter graph is not needed to stun.
    Built fighter = MakeFighter({5, 5, 0}, {}, "Fighter");
    game::WeaponStaff* knife = MakeWeapon(fighter.Named("Spine").object, "Knife");
    game::WeaponStaff* spare = MakeWeapon(fighter.Named("Spine").object, "Spare");
    game::WeaponStaff* hidden = MakeWeapon(fighter.Named("Spine").object, "Hidden");
    game::StaffController* held = MakeController(fighter.root, {knife, spare, hidden});
    auto* stun = AddNode<game::StunController>(fighter.root);
    // The knife is chosen and listed, the spare is neither, and the hidden one is listed but not
    // chosen, which separates the drop by stun from the drop at death.
    stun->SetStaff({knife, hidden});
    Step();
    held->InitSelect(enemy, 0);

    // The flag is set before the node is activated, here and for the second stun.
    controller->SetBool("IsStunned", true);
    stun->Activate();
    // One event for each listed weapon; the ASSERT guards the indexing below.
    ASSERT_EQ(events.Count("WeaponDropped"), 2);
    ExpectLoose(knife);
    ExpectHeld(spare);
    ExpectLoose(hidden);
    EXPECT_FALSE(hidden->gameObject()->ActiveSelf()) << "a hidden weapon drops out of sight";
    const auto drops = events.All("WeaponDropped");
    // Events come in the order of the stun list: the visible knife first, then the hidden weapon.
    EXPECT_TRUE(std::get<bool>(*drops[0]->Find("shown")));
    EXPECT_FALSE(std::get<bool>(*drops[1]->Find("shown")));
    // Gives the knife some speed, so that a later drop which reset its position or motion would be
    // noticed.
    Wait(0.3f);
    stun->Deactivate();
    controller->SetBool("IsStunned", true);
    stun->Activate();
    EXPECT_EQ(events.Count("WeaponDropped"), 2) << "the second stun drops nothing";

    // Position and velocity are taken right before the kill, with no step until they are compared.
    const engine::Vector3 before = knife->transform()->Position();
    const engine::Vector3 velocity = knife->Body()->Velocity();
    enemy->Kill();
    // Two from the stun and one from death: the knife alone is the controller's choice, so the
    // hidden weapon is not dropped a second time.
    EXPECT_EQ(events.Count("WeaponDropped"), 3) << "death applies the drop again";
    ExpectLoose(knife);
    EXPECT_TRUE(knife->gameObject()->ActiveSelf());
    EXPECT_NEAR(glm::length(knife->transform()->Position() - before), 0, 1e-5f);
    EXPECT_NEAR(glm::length(knife->Body()->Velocity() - velocity), 0, 1e-4f) << "and the fall goes on";
    ExpectHeld(spare);
}

TEST_F(Staff, TheRangedLoadoutShowsTheWeaponOfItsAnimationSetAndShootsFromItsMuzzle) {
    // The choice is random, so several seeds try different picks while each one stays repeatable.
    // The checks hold for any pick.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // Seeded before the unit is built, so that every random draw during its set-up comes from
        // this seed.
        engine::Random::InitState(seed);
        Built f = MakeFighter({4, 5, 0});
        engine::GameObject* spine = f.Named("Spine").object;
        const std::vector<game::WeaponStaff*> guns = {MakeGun(spine, "Rifle"), MakeGun(spine, "Plasma"),
                                                      MakeGun(spine, "Pistol")};
        const std::vector<game::WeaponStaff*> blades = {MakeWeapon(spine, "Bat"), MakeWeapon(spine, "Knife")};
        // One controller for each gun. They are empty, because they are told apart by pointer
        // alone.
        std::vector<engine::Asset<engine::AnimatorController>> sets;
        for (size_t i = 0; i < guns.size(); ++i)
            sets.emplace_back(std::make_shared<engine::AnimatorController>());
        game::WeaponSwitcher* switcher = nullptr;
        {
            engine::Runtime::AwakeBatch batch;
            auto* checker = f.root->AddComponent<game::PlayerDistanceChecker>();
            // Makes this a ranged unit; the melee controller is filled as well, so that it could
            // wrongly show a weapon.
            SetField(static_cast<engine::Component*>(checker), "_isRange", true);
            switcher = f.root->AddComponent<game::WeaponSwitcher>();
            auto* c = static_cast<engine::Component*>(switcher);
            SetField(c, "_rangeAnimators", sets);
            SetField(c, "_staffControllerRange",
                     engine::Ref<game::StaffController>(MakeController(f.root, guns)));
            SetField(c, "_staffControllerMelee",
                     engine::Ref<game::StaffController>(MakeController(f.root, blades)));
        }
        Step();
        const int n = switcher->Selected();
        // The index is used on both lists below, so a negative value has to stop the test here.
        ASSERT_GE(n, 0);
        // The same index must fit both lists: with n = 1 the second animation set goes with the
        // Plasma.
        EXPECT_EQ(animator->Controller().Get(), sets[static_cast<size_t>(n)].Get());
        std::vector<bool> expected(guns.size(), false);
        expected[static_cast<size_t>(n)] = true;
        EXPECT_EQ(Shown(guns), expected);
        EXPECT_EQ(Shown(blades), (std::vector<bool>{false, false})) << "no melee weapon in a ranged hand";
        EXPECT_EQ(variables->ShootTransform.Get(), guns[static_cast<size_t>(n)]->ShootStansform());
        engine::Object::Destroy(f.root);
        Step();
    }
}

class WeaponSetUp : public WeaponsTest {};

TEST_F(WeaponSetUp, AWeaponWithoutAColliderOrABodySaysWhichIsMissing) {
    struct Case {
        bool collider, body;
        const char* error;     // expected error ("" for none)
        const char* notError;  // an error that must not appear
    };
    // When both are missing, the collider alone is reported: the second row expects that error and
    // forbids the one about the body.
    const Case cases[] = {
        {false, true, "Collider not attached to Stick", "Rigidbody not attached"},
        {false, false, "Collider not attached to Stick", "Rigidbody not attached"},
        {true, false, "Rigidbody not attached to Stick", "Collider not attached"},
        {true, true, "", "not attached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "collider " << c.collider << ", body " << c.body);
        engine::LogCapture log;
        auto* go = engine::GameObject::Create("Stick");
        engine::BoxCollider* box = nullptr;
        {
            // The parts are added before the weapon and within one batch, so the weapon finds them
            // when it wakes.
            engine::Runtime::AwakeBatch batch;
            if (c.collider) box = go->AddComponent<engine::BoxCollider>();
            if (c.body) go->AddComponent<engine::Rigidbody>();
            go->AddComponent<game::WeaponStaff>();
        }
        if (*c.error) {
            EXPECT_TRUE(log.Contains(c.error, engine::LogLevel::Error));
        }
        // For the complete weapon the forbidden text is the ending shared by both messages, so
        // either of them would fail the case.
        EXPECT_FALSE(log.Contains(c.notError, engine::LogLevel::Error));
        if (box) {
            EXPECT_FALSE(box->Enabled()) << "a held weapon's collider is off";
        }
        // A broken weapon still drops without failing.
        go->GetComponent<game::WeaponStaff>()->Drop(nullptr);
        // The layer changes even when collider or body is missing, so the drop must not stop at
        // the absent part.
        EXPECT_EQ(go->Layer(), game::UnitLayers::DroppedWeapons);
        engine::Object::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace unittest
