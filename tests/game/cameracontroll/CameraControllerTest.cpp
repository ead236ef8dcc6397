/*
 * Drives a camera that follows a target transform and checks where it stands after a set number of
 * frames. Each physics step covers speed times step length of the remaining distance, so the
 * expected positions are worked out by hand from a step of 0.02 seconds. The tests build a camera
 * and a target, hand the target over before or after activation, advance frames and compare
 * positions, including depth handling, toggling and loss of the target.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/CameraControll/CameraController.h"
#include "game/gamemanager/LevelTestSupport.h"

using engine::GameObject;
using engine::Vector3;
using game::CameraController;
using leveltest::SetField;

namespace {

class CameraControllerTest : public leveltest::LevelTest {
protected:
    CameraController* MakeCamera(const Vector3& at, float moveSpeed, bool fixedZ,
                                 engine::Transform* target = nullptr) {
        // The object stays inactive until its fields are set, because activation already reads
        // them: a target given here places the camera at once, before a frame runs.
        GameObject* go = leveltest::Dormant("Camera", at);
        auto* cam = go->AddComponent<CameraController>();
        SetField(cam, "_moveSpeed", moveSpeed);
        SetField(cam, "_fixedZ", fixedZ);
        if (target) SetField(cam, "_targetTransform", engine::Ref<engine::Transform>(target));
        go->SetActive(true);
        return cam;
    }
    engine::Transform* Target(const Vector3& at) {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // Fractional steps accumulate float rounding, hence the tolerance; tests whose factor is one
    // compare exactly.
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
};

TEST_F(CameraControllerTest, WithoutATargetTheCameraStaysPut) {
    // At speed 1000 a single step toward any other point would show clearly.
    CameraController* cam = MakeCamera({1, 2, -10}, 1000, true);
    Frames(20);
    EXPECT_EQ(cam->transform()->Position(), Vector3(1, 2, -10));
}

TEST_F(CameraControllerTest, CoversItsFractionOfTheRemainingDistancePerPhysicsStep) {
    CameraController* cam = MakeCamera({0, 0, -10}, 10, true);  // 10 x 0.02 = a fifth per step
    cam->SetTargetTransform(Target({10, -5, 0}));
    Frames(1);
    ExpectNear(cam->transform()->Position(), {2, -1, -10});
    Frames(1);
    // The second step covers a fifth of what is left, not of the original distance: 2 + 8 x 0.2 =
    // 3.6 and -1 - 4 x 0.2 = -1.8.
    ExpectNear(cam->transform()->Position(), {3.6f, -1.8f, -10});
    EXPECT_EQ(cam->TargetPos(), Vector3(10, -5, -10)) << "the aim keeps the camera's depth";
}

TEST_F(CameraControllerTest, FactorOfOneOrMoreSnapsToTheTargetEachStep) {
    engine::Transform* target = Target({3, 4, 0});
    CameraController* cam = MakeCamera({0, 0, -10}, 50, true);  // 50 x 0.02 = 1
    cam->SetTargetTransform(target);
    Frames(1);
    EXPECT_EQ(cam->transform()->Position(), Vector3(3, 4, -10));
    target->SetPosition({-7, 1, 2});
    Frames(1);
    EXPECT_EQ(cam->transform()->Position(), Vector3(-7, 1, -10));
}

TEST_F(CameraControllerTest, FollowsOncePerPhysicsStepNotPerFrame) {
    CameraController* cam = MakeCamera({0, 0, -10}, 10, true);
    cam->SetTargetTransform(Target({10, 0, 0}));
    Frames(3, 0.005f);  // a quarter step each: one physics step owed after four such frames
    EXPECT_EQ(cam->transform()->Position().x, 0) << "no physics step yet";
    Frames(1, 0.005f);
    EXPECT_NEAR(cam->transform()->Position().x, 2, 1e-4f);
}

TEST_F(CameraControllerTest, DisablingAndEnablingKeepsOneFollowStepPerPhysicsStep) {
    struct Case {
        const char* name;
        void (*toggle)(CameraController*);
        float x;  // after one step, the toggle and one more step, at a fifth of the way per step
    };
    // The first step reaches 2. One more gives 2 + 8 x 0.2 = 3.6, and the extra step of a
    // restarted routine gives 3.6 + 6.4 x 0.2 = 4.88.
    const Case cases[] = {
        {"component", [](CameraController* c) { c->SetEnabled(false); c->SetEnabled(true); }, 3.6f},
        {"component twice", [](CameraController* c) {
             for (int i = 0; i < 2; ++i) { c->SetEnabled(false); c->SetEnabled(true); }
         }, 3.6f},
        // Deactivating the object ends the routine; the new one takes its first step as it starts.
        {"object", [](CameraController* c) { c->gameObject()->SetActive(false); c->gameObject()->SetActive(true); },
         4.88f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraController* cam = MakeCamera({0, 0, -10}, 10, true);  // a fifth of the way per step
        cam->SetTargetTransform(Target({10, 0, 0}));
        Frames(1);
        c.toggle(cam);
        Frames(1);
        ExpectNear(cam->transform()->Position(), {c.x, 0, -10});
        Frames(1);
        // A leftover second routine would move twice here, for example from 3.6 to 5.904 instead
        // of 4.88.
        EXPECT_NEAR(cam->transform()->Position().x, c.x + (10 - c.x) * 0.2f, 1e-4f) << "one step per step";
    }
}

TEST_F(CameraControllerTest, AGivenTargetPlacesTheCameraAtCreationAndFixesThatDepth) {
    engine::Transform* target = Target({5, 6, -12});
    CameraController* cam = MakeCamera({0, 0, 0}, 50, true, target);
    // Checked before any frame, so the placement belongs to activation. The depth of -12 comes
    // from the target and then holds, though the target moves to 30.
    EXPECT_EQ(cam->transform()->Position(), Vector3(5, 6, -12));
    target->SetPosition({1, 1, 30});
    Frames(1);
    EXPECT_EQ(cam->transform()->Position(), Vector3(1, 1, -12));
}

TEST_F(CameraControllerTest, WithoutFixedDepthTheTargetsDepthIsFollowed) {
    engine::Transform* target = Target({0, 0, 0});
    CameraController* cam = MakeCamera({0, 0, -10}, 50, false);
    cam->SetTargetTransform(target);
    target->SetPosition({2, 3, -4});
    Frames(1);
    EXPECT_EQ(cam->transform()->Position(), Vector3(2, 3, -4));
}

TEST_F(CameraControllerTest, ADestroyedTargetStopsTheCameraWhereItIs) {
    engine::Transform* target = Target({10, 0, 0});
    CameraController* cam = MakeCamera({0, 0, -10}, 10, true);
    cam->SetTargetTransform(target);
    Frames(1);
    engine::Object::Destroy(target->gameObject());
    // The resting position is sampled only after this frame, so a last step during the destruction
    // would not fail the test.
    Frames(1);
    const Vector3 at = cam->transform()->Position();
    Frames(5);
    EXPECT_EQ(cam->transform()->Position(), at);
    // The camera was never told to drop its target; the destroyed one must read as null.
    EXPECT_EQ(cam->TargetTransform(), nullptr);
}

}  // namespace
