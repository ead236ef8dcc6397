/*
 * Tries a cast to IPoolElement on each component, because the interface is not itself a component
 * type, and skips components being destroyed.
 */
#include "game/Pools/IPoolElement.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

IPoolElement* GetPoolElement(const engine::GameObject* object) {
    if (!engine::IsAlive(object)) return nullptr;
    for (const auto& c : object->Components())
        if (auto* e = dynamic_cast<IPoolElement*>(c.get()); e && !c->IsDestroying()) return e;
    return nullptr;
}

}  // namespace game
