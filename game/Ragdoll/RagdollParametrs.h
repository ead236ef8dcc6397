#pragma once
#include <memory>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/Ragdoll/IRagdolledBone.h"

namespace game {

class IRagdollController;
class IRagdollControllerObserver;
class WrittenBoneData;

/// What a ragdoll behaviour needs to know about its body.
class RagdollParametrs {
public:
    RagdollParametrs() = default;
    RagdollParametrs(RagdolledBoneList ragdolledBones, IRagdollController* ragdollController,
                     IRagdollControllerObserver* observer,
                     engine::Asset<game::WrittenBoneData> writtenBoneData, engine::Transform* hips,
                     engine::Transform* armature, engine::CharacterController* characterController)
        : _characterMover(characterController),
          _hips(hips),
          _armature(armature),
          _ragdolledBones(std::move(ragdolledBones)),
          _ragdollController(ragdollController),
          _observer(observer),
          _writtenBoneData(std::move(writtenBoneData)) {}

    /// The capsule that moves the animated unit; may be empty.
    engine::CharacterController* CharacterMover() const { return _characterMover.Get(); }
    /// Hip transform.
    engine::Transform* Hips() const { return _hips.Get(); }
    /// Armature root transform.
    engine::Transform* Armature() const { return _armature.Get(); }
    /// Every body part.
    const RagdolledBoneList& RagdolledBones() const { return _ragdolledBones; }
    IRagdollController* RagdollController() const { return _ragdollController; }
    IRagdollControllerObserver* RagdollControllerObserver() const { return _observer; }
    /// The recorded pose asset.
    const engine::Asset<game::WrittenBoneData>& WrittenBoneData() const { return _writtenBoneData; }

    /// True while no field is set (the record was never built).
    bool IsEmpty() const {
        return !_characterMover && !_hips && !_armature && _ragdolledBones.empty() && !_ragdollController &&
               !_observer && !_writtenBoneData;
    }

private:
    engine::Ref<engine::CharacterController> _characterMover;
    engine::Ref<engine::Transform> _hips;
    engine::Ref<engine::Transform> _armature;
    RagdolledBoneList _ragdolledBones;
    IRagdollController* _ragdollController = nullptr;
    IRagdollControllerObserver* _observer = nullptr;
    engine::Asset<game::WrittenBoneData> _writtenBoneData;
};

}  // namespace game
