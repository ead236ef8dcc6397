#pragma once
// Units built in code on a runtime with physics: a small enemy (hips, spine, head joined by ragdoll
// joints, a graph with the parameters its rules write), a small hero, and bodies to hit them with.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/BController/AnyStateBehaviour.h"
#include "game/BController/BehaviourController.h"
#include "game/BController/EnterBehaviour.h"
#include "game/BController/ExitBehaviour.h"
#include "game/Effects/EffectsManager.h"
#include "game/GameTypes.h"
#include "game/HitSystem/HitData.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Ragdoll/EnemyRagdoll.h"
#include "game/Ragdoll/PlayerRagdoll.h"
#include "game/Ragdoll/PrettyRagdollPusher.h"
#include "game/Ragdoll/RagdolledBone.h"
#include "game/Units/PlayerController.h"
#include "game/Units/StrongEnemy.h"
#include "game/Units/UnitTypes.h"
#include "support/Fields.h"

namespace unittest {

using support::SetField;

/// Hands out a fresh object per effect and remembers the types asked for.
class RecordingEffects : public game::EffectsManager {
public:
    engine::GameObject* GetEffect(game::EffectType type) override {
        auto* effect = engine::GameObject::Create("Effect");
        made.emplace_back(type, effect);
        return effect;
    }
    std::vector<std::pair<game::EffectType, engine::GameObject*>> made;
};

/// One body part as the fixture made it.
struct Part {
    engine::GameObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* collider = nullptr;
    game::RagdolledBone* bone = nullptr;
};

/// A built unit: its root and parts (hips first).
struct Built {
    engine::GameObject* root = nullptr;
    std::vector<Part> parts;
    Part& Named(const std::string& name) {
        for (Part& p : parts)
            if (p.object->Name() == name) return p;
        ADD_FAILURE() << "no part " << name;
        return parts.front();
    }
};

/// Tuning of the fixture's enemy.
struct EnemyTuning {
    float maxHealth = 3;
    float hitDelay = 0.5f;
    float hitForce = 100;
    bool withGraph = true;
};

class UnitTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    UnitTest() {
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        game::RegisterUnitTypes(engine::TypeRegistry::Instance());
        runtime = std::make_unique<engine::Runtime>();
        runtime->CreateScene("Level", 1, "regular");
        runtime->GetTime().fixedDeltaTime = kStep;
        world = &runtime->AddSubsystem<engine::PhysicsWorld>();
    }

    /// Runs frames of one physics step each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime->Tick(kStep);
    }
    /// Runs frames until `seconds` of game time have passed.
    void Wait(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    /// A body part under `parent` (joined to `joinTo` when given), at a world position.
    Part MakePart(const std::string& name, engine::GameObject* parent, const engine::Vector3& position,
                  const engine::Vector3& size, game::BoneType type, engine::Rigidbody* joinTo, int layer) {
        Part p;
        p.object = engine::GameObject::Create(name);
        p.object->transform()->SetParent(parent->transform(), false);
        p.object->transform()->SetPosition(position);
        p.object->SetLayer(layer);
        p.body = p.object->AddComponent<engine::Rigidbody>();
        p.body->SetMass(2);
        p.collider = p.object->AddComponent<engine::BoxCollider>();
        p.collider->SetSize(size);
        p.bone = p.object->AddComponent<game::RagdolledBone>();
        p.bone->BoneData.BoneType = type;
        if (joinTo) {
            auto* joint = p.object->AddComponent<engine::CharacterJoint>();
            joint->SetConnectedBody(joinTo);
            joint->SetSwingLimits(30, 30);
            joint->SetTwistLimits(-20, 20);
        }
        return p;
    }

    /// hips at `at`, spine above, head on top.
    void MakeBody(Built& b, const engine::Vector3& at, int layer) {
        b.parts.push_back(
            MakePart("Hips", b.root, at, {0.4f, 0.3f, 0.3f}, game::BoneType::Hips, nullptr, layer));
        b.parts.push_back(MakePart("Spine", b.root, at + engine::Vector3(0, 0.4f, 0), {0.4f, 0.4f, 0.3f},
                                   game::BoneType::Spline, b.parts[0].body, layer));
        b.parts.push_back(MakePart("Head", b.root, at + engine::Vector3(0, 0.85f, 0), {0.3f, 0.3f, 0.3f},
                                   game::BoneType::Head, b.parts[1].body, layer));
    }

    /// A StrongEnemy with an EnemyRagdoll, a pusher and (by default) a graph with "BalanceIsLost",
    /// "IsStunned" and "IsDead". Its parts are animated (kinematic triggers) until it goes ragdoll.
    Built MakeEnemy(const engine::Vector3& at, EnemyTuning tuning = {}, const std::string& name = "Enemy") {
        Built b;
        {
            engine::Runtime::AwakeBatch batch;
            b.root = engine::GameObject::Create(name);
            b.root->transform()->SetPosition(at);
            if (tuning.withGraph) {
                auto* controller = b.root->AddComponent<game::BehaviourController>();
                b.root->AddComponent<game::EnterBehaviour>();
                b.root->AddComponent<game::AnyStateBehaviour>();
                b.root->AddComponent<game::ExitBehaviour>();
                for (const char* p : {"BalanceIsLost", "IsStunned", "IsDead"}) {
                    game::BehaviourControllerParameter& added =
                        controller->Parameters.Add(game::ParametrType::Bool);
                    controller->Parameters.RenameParameter(added.Name, p);
                }
            }
            enemy = b.root->AddComponent<game::StrongEnemy>();
            SetField(enemy, "_maxHealh", tuning.maxHealth);
            SetField(enemy, "_hitDelay", tuning.hitDelay);
            SetField(enemy, "_hitForce", tuning.hitForce);
            enemyRagdoll = b.root->AddComponent<game::EnemyRagdoll>();
            b.root->AddComponent<game::PrettyRagdollPusher>();
            MakeBody(b, at, 0);
            SetField(static_cast<engine::Component*>(enemyRagdoll), "_hips",
                     engine::Ref<game::RagdolledBone>(b.parts[0].bone));
        }
        return b;
    }

    /// A PlayerController with a PlayerRagdoll and a pusher; its parts are on the hero layer and go
    /// ragdoll when it starts.
    Built MakeHero(const engine::Vector3& at, float maxHealth = 5) {
        Built b;
        {
            engine::Runtime::AwakeBatch batch;
            b.root = engine::GameObject::Create("Hero");
            b.root->transform()->SetPosition(at);
            hero = b.root->AddComponent<game::PlayerController>();
            SetField(hero, "_maxHealh", maxHealth);
            heroRagdoll = b.root->AddComponent<game::PlayerRagdoll>();
            b.root->AddComponent<game::PrettyRagdollPusher>();
            MakeBody(b, at, game::UnitLayers::HeroBones);
            SetField(static_cast<engine::Component*>(hero), "_hips",
                     engine::Ref<engine::Transform>(b.parts[0].object->transform()));
            SetField(static_cast<engine::Component*>(heroRagdoll), "_hips",
                     engine::Ref<game::RagdolledBone>(b.parts[0].bone));
        }
        return b;
    }

    /// A free box collider on `layer` (no body), e.g. the thing that strikes a unit.
    engine::BoxCollider* MakeStriker(const std::string& name, const engine::Vector3& at, int layer) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({0.3f, 0.3f, 0.3f});
        return box;
    }

    /// A blow on `part` from `striker` (damage 1, struck part set), as an enemy body part reports it.
    game::HitData BlowOn(const Part& part, engine::Collider* striker, float damage = 1) {
        return game::HitData(striker->transform()->Position(), part.object->transform()->Position(), striker,
                             damage, part.bone);
    }

    std::unique_ptr<engine::Runtime> runtime;
    engine::PhysicsWorld* world = nullptr;
    game::StrongEnemy* enemy = nullptr;
    game::EnemyRagdoll* enemyRagdoll = nullptr;
    game::PlayerController* hero = nullptr;
    game::PlayerRagdoll* heroRagdoll = nullptr;
    engine::EventLog::Capture events;
};

}  // namespace unittest
