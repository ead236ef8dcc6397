#pragma once
// A hero built in code for the web tests: free limb bodies (the hero's hands), a web shooter
// anchor with one limb connection per hand, a rope tip, a touch panel and a stand-in hero unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Inputs/InputPanel.h"
#include "game/Lines/RopeEnd.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/JointConnectDetector.h"
#include "game/Move/LimbConnection.h"
#include "game/Move/LimbConnectionController.h"
#include "game/Move/WebShooterOneTap.h"

namespace web_test {

using namespace engine;
using namespace game;

constexpr float kStep = 0.02f;
// Hands are put on this layer and the shooter is told to ignore it, so its raycasts pass through
// the hero's own hands. Walls default to layer 0 and stay hittable.
constexpr int kHeroLayer = 28;

/// Stands in for the hero unit: what the web shooter asks of it.
class FakeHero : public Component {
public:
    Event<Unit*> Died;
    bool alive = true;
    bool IsAlive() const { return alive; }
    // The flag drops before the event fires, so a listener that asks IsAlive() already gets false.
    // Listeners receive a null Unit, since no real one exists here.
    void Die() {
        alive = false;
        Died.Invoke(nullptr);
    }
};

/// Stands in for the level controller's end events.
class FakeLevel : public Component {
public:
    Event<> LevelWin;
    Event<> LevelFeild;
};

// Entries at the same index in hands and connections belong together: connections[i] sits on the
// spring that pulls hands[i]. Nothing here is owned; the scene holds the objects.
struct Hero {
    FakeHero* unit = nullptr;
    GameObject* anchor = nullptr;
    WebShooterOneTap* shooter = nullptr;
    ConnectJoint* joint = nullptr;
    std::vector<Rigidbody*> hands;
    std::vector<LimbConnection*> connections;
};

class WebTest : public ::testing::Test {
protected:
    WebTest() {
        // The hooks are static and outlive a single test, so each fixture begins from a clean set
        // before installing its own.
        GameplayLinks::Reset();
        // Each effect adds one entry to both lists, so effects[i] happened at effectPoints[i]. The
        // type is copied into a string because a string_view does not keep its text alive.
        GameplayLinks::CreateEffect = [this](std::string_view type, const Vector3& p) {
            effects.emplace_back(type);
            effectPoints.push_back(p);
        };
        rt.CreateScene("web test");
        rt.GetTime().fixedDeltaTime = kStep;
        rt.AddSubsystem<PhysicsWorld>();
        panel = GameObject::Create("InputPanel")->AddComponent<InputPanel>();
    }
    // The effect hook captures this fixture. Resetting here, before the members are destroyed,
    // keeps a late effect from writing into lists that are gone.
    ~WebTest() override { GameplayLinks::Reset(); }

    /// Hands at `handOffsets` from `heroAt`, the anchor at `anchorAt`.
    Hero MakeHero(const std::string& name, const Vector3& heroAt, const Vector3& anchorAt,
                  const std::vector<Vector3>& handOffsets, float jointSpeed = 10, float ropeSpeed = 100) {
        Hero h;
        h.unit = GameObject::Create(name)->AddComponent<FakeHero>();
        std::vector<GameObject*> handObjects;
        for (size_t i = 0; i < handOffsets.size(); ++i) {
            GameObject* go = GameObject::Create(name + " hand " + std::to_string(i));
            go->SetLayer(kHeroLayer);
            go->transform()->SetPosition(heroAt + handOffsets[i]);
            go->AddComponent<SphereCollider>()->SetRadius(0.2f);
            Rigidbody* rb = go->AddComponent<Rigidbody>();
            rb->SetDrag(0.5f);
            h.hands.push_back(rb);
        }
        GameObject* tipGo = GameObject::Create(name + " tip");
        tipGo->AddComponent<MeshRenderer>();
        RopeEnd* tip = tipGo->AddComponent<RopeEnd>();
        {
            // Wake the anchor's parts together, as a loaded template does.
            Runtime::AwakeBatch batch;
            h.anchor = GameObject::Create(name + " web shooter");
            h.anchor->transform()->SetParent(h.unit->transform(), true);
            // Set after parenting and in world space, so anchorAt holds wherever the unit stands.
            h.anchor->transform()->SetPosition(anchorAt);
            for (size_t i = 0; i < h.hands.size(); ++i) {
                GameObject* c = GameObject::Create(name + " limb " + std::to_string(i));
                c->transform()->SetParent(h.anchor->transform(), false);
                c->AddComponent<Rigidbody>()->SetIsKinematic(true);
                auto* spring = c->AddComponent<SpringJoint>();
                // With automatic set-up off and a zero connected anchor, the spring pulls on the
                // hand's own origin rather than on a point worked out from where the bodies happen
                // to be.
                spring->SetAutoConfigureConnectedAnchor(false);
                spring->SetConnectedAnchor({0, 0, 0});
                spring->SetSpring(300);
                spring->SetDamper(20);
                spring->SetConnectedBody(h.hands[i]);
                h.connections.push_back(c->AddComponent<LimbConnection>());
            }
            h.anchor->AddComponent<LimbConnectionController>();
            h.anchor->AddComponent<JointConnectDetector>();
            h.joint = h.anchor->AddComponent<ConnectJoint>();
            h.joint->SetSpeeds(jointSpeed, ropeSpeed);
            h.joint->SetRopeEnd(tip);
            h.shooter = h.anchor->AddComponent<WebShooterOneTap>();
            h.shooter->SetIgnoreRaycast(LayerMask::Of(kHeroLayer));
        }
        // Called once the batch scope has closed, so the anchor's parts are awake and wired to
        // each other before the shooter gets its unit.
        h.shooter->Init(h.unit);
        return h;
    }

    BoxCollider* Wall(const std::string& name, const Vector3& centre, const Vector3& size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(centre);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.Tick(kStep);
    }
    /// Steps until `done` holds (at most `limit` steps); returns the steps taken.
    template <class F>
    int StepUntil(F done, int limit = 500) {
        // The condition is checked before the first tick, so one that already holds returns 0. A
        // result equal to the limit does not tell success on the last tick from giving up, so
        // check the condition again afterwards.
        int n = 0;
        while (!done() && n < limit) {
            rt.Tick(kStep);
            ++n;
        }
        return n;
    }
    // Fires the panel's event directly, skipping real touch handling. Leaving out the collider
    // stands for a finger lifted over nothing.
    void Lift(const Vector3& point, Collider* under = nullptr) {
        InputData d;
        d.Point = point;
        d.HitCollider = under;
        panel->TapUp.Invoke(d);
    }
    int CountEffects(const std::string& type) const {
        int n = 0;
        for (const auto& e : effects)
            n += e == type;
        return n;
    }

    // Comes before the lists, so it is destroyed after them; this is why the destructor has to
    // drop the effect hook first.
    Runtime rt;
    InputPanel* panel = nullptr;
    std::vector<std::string> effects;
    std::vector<Vector3> effectPoints;
};

}  // namespace web_test
