/*
 * Gives each test a fresh runtime with one scene and a physics world, then builds objects, bodies
 * and colliders into it in one call. A test places things with Box or Sphere, moves time on with
 * Step, and reads back transforms or the counts of a Recorder it added to an object. The runtime
 * owns the world and the fixture only points to it, so a test that replaces the runtime must set
 * the step length and fetch the world again.
 */
#pragma once
// A runtime with a physics world and helpers to build bodies in code.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace physics_test {

using namespace engine;

enum class Kind { Static, Kinematic, Dynamic };

inline const char* KindName(Kind k) {
    return k == Kind::Static ? "static" : k == Kind::Kinematic ? "kinematic" : "dynamic";
}

/// Counts every contact event its object receives, by the other collider's object name.
class Recorder : public Component {
public:
    struct Counts {
        int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
        int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
        int Total() const {
            return triggerEnter + triggerStay + triggerExit + collisionEnter + collisionStay + collisionExit;
        }
    };
    Counts all;
    std::map<std::string, Counts> byOther;
    // Overwritten by enter, stay and exit alike. Its own contacts are left empty; the points are
    // in lastContacts.
    Collision lastCollision;
    std::vector<ContactPoint> lastContacts;

    void OnTriggerEnter(Collider* c) override { Count(c).triggerEnter++, all.triggerEnter++; }
    void OnTriggerStay(Collider* c) override { Count(c).triggerStay++, all.triggerStay++; }
    void OnTriggerExit(Collider* c) override { Count(c).triggerExit++, all.triggerExit++; }
    void OnCollisionEnter(const Collision& c) override { Keep(c).collisionEnter++, all.collisionEnter++; }
    void OnCollisionStay(const Collision& c) override { Keep(c).collisionStay++, all.collisionStay++; }
    void OnCollisionExit(const Collision& c) override { Keep(c).collisionExit++, all.collisionExit++; }

private:
    // The map makes a zeroed entry on first use, so asking about an object never met reads 0.
    // Objects that share a name share one entry.
    Counts& Count(Collider* c) { return byOther[c->gameObject()->Name()]; }
    Counts& Keep(const Collision& c) {
        lastCollision = c;
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
        lastCollision.contacts = {};
        return byOther[c.gameObject->Name()];
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    explicit PhysicsTest(PhysicsSettings settings = {}) {
        runtime = std::make_unique<Runtime>();
        runtime->CreateScene("physics test");
        runtime->GetTime().fixedDeltaTime = kStep;
        world = &runtime->AddSubsystem<PhysicsWorld>(settings);
    }

    // Serves as both the fixed step and the frame time passed to Tick, which is what makes one
    // frame one physics step. Step(50) is one second.
    static constexpr float kStep = 0.02f;

    /// Runs `steps` frames of one physics step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            runtime->Tick(kStep);
    }

    GameObject* Object(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        return go;
    }
    // A static object is one without a Rigidbody, so the result is null for that kind. Gravity is
    // off unless asked for, so a body stays where it was placed until the test moves it.
    Rigidbody* AddBody(GameObject* go, Kind kind, bool gravity = false) {
        if (kind == Kind::Static) return nullptr;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kind == Kind::Kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    // The size is the full edge length: size 1 at x 4 covers 3.5 to 4.5.
    BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size, Kind kind,
                     bool trigger = false, int layer = 0, bool gravity = false) {
        GameObject* go = Object(name, position, layer);
        AddBody(go, kind, gravity);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius, Kind kind,
                           bool trigger = false, int layer = 0, bool gravity = false) {
        GameObject* go = Object(name, position, layer);
        AddBody(go, kind, gravity);
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        s->SetIsTrigger(trigger);
        return s;
    }

    // Owns the world below, which dangles once this is reset.
    std::unique_ptr<Runtime> runtime;
    PhysicsWorld* world = nullptr;
};

}  // namespace physics_test
