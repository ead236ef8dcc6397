#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Effects/EffectType.h"

namespace engine {
class GameObject;
}

namespace game {

/// The scene's source of pooled effects; game code asks it for an effect of a type at a place.
class EffectsManager : public engine::Component {
public:
    /// The scene's effects manager (null when there is none).
    static EffectsManager* Instance() { return _instance.Get(); }

    /// An effect of `type`, playing at `position` (null when the scene can't give one).
    engine::GameObject* CreateEffect(EffectType type, const engine::Vector3& position);
    /// An effect instance of `type`, handed out and restarted, not yet placed.
    virtual engine::GameObject* GetEffect(EffectType type) = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<EffectsManager> _instance;
};

}  // namespace game
