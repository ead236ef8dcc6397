/*
 * Equips each collected body part with a PlayerBone tied to the hero's unit, and keeps those bones
 * so that one call can later change their speed limit together.
 */
#include "game/Ragdoll/PlayerRagdoll.h"

#include "engine/core/GameObject.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/Units/FindInterface.h"
#include "game/Units/IUnit.h"

namespace game {

// Walks the part list filled by the base class's Awake, so it has to run after it.
void PlayerRagdoll::Start() {
    _unit = FindInterface<IUnit>(gameObject());
    for (const auto& bone : _ragdolledBones) {
        IRagdolledBone* b = bone.Get();
        if (!b) continue;
        auto* playerBone = b->GetSceneObject()->AddComponent<PlayerBone>();
        _bones.emplace_back(playerBone);
        playerBone->Init(_unit);
        playerBone->InitSpeed(_maxBonesVelocity);
    }
}

void PlayerRagdoll::SetBoneSpeed(float speed) {
    for (const auto& bone : _bones)
        if (PlayerBone* b = bone.Get()) b->InitSpeed(speed);
}

}  // namespace game
