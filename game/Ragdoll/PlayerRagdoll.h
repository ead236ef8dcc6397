#pragma once
#include <vector>

#include "game/Ragdoll/PrettyRagdollController.h"

#include "engine/content/Reflection.h"

namespace game {

class IUnit;
class PlayerBone;

/// The hero's ragdoll: gives every part a PlayerBone with the hero's speed limit.
class PlayerRagdoll : public PrettyRagdollController {
public:
    /// Sets the speed limit of every hero body part.
    void SetBoneSpeed(float speed);

    static void Reflect(engine::TypeBuilder<PlayerRagdoll>& t) {
        t.Base<PrettyRagdollController>().Field("_maxBonesVelocity", &PlayerRagdoll::_maxBonesVelocity);
    }

protected:
    void Start() override;

private:
    float _maxBonesVelocity = 20;
    std::vector<engine::Ref<PlayerBone>> _bones;
    IUnit* _unit = nullptr;
};

}  // namespace game
