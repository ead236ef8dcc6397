/*
 * Waits for the level's win and answers it with an animation, a new face and confetti. Start
 * subscribes to the current level and OnDestroy unsubscribes.
 */
#include "game/Finish/FinishGirl.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/Effects/Confetti.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"

namespace game {

void FinishGirl::Awake() {
    _animator.Reset(GetComponent<engine::Animator>());
}

void FinishGirl::Start() {
    if (LevelController* level = GameController::CurrentLevel()) {
        // Remembered so that OnDestroy leaves the very level joined here, even if another has
        // become current. With no level the reference stays empty and nothing is subscribed.
        _level.Reset(level);
        level->LevelWin.Subscribe(this, &FinishGirl::OnLevelWin);
    }
}

void FinishGirl::OnDestroy() {
    if (LevelController* level = _level.Get()) level->LevelWin.Unsubscribe(this, &FinishGirl::OnLevelWin);
}

void FinishGirl::OnLevelWin() {
    // Each reaction checks its own reference, so a missing animator or face doesn't hold back the
    // confetti.
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Finish");
    if (engine::MeshRenderer* face = _face.Get()) face->SetMaterial(_unnlockFace);
    if (Confetti* confetti = _confetti.Get()) confetti->Activate();
}

void FinishGirl::Reflect(engine::TypeBuilder<FinishGirl>& t) {
    t.Field("_confetti", &FinishGirl::_confetti)
        .Field("_cameraTransform", &FinishGirl::_cameraTransform)
        .Field("_face", &FinishGirl::_face)
        .Field("_unnlockFace", &FinishGirl::_unnlockFace);
}

}  // namespace game
