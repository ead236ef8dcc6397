// Bad values are refused with a log line naming the object, and content with them is reported.
#include "PhysicsFixture.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"

namespace physics_test {
namespace {

// Every ordered comparison with NaN is false, so a check written as "mass <= 0" would let it
// through. The NaN cases guard against that form.
const float kNaN = std::nanf("");
// Infinity is greater than 0, so a range check alone accepts it and a separate test for finite
// values is needed.
const float kInf = std::numeric_limits<float>::infinity();

TEST_F(PhysicsTest, RunTimeRefusalsNameTheObjectAndKeepTheOldValue) {
    auto* rb = Sphere("Crate", {0, 0, 0}, 0.5f, Kind::Dynamic)->GetComponent<Rigidbody>();
    // A known good value, set before the bad calls, so the end of the test can tell a kept
    // velocity from one reset to zero.
    rb->SetVelocity({1, 0, 0});
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    // All cases act on the same body, one after another. A bad value that got through would stay
    // in it and show up in the checks after the loop.
    const std::vector<Case> cases = {
        {"zero mass", [&] { rb->SetMass(0); }, "mass must be greater than 0"},
        {"negative mass", [&] { rb->SetMass(-2); }, "mass must be greater than 0"},
        {"nan mass", [&] { rb->SetMass(kNaN); }, "mass must be greater than 0"},
        {"nan velocity",
         [&] {
             rb->SetVelocity({kNaN, 0, 0});
         },
         "non-finite velocity"},
        {"inf angular",
         [&] {
             rb->SetAngularVelocity({0, kInf, 0});
         },
         "non-finite angular velocity"},
        {"inf force",
         [&] {
             rb->AddForce({kInf, 0, 0});
         },
         "non-finite force"},
        {"nan impulse",
         [&] {
             rb->AddForce({0, kNaN, 0}, ForceMode::Impulse);
         },
         "non-finite force"},
        {"nan torque",
         [&] {
             rb->AddTorque({0, kNaN, 0});
         },
         "non-finite torque"},
        {"negative drag", [&] { rb->SetDrag(-1); }, "drag must be 0 or more"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, because several cases expect the same message and an
        // earlier line would otherwise satisfy a later check.
        LogCapture log;
        c.act();
        EXPECT_TRUE(log.Contains("Rigidbody on 'Crate'", LogLevel::Error)) << c.what;
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.what;
    }
    EXPECT_EQ(rb->Mass(), 1);
    EXPECT_EQ(rb->Drag(), 0);
    // A force or torque shows in the velocity only once the simulation runs, so the step is what
    // would reveal one that slipped through. The comparison after it is exact, which holds only
    // while no gravity acts on this body.
    Step();
    EXPECT_EQ(rb->Velocity(), Vector3(1, 0, 0)) << "nothing bad reached the simulation";
    EXPECT_TRUE(math::IsFinite(rb->transform()->Position()));
}

TEST_F(PhysicsTest, DegenerateShapesAreRefused) {
    struct Case {
        const char* what;
        std::function<Collider*(GameObject*)> make;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"flat box",
         [](GameObject* g) {
             auto* b = g->AddComponent<BoxCollider>();
             b->SetSize({1, 0, 1});
             return b;
         },
         "BoxCollider on 'Thing': size must be greater than 0"},
        {"negative sphere",
         [](GameObject* g) {
             auto* s = g->AddComponent<SphereCollider>();
             s->SetRadius(-1);
             return s;
         },
         "SphereCollider on 'Thing': radius must be greater than 0"},
        {"capsule axis",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetDirection(3);
             return c;
         },
         "CapsuleCollider on 'Thing': direction must be 0"},
        {"flat hull",
         [](GameObject* g) {
             auto* m = g->AddComponent<MeshCollider>();
             // All four points are finite but lie in the plane y = 0, so their hull has no volume.
             m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
             return m;
         },
         "MeshCollider on 'Thing': vertices must be finite and span a volume"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        GameObject* go = Object("Thing", {0, 0, 0});
        c.make(go);
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.what;
        // Removed at once, so the next 'Thing' and the raycast further down do not meet objects
        // left from earlier cases.
        Object::DestroyImmediate(go);
    }
    // A zero scale makes any shape degenerate: the collider stays out of the world, with a line.
    LogCapture log;
    GameObject* go = Object("Squashed", {0, 0, 0});
    // The box's own size stays valid here. The zero extent comes from the transform, so checks in
    // the size setter cannot catch it.
    go->transform()->SetLocalScale({1, 0, 1});
    auto* box = go->AddComponent<BoxCollider>();
    Step();
    EXPECT_FALSE(box->IsInWorld());
    EXPECT_TRUE(log.Contains("BoxCollider on 'Squashed'", LogLevel::Error));
    RaycastHit hit;
    // The ray runs from y = 5 down to y = -5, through the place of the box. The same ray hits
    // after the rebuild, which shows that this miss is not a matter of aim.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    // Restored scale: built again.
    go->transform()->SetLocalScale({1, 1, 1});
    // The size is set again after the scale is restored, so this test does not show that a scale
    // change alone brings the collider back.
    box->SetSize({1, 1, 1});
    Step();
    EXPECT_TRUE(box->IsInWorld());
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
}

TEST_F(PhysicsTest, ConvexHullCollides) {
    GameObject* go = Object("Hull", {0, -0.5f, 0});
    auto* hull = go->AddComponent<MeshCollider>();
    // A pyramid with a 4 by 4 base. With the object at y = -0.5, the base lies at world y = -1 and
    // the tip at 0, right below the ball.
    hull->SetVertices({{-2, -0.5f, -2}, {2, -0.5f, -2}, {-2, -0.5f, 2}, {2, -0.5f, 2}, {0, 0.5f, 0}});
    auto* rb = Sphere("Ball", {0, 2, 0}, 0.25f, Kind::Dynamic, false, 0, true)->GetComponent<Rigidbody>();
    Step(100);
    // The limit is half the pyramid's height, not a resting position, since the ball may slide
    // down a face.
    EXPECT_GT(rb->transform()->Position().y, -0.5f) << "rests on (or rolls off) the pyramid, not through it";
    EXPECT_TRUE(hull->IsInWorld());
}

// Content values reach the fields directly; the type's checks report them.
TEST(PhysicsContentChecks, ValidatorsReportBadFields) {
    // Must come before the lookups below, which find types by name.
    RegisterEngineTypes(TypeRegistry::Instance());
    Runtime runtime;
    struct Case {
        const char* type;
        const char* field;
        // Gets the raw address of the field, so the cast inside must match the field's real type:
        // float, int or Vector3.
        std::function<void(void*)> set;
        const char* fault;
    };
    // The inner lambda copies v, since it is called long after setFloat has returned.
    auto setFloat = [](float v) { return [v](void* p) { *static_cast<float*>(p) = v; }; };
    // The swingAxis value {1, 0, 0} is fine by itself and is refused only for being parallel to
    // another axis. Validators therefore get the whole object, not a single field.
    const std::vector<Case> cases = {
        {"Rigidbody", "mass", setFloat(0), "mass must be greater than 0"},
        {"Rigidbody", "mass", setFloat(kNaN), "mass must be greater than 0"},
        {"Rigidbody", "drag", setFloat(-1), "drag must be 0 or more"},
        {"BoxCollider", "size",
         [](void* p) {
             *static_cast<Vector3*>(p) = {1, -1, 1};
         },
         "size must be greater than 0"},
        {"BoxCollider", "center",
         [](void* p) {
             *static_cast<Vector3*>(p) = {kInf, 0, 0};
         },
         "center must be finite"},
        {"SphereCollider", "radius", setFloat(0), "radius must be greater than 0"},
        {"CapsuleCollider", "direction", [](void* p) { *static_cast<int*>(p) = 5; }, "direction must be 0"},
        {"SpringJoint", "spring", setFloat(-3), "spring must be 0 or more"},
        {"SpringJoint", "maxDistance", setFloat(kNaN), "maxDistance must be 0 or more"},
        {"CharacterController", "skinWidth", setFloat(0), "skinWidth must be greater than 0"},
        {"CharacterJoint", "swingAxis",
         [](void* p) {
             *static_cast<Vector3*>(p) = {1, 0, 0};
         },
         "parallel"},
    };
    for (const Case& c : cases) {
        const TypeInfo* info = TypeRegistry::Instance().Find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        std::unique_ptr<Component> comp = info->createComponent();
        // The validators and field accessors take an untyped pointer, so it has to come from the
        // type's own conversion; a Component pointer passed as void* need not be the same address.
        // It stays valid only as long as comp lives.
        void* object = info->fromComponent(comp.get());
        std::vector<std::string> faults;
        for (const auto& v : info->validators)
            v(object, faults);
        // Clean defaults show that a fault found later comes from the one field changed.
        EXPECT_TRUE(faults.empty()) << c.type << " defaults are valid: " << (faults.empty() ? "" : faults[0]);
        const FieldInfo* f = info->FindField(c.field);
        ASSERT_NE(f, nullptr) << c.type << "." << c.field;
        c.set(f->access(object));
        // The check above does not stop the test, so faults from the defaults could still be in
        // the list and be mistaken for the new one at faults[0].
        faults.clear();
        for (const auto& v : info->validators)
            v(object, faults);
        ASSERT_FALSE(faults.empty()) << c.type << "." << c.field;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
    const TypeInfo* settings = TypeRegistry::Instance().Find("PhysicsSettings");
    ASSERT_NE(settings, nullptr);
    // Only the presence of these names is checked, not their values. Renaming one of the fields in
    // the registration fails here.
    for (const char* name : {"gravity", "solverIterations", "layerCollisionMasks", "queriesHitTriggers"})
        EXPECT_NE(settings->FindField(name), nullptr) << name;
}

}  // namespace
}  // namespace physics_test
