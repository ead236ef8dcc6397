/*
 * Keeps the scene's current effects manager and turns a request into a placed, logged and sounding
 * effect. The instance comes from the derived class's GetEffect; the link set in Awake leads to
 * the same path by type name.
 */
#include "game/Effects/EffectsManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Audio/GameSounds.h"
#include "game/Inputs/GameplayLinks.h"

namespace game {

void EffectsManager::Awake() {
    _instance.Reset(this);
    // The web asks for its puffs by type name through this link.
    GameplayLinks::CreateEffect = [](std::string_view typeName, const engine::Vector3& position) {
        // Looked up on each call, not captured, because the link stays set after this manager is
        // destroyed.
        EffectsManager* manager = Instance();
        const std::optional<EffectType> type = ParseEffectType(typeName);
        if (manager && type) manager->CreateEffect(*type, position);
    };
}

void EffectsManager::OnDestroy() {
    // A manager that has since taken over keeps its place.
    if (_instance.Get() == this) _instance.Reset();
}

engine::GameObject* EffectsManager::CreateEffect(EffectType type, const engine::Vector3& position) {
    engine::GameObject* effect = GetEffect(type);
    if (!effect) return nullptr;
    effect->transform()->SetPosition(position);
    engine::EventLog::Record("EffectCreated", {{"type", EffectTypeName(type)}});
    GameSounds::PlayEffect(type, position);
    return effect;
}

}  // namespace game
