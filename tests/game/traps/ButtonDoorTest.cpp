// A button pressed by an object on the button-pressing layer (or a hero body part) opens its doors
// once and reports to the level sequence; closed doors block the way.
#include "game/BController/BehaviourConnection.h"
#include "game/Traps/ButtonBehaviour.h"
#include "game/Traps/DoorsBeahviour.h"
#include "game/Traps/Pusher.h"
#include "game/Traps/TrapDamager.h"
#include "game/Units/ISequenceObserver.h"
#include "game/traps/TrapFixture.h"

namespace traptest {
namespace {

// Keeps the reported elements in order, so a test can tell how often the button reported and with
// which element. The pointers are not owned.
class RecordingSequence : public game::ISequenceObserver {
public:
    void Passed(game::ISequenceElement* element) override { passed.push_back(element); }
    std::vector<game::ISequenceElement*> passed;
};

class ButtonAndDoor : public TrapTest {
protected:
    /// A button trigger at (0, 0) and a horizontal door slab at (6, 0); one graph:
    /// entry -> button -> (IsOpen) doors.
    void Build(bool damagingDoor = false, float x0 = 0) {
        // The batch object lives until Build returns and so spans the fields that are set after
        // their components were added. The first test relies on those fields having taken effect
        // right after Build, before a step is run.
        engine::Runtime::AwakeBatch batch;
        auto* root = engine::GameObject::Create("Door and button");
        controller = root->AddComponent<game::BehaviourController>();
        auto* enter = root->AddComponent<game::EnterBehaviour>();
        auto* any = root->AddComponent<game::AnyStateBehaviour>();
        auto* exit = root->AddComponent<game::ExitBehaviour>();
        // Add takes only a type here, so the parameter gets the name used by the connection and
        // the tests through a rename.
        game::BehaviourControllerParameter& isOpen = controller->Parameters.Add(game::ParametrType::Bool);
        controller->Parameters.RenameParameter(isOpen.Name, "IsOpen");

        engine::GameObject* buttonObject = MakeBox("Button", {x0, 0, 0}, {1, 0.4f, 1});
        auto* glow = engine::GameObject::Create("Glow");
        glow->transform()->SetParent(buttonObject->transform(), false);
        effect = glow->AddComponent<engine::ParticleSystem>();
        button = buttonObject->AddComponent<game::ButtonBehaviour>();
        SetField(static_cast<engine::Component*>(button), "_activeEffect",
                 engine::Ref<engine::ParticleSystem>(effect));

        auto* doorObject = engine::GameObject::Create("Doors");
        doorObject->transform()->SetPosition({x0 + 6, 0, 0});
        slab = MakeBox("Slab", {x0 + 6, 0, 0}, {3, 0.3f, 3}, true);
        // The raw pointer cannot tell whether the slab still exists. This reference can, and the
        // first test uses it to see that the opened door removed the slab.
        slabLife = slab;
        slab->transform()->SetParent(doorObject->transform(), true);
        // The sides mark the two ends of the slab: its centre at x0 + 6, less and plus half its
        // width of 3, gives x0 + 4.5 and x0 + 7.5.
        auto* side1 = MakeBox("Side1", {x0 + 4.5f, 0, 0}, {0.1f, 0.1f, 0.1f});
        auto* side2 = MakeBox("Side2", {x0 + 7.5f, 0, 0}, {0.1f, 0.1f, 0.1f});
        // The posts are left where they were created. Moving them to the sides is the doors' job,
        // and the first test checks that it was done.
        pos1 = engine::GameObject::Create("Post1");
        pos2 = engine::GameObject::Create("Post2");
        auto* damager = doorObject->AddComponent<game::TrapDamager>();
        auto* pusher = doorObject->AddComponent<game::Pusher>();
        doors = doorObject->AddComponent<game::DoorsBeahviour>();
        // Fields are addressed by strings, so the spelling must match the component's own names,
        // _damgae included; the compiler cannot check it. The 0.7 and 2 set here are read back
        // from the TrapDamager in the last test.
        SetField(static_cast<engine::Component*>(doors), "_isDamagable", damagingDoor);
        SetField(static_cast<engine::Component*>(doors), "_damageDelay", 0.7f);
        SetField(static_cast<engine::Component*>(doors), "_damgae", 2.0f);
        SetField(static_cast<engine::Component*>(doors), "_trapDamager",
                 engine::Ref<game::TrapDamager>(damager));
        SetField(static_cast<engine::Component*>(doors), "_pusher", engine::Ref<game::Pusher>(pusher));
        SetField(static_cast<engine::Component*>(doors), "_boxCollider",
                 engine::Ref<engine::BoxCollider>(slab->GetComponent<engine::BoxCollider>()));
        SetField(static_cast<engine::Component*>(doors), "_side1",
                 engine::Ref<engine::Transform>(side1->transform()));
        SetField(static_cast<engine::Component*>(doors), "_side2",
                 engine::Ref<engine::Transform>(side2->transform()));
        SetField(static_cast<engine::Component*>(doors), "_pos1",
                 engine::Ref<engine::Transform>(pos1->transform()));
        SetField(static_cast<engine::Component*>(doors), "_pos2",
                 engine::Ref<engine::Transform>(pos2->transform()));

        // The target comes first and the source second: this connection leads from the entry state
        // to the button.
        enter->AddConnection(game::BehaviourConnection(button, enter));
        game::BehaviourConnection open(doors, button);
        open.Add(controller->Parameters["IsOpen"]);
        // Sets the condition that was just added, so the way to the doors opens only while IsOpen
        // is true. It is completed before the connection is given to the button.
        open.Conditions.back().TargetBool = true;
        button->AddConnection(open);
        controller->Behaviours = {
            engine::Ref<game::BaseBehaviour>(enter), engine::Ref<game::BaseBehaviour>(any),
            engine::Ref<game::BaseBehaviour>(exit), engine::Ref<game::BaseBehaviour>(button),
            engine::Ref<game::BaseBehaviour>(doors)};
        button->Init(&sequence);
    }

    /// A small falling ball on `layer`, dropped from above `x`.
    engine::Rigidbody* DropBall(float x, int layer, float height = 2) {
        auto* ball = engine::GameObject::Create("Ball");
        ball->transform()->SetPosition({x, height, 0});
        ball->SetLayer(layer);
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        auto* body = ball->AddComponent<engine::Rigidbody>();
        body->SetMass(1);
        return body;
    }

    // Build overwrites these pointers and does not remove the earlier scene. A test that builds
    // more than once reaches only the newest one through them and has to pass a new x0.
    game::BehaviourController* controller = nullptr;
    game::ButtonBehaviour* button = nullptr;
    game::DoorsBeahviour* doors = nullptr;
    engine::ParticleSystem* effect = nullptr;
    engine::GameObject* slab = nullptr;
    engine::Ref<engine::GameObject> slabLife;
    engine::GameObject* pos1 = nullptr;
    engine::GameObject* pos2 = nullptr;
    RecordingSequence sequence;
};

TEST_F(ButtonAndDoor, AnObjectOnTheButtonLayerPressesItOnceAndTheDoorsOpen) {
    Build();
    EXPECT_EQ(pos1->transform()->Position(), engine::Vector3(4.5f, 0, 0)) << "posts set at the sides";
    EXPECT_EQ(pos2->transform()->Position(), engine::Vector3(7.5f, 0, 0));
    // The graph needs some steps to get from the entry state to the button, and a press counts
    // only while the button is the active state.
    Step(3);
    ASSERT_TRUE(button->IsActive());
    EXPECT_FALSE(button->IsOpen());
    engine::Rigidbody* ball = DropBall(0, game::UnitLayers::PressesButtons);
    // Stops at the press or after 80 steps, so a button that never reacts ends in the failed
    // assertion below and not in an endless loop.
    for (int i = 0; i < 80 && !button->IsOpen(); ++i)
        Step();
    ASSERT_TRUE(button->IsOpen());
    EXPECT_TRUE(controller->GetBool("IsOpen"));
    EXPECT_FALSE(effect->gameObject()->ActiveSelf()) << "the glow goes out";
    EXPECT_FALSE(button->GetComponent<engine::BoxCollider>()->Enabled()) << "pressed once";
    ASSERT_EQ(sequence.passed.size(), 1u);
    // The recorder stores interface pointers, so the button is cast to the same type before the
    // two are compared.
    EXPECT_EQ(sequence.passed[0], static_cast<game::ISequenceElement*>(button));
    EXPECT_TRUE(log.Contains("button activated"));
    // Pressing only sets the parameter; the graph moves on to the doors in the steps that follow.
    Step(2);
    EXPECT_TRUE(doors->IsActive());
    EXPECT_TRUE(doors->IsOpened());
    EXPECT_FALSE(slabLife) << "the blocking part is gone";
    (void)ball;
}

TEST_F(ButtonAndDoor, OnlyTheButtonLayerAndTheHeroLayerPress) {
    struct Case {
        const char* name;
        int layer;
        bool presses;
    };
    const Case cases[] = {
        {"button layer", game::UnitLayers::PressesButtons, true},
        {"hero layer", game::UnitLayers::HeroBones, true},
        {"enemy ragdoll", game::UnitLayers::EnemyRagdoll, false},
        {"default", 0, false},
        {"hurts enemies", game::UnitLayers::HurtsEnemies, false},
    };
    float x0 = 0;
    for (const Case& c : cases) {
        // The recorder is shared by all the scenes of this test, so its list is emptied before
        // each case to make the count below belong to one button.
        sequence.passed.clear();
        Build(false, x0);
        Step(2);
        DropBall(x0, c.layer);
        // The objects of earlier cases stay in the world, so the next scene is built 20 units
        // further on, well beyond the far door post at 7.5.
        x0 += 20;
        Step(60);
        EXPECT_EQ(button->IsOpen(), c.presses) << c.name;
        EXPECT_EQ(doors->IsOpened(), c.presses) << c.name;
        EXPECT_EQ(sequence.passed.size(), c.presses ? 1u : 0u) << c.name;
    }
}

TEST_F(ButtonAndDoor, AClosedDoorBlocksTheWayUntilItsButtonIsPressed) {
    Build();
    Step(2);
    // Dropped at x = 6, straight above the slab and away from the button at 0, on a layer that
    // doesn't press buttons.
    engine::Rigidbody* ball = DropBall(6, 0, 1.5f);
    Wait(1.5f);
    // The slab lies around y = 0, so a ball still above it after 1.5 seconds, and nearly at rest,
    // is being held up by the door.
    EXPECT_GT(ball->transform()->Position().y, 0) << "resting on the closed door";
    EXPECT_NEAR(ball->Velocity().y, 0, 0.2f);
    // Pressed by a direct call. The ball passed in is created at x = 20, away from both the
    // trigger and the doorway, so it cannot disturb the one being watched.
    button->ActivateButton(DropBall(20, game::UnitLayers::PressesButtons)->gameObject());
    Wait(1.0f);
    EXPECT_LT(ball->transform()->Position().y, -1) << "falls through the open doorway";
}

TEST_F(ButtonAndDoor, APressOutsideItsStateOrTwiceDoesNothingMore) {
    Build();
    Step(2);
    engine::GameObject* presser = DropBall(20, game::UnitLayers::PressesButtons)->gameObject();
    // Takes the button out of its active state, so the first press must be ignored. After Activate
    // two more presses follow, and the single report expected at the end covers all three calls.
    button->Deactivate();
    button->ActivateButton(presser);
    EXPECT_FALSE(button->IsOpen()) << "not its graph's current state";
    button->Activate();
    button->ActivateButton(presser);
    button->ActivateButton(presser);
    EXPECT_EQ(sequence.passed.size(), 1u);
}

TEST_F(ButtonAndDoor, HarmlessDoorsLoseTheirDamagerAndPusherDamagingOnesKeepThem) {
    for (bool damaging : {false, true}) {
        // The second scene is built 20 units away because the first one is still there.
        Build(damaging, damaging ? 20.0f : 0.0f);
        Step();
        engine::GameObject* doorObject = doors->gameObject();
        // The components are expected exactly when the doors do damage: harmless doors drop both
        // within the step above, although Build added them in either case.
        EXPECT_EQ(doorObject->GetComponent<game::TrapDamager>() != nullptr, damaging) << damaging;
        EXPECT_EQ(doorObject->GetComponent<game::Pusher>() != nullptr, damaging) << damaging;
        if (damaging) {
            // The doors hand their own settings to the damager: the 2 and the 0.7 were set on the
            // doors, not on the TrapDamager.
            EXPECT_FLOAT_EQ(doorObject->GetComponent<game::TrapDamager>()->Damage(), 2);
            EXPECT_FLOAT_EQ(doorObject->GetComponent<game::TrapDamager>()->HitDelay(), 0.7f);
        }
    }
}

}  // namespace
}  // namespace traptest
