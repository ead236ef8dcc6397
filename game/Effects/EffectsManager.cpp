#include "game/Effects/EffectsManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void EffectsManager::Awake() {
    _instance.Reset(this);
}

void EffectsManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

engine::GameObject* EffectsManager::CreateEffect(EffectType type, const engine::Vector3& position) {
    engine::GameObject* effect = GetEffect(type);
    if (!effect) return nullptr;
    effect->transform()->SetPosition(position);
    engine::EventLog::Record("EffectCreated", {{"type", EffectTypeName(type)}});
    return effect;
}

}  // namespace game
