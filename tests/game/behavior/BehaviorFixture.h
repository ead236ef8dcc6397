#pragma once
// Enemies with behaviour nodes, built in code on the units fixture: a graph that holds every parameter
// the nodes use, a variables node, an animator with "Fight", "Attack" and "IsStunned", a registry
// that knows the heroes, and a projectile manager with pooled bullets.
#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/Pools/ElementsPool.h"
#include "game/Projectiles/Bullet.h"
#include "game/Projectiles/ProjectileManager.h"
#include "game/Units/Behavior/EnemyVariables.h"
#include "game/Weapons/WeaponStaff.h"
#include "game/units/UnitFixture.h"

namespace unittest {

class BehaviorTest : public UnitTest {
protected:
    BehaviorTest() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        // Heroes hang still unless a test lets them fall.
        world->SetGravity(engine::Vector3(0));
    }

    /// A fixture enemy whose graph also holds the fight, attack and loadout flags, with a variables
    /// node and an animator.
    Built MakeFighter(const engine::Vector3& at, EnemyTuning tuning = {}, const std::string& name = "Enemy") {
        Built b;
        {
            engine::Runtime::AwakeBatch batch;
            b = MakeEnemy(at, tuning, name);
            controller = b.root->GetComponent<game::BehaviourController>();
            for (const char* p : {"PlayerNear", "CloseToHit", "AttackEnd", "AttackMelee", "AttackRange"}) {
                game::BehaviourControllerParameter& added =
                    controller->Parameters.Add(game::ParametrType::Bool);
                controller->Parameters.RenameParameter(added.Name, p);
            }
            variables = b.root->AddComponent<game::EnemyVariables>();
            controller->BehaviourVariables.Reset(variables);
            animator = b.root->AddComponent<engine::Animator>();
            auto c = std::make_shared<engine::AnimatorController>();
            c->AddParameter("Fight", engine::AnimatorParameterType::Bool)
                .AddParameter("IsStunned", engine::AnimatorParameterType::Bool)
                .AddParameter("Attack", engine::AnimatorParameterType::Trigger);
            c->AddLayer("Base Layer").AddState("Idle");
            animator->SetController(c);
            SetField(static_cast<engine::Component*>(enemy), "_animator",
                     engine::Ref<engine::Animator>(animator));
        }
        return b;
    }

    /// Adds a node of type T to `root`, tuned by `tune` before it wakes.
    template <class T>
    T* AddNode(engine::GameObject* root, const std::function<void(T*)>& tune = {}) {
        engine::Runtime::AwakeBatch batch;
        T* node = root->AddComponent<T>();
        if (tune) tune(node);
        return node;
    }

    /// The level's registry, made after the heroes so that it lists them.
    game::GeneralObjects* MakeRegistry() {
        auto* go = engine::GameObject::Create("GeneralObjects");
        return go->AddComponent<game::GeneralObjects>();
    }

    /// A projectile manager whose bullet pool starts with `startSize` bullets (sphere triggers).
    game::ElementsPool* MakeBulletPool(int startSize, float radius = 0.1f) {
        bulletTemplate = engine::GameObject::Create("BulletTemplate");
        bulletTemplate->SetActive(false);
        {
            engine::Runtime::AwakeBatch batch;
            auto* sphere = bulletTemplate->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(radius);
            sphere->SetIsTrigger(true);
            bulletTemplate->AddComponent<game::Bullet>();
        }
        auto* managerObject = engine::GameObject::Create("Projectiles");
        game::ElementsPool* pool = nullptr;
        {
            engine::Runtime::AwakeBatch batch;
            pool = managerObject->AddComponent<game::ElementsPool>();
            pool->SetTemplate(bulletTemplate);
            pool->SetStartSize(startSize);
            manager = managerObject->AddComponent<game::ProjectileManager>();
            SetField(static_cast<engine::Component*>(manager), "_bulletsPool",
                     engine::Ref<game::ElementsPool>(pool));
        }
        return pool;
    }

    /// A held weapon (a box with a body) under `holder`; a drop records "WeaponDropped".
    game::WeaponStaff* MakeWeapon(engine::GameObject* holder, const std::string& name = "Weapon") {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(holder->transform(), false);
        engine::Runtime::AwakeBatch batch;
        go->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.6f, 0.1f});
        go->AddComponent<engine::Rigidbody>();
        return go->AddComponent<game::WeaponStaff>();
    }

    bool Param(const std::string& name) const { return controller->GetBool(name); }

    game::BehaviourController* controller = nullptr;
    game::EnemyVariables* variables = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* bulletTemplate = nullptr;
    game::ProjectileManager* manager = nullptr;
};

}  // namespace unittest
