#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

/// Keeps its object alive across scene loads.
class DontDestroy : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DontDestroy>&) {}

protected:
    void Awake() override { engine::GameObject::DontDestroyOnLoad(gameObject()); }
};

}  // namespace game
