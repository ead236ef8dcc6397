/*
 * Looks up the object's animator and ties OnLevelFinishd to both outcomes of the level, from Start
 * until OnDestroy.
 */
#include "game/Units/UnitInitializer.h"

#include "game/Inputs/GameplayLinks.h"

namespace game {

void UnitInitializer::Awake() {
    _animator.Reset(GetComponent<engine::Animator>());
}

engine::Animator* UnitInitializer::FindAnimator() {
    if (!_animator) _animator.Reset(GetComponent<engine::Animator>());
    return _animator.Get();
}

void UnitInitializer::Start() {
    LevelFinishEvents level = GameplayLinks::FindLevelFinish();
    if (!level.Usable()) return;
    _levelOwner = level.Owner;
    _levelWin = level.LevelWin;
    _levelFeild = level.LevelFeild;
    _levelFeild->Subscribe(this, &UnitInitializer::OnLevelFinishd);
    _levelWin->Subscribe(this, &UnitInitializer::OnLevelFinishd);
}

void UnitInitializer::OnDestroy() {
    // The event pointers are raw and belong to the level, so they are touched only while
    // _levelOwner is set. It stays null when Start found no usable level.
    if (!_levelOwner) return;
    _levelFeild->Unsubscribe(this, &UnitInitializer::OnLevelFinishd);
    _levelWin->Unsubscribe(this, &UnitInitializer::OnLevelFinishd);
}

}  // namespace game
