/*
 * Brings a ragdoll back under animation in two stages. Do moves the capsule and armature to where
 * the hips lie, reattaches the skeleton and tells each part to return to its pose. The coroutine
 * then waits out the delay, adds a new animator and fades its layers in. The observer hears of the
 * deactivation only when the fade ends, so until then the controller still counts the body as a
 * ragdoll.
 */
#include "game/Ragdoll/RagdollDeactivator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Ragdoll/IRagdollController.h"
#include "game/Ragdoll/IRagdollControllerObserver.h"

namespace game {

void RagdollDeactivator::Awake() {
    _animator.Reset(GetComponent<engine::Animator>());
    if (!_animator) {
        engine::Log::Info("The object " + gameObject()->Name() + " has no animator");
        return;
    }
    // Kept because RagdollActivator destroys the animator; CorDeactivator gives this asset to the
    // replacement.
    _animatorAsset = _animator->Controller();
}

void RagdollDeactivator::Do(const RagdollData& data) {
    // A second request during a hand-over is dropped, as it would start a competing coroutine.
    if (_isRunning) return;
    _ragdollData = data;
    if (IRagdollController* controller = _ragdollParametrs.RagdollController())
        _ragdollParametrs = controller->GetRagdollParametrs();
    engine::CharacterController* mover = _ragdollParametrs.CharacterMover();
    engine::Transform* armature = _ragdollParametrs.Armature();
    engine::Transform* hips = _ragdollParametrs.Hips();
    if (mover) mover->SetEnabled(false);
    // Both are detached first, so that moving the capsule and the armature cannot drag the hips
    // away from where the ragdoll came to rest.
    if (armature) armature->SetParent(nullptr);
    if (hips) hips->SetParent(nullptr);
    const engine::Vector3 hipsPosition = hips ? hips->Position() : transform()->Position();
    if (mover) mover->transform()->SetPosition(hipsPosition);
    if (armature) armature->SetPosition(hipsPosition);
    if (mover) {
        if (_ragdollData.RotateArmature) {
            engine::Vector3 look = _ragdollData.LookVecotor;
            look.y = mover->Height();
            engine::Vector3 flat = look - mover->transform()->Position();
            flat.y = 0;
            // A target straight above or below the capsule leaves no horizontal direction to
            // normalise, so the current rotation stays.
            if (glm::length(flat) > 0.00001f)
                mover->transform()->SetRotation(engine::math::LookRotation(glm::normalize(flat)));
        }
        mover->SetEnabled(true);
        mover->Move(engine::Vector3(0, -100, 0));
    }
    if (armature) {
        armature->SetParent(transform());
        if (_ragdollData.RotateArmature) armature->SetLocalEulerAngles(engine::Vector3(-90, 0, 0));
    }
    if (hips && armature) hips->SetParent(armature);
    for (const auto& bone : _ragdollParametrs.RagdolledBones())
        if (IRagdolledBone* b = bone.Get()) b->SetState(RagdollAction::Deactivate, _ragdollData.Delay);
    _isRunning = true;
    _corDeactivator = StartCoroutine(CorDeactivator(_ragdollData.Delay));
}

engine::Routine RagdollDeactivator::CorDeactivator(float delay) {
    co_await engine::WaitForSeconds(delay);
    auto* animator = gameObject()->AddComponent<engine::Animator>();
    _animator.Reset(animator);
    if (_animatorAsset) animator->SetController(_animatorAsset);
    if (!_ragdollData.AnimationName.empty()) animator->Play(_ragdollData.AnimationName);
    const int layers = animator->LayerCount();
    for (int i = 0; i < layers; ++i)
        animator->SetLayerWeight(i, 0);
    // The hand-over waits for the second layer; an asset with fewer layers waits for its last one, and
    // one without layers hands over at once instead of leaving the body stuck getting up.
    const int watched = std::min(1, layers - 1);
    // Each pass adds 0.02 to every layer and snaps to 1 once 0.02 or less remains: 0.5 becomes
    // 0.52, 0.985 becomes 1, and a full fade takes about 50 frames.
    while (watched >= 0) {
        for (int i = 0; i < layers; ++i) {
            const float w = animator->GetLayerWeight(i);
            animator->SetLayerWeight(i, 1.0f - w <= 0.02f ? 1.0f : w + 0.02f);
        }
        if (animator->GetLayerWeight(watched) >= 1.0f) break;
        co_await engine::WaitForEndOfFrame();
    }
    _isRunning = false;
    _corDeactivator = {};
    if (IRagdollControllerObserver* observer = _ragdollParametrs.RagdollControllerObserver())
        observer->SetRagdollState(RagdollAction::Deactivate);
}

}  // namespace game
