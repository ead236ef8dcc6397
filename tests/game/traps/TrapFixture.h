#pragma once
// Traps built in code next to small heroes: each hero's pushes and web releases are recorded, and its
// body floats (no gravity) so it rests where a test puts it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/WebShooterOneTap.h"
#include "game/Ragdoll/IRagdollPusher.h"
#include "game/units/UnitFixture.h"

namespace traptest {

using unittest::Built;
using unittest::Part;
using unittest::SetField;

/// Records the pushes its hero asks for.
class RecordingPusher : public engine::Component, public game::IRagdollPusher {
public:
    void Init(const game::RagdolledBoneList&) override {}
    void Push(const game::RagdollPushData&) override {}
    void Push(const engine::Vector3& direction) override { pushes.push_back(direction); }
    void PushBones(const game::RagdolledBoneList&, const engine::Vector3&) override {}
    std::vector<engine::Vector3> pushes;
};

/// Counts the times its hero lets go of its web.
class RecordingJoint : public game::ConnectJoint {
public:
    void Disconnect() override {
        ++disconnects;
        IsConnected = false;
    }
    int disconnects = 0;
};

/// One hero as a trap test sees it.
struct TrapHero {
    Built built;
    game::PlayerController* unit = nullptr;
    RecordingPusher* pusher = nullptr;
    RecordingJoint* joint = nullptr;
    std::vector<float> hitTimes;  // game time of every blow that cost health
    Part& Hips() { return built.parts.front(); }
    game::PlayerBone* Bone() { return Hips().object->GetComponent<game::PlayerBone>(); }
};

class TrapTest : public unittest::UnitTest {
protected:
    /// A floating hero with its hips at `at`, a recording pusher and a web that holds.
    TrapHero& AddHero(const engine::Vector3& at, float maxHealth = 100) {
        auto h = std::make_unique<TrapHero>();
        {
            engine::Runtime::AwakeBatch batch;
            h->built = MakeHero(at, maxHealth);
            h->unit = hero;
            engine::Object::DestroyImmediate(h->built.root->GetComponent<game::PrettyRagdollPusher>());
            h->pusher = h->built.root->AddComponent<RecordingPusher>();
            auto* anchor = engine::GameObject::Create("Web shooter");
            anchor->transform()->SetPosition(at + engine::Vector3(0, 3, 0));
            h->joint = anchor->AddComponent<RecordingJoint>();
            auto* shooter = anchor->AddComponent<game::WebShooterOneTap>();
            SetField(static_cast<engine::Component*>(hero), "_webShooter",
                     engine::Ref<game::WebShooter>(shooter));
            // Long pauses: no healing while a test counts blows.
            SetField(static_cast<engine::Component*>(hero), "_hillDelay", 100.0f);
        }
        TrapHero* raw = h.get();
        raw->unit->GetDamage.Subscribe([raw](float) { raw->hitTimes.push_back(engine::Time::GameTime()); });
        heroes.push_back(std::move(h));
        Step();
        for (Part& p : raw->built.parts) {
            p.body->SetUseGravity(false);
            p.body->SetVelocity(engine::Vector3(0));
        }
        raw->joint->IsConnected = true;
        return *raw;
    }

    /// An object at `at` with a box collider of `size` (a trigger unless `solid`).
    engine::GameObject* MakeBox(const std::string& name, const engine::Vector3& at,
                                const engine::Vector3& size, bool solid = false) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(!solid);
        return go;
    }

    /// Runs frames until the game time reaches `time` (from wherever it is).
    void RunTo(float time) {
        while (engine::Time::GameTime() < time - kStep / 2)
            Step();
    }

    std::vector<std::unique_ptr<TrapHero>> heroes;
    engine::LogCapture log;
};

}  // namespace traptest
