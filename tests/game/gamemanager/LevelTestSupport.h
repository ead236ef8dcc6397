#pragma once
// A runtime with a physics world for the level-flow tests, plus a way to fill a component's
// serialised fields by their content names before it wakes (as a scene file would).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "support/Fields.h"

namespace leveltest {

/// Writes `value` into the serialised field `name` of `component`, registering the types first; fails
/// the test when the field is unknown or of another type.
template <class V>
void SetField(engine::Component* component, const std::string& name, const V& value) {
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(registry);
    game::RegisterGameTypes(registry);
    support::SetField(component, name, value);
}

/// An inactive object: components added to it wake only when it is switched on.
inline engine::GameObject* Dormant(const std::string& name,
                                   const engine::Vector3& position = engine::Vector3(0)) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->transform()->SetPosition(position);
    return go;
}

class LevelTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    LevelTest() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        runtime = std::make_unique<engine::Runtime>();
        runtime->CreateScene("level test");
        runtime->GetTime().fixedDeltaTime = kStep;
        world = &runtime->AddSubsystem<engine::PhysicsWorld>(engine::PhysicsSettings{});
    }

    /// Runs `frames` frames of `delta` seconds each.
    void Frames(int frames, float delta = kStep) {
        for (int i = 0; i < frames; ++i)
            runtime->Tick(delta);
    }

    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    engine::PhysicsWorld* world = nullptr;
};

}  // namespace leveltest
