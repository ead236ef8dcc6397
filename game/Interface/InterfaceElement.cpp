/*
 * Connects an element to its level: Start caches the animator and subscribes the two virtual
 * reactions, and OnDestroy removes them. Subclasses drive the cached animator through Trigger and
 * EnableAnimator, which do nothing before Start has run.
 */
#include "game/Interface/InterfaceElement.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"

namespace game {

void InterfaceElement::Start() {
    _animator.Reset(GetComponent<engine::Animator>());
    LevelController* level = GameController::CurrentLevel();
    if (!level) {
        engine::Log::Warning("{0} on {1}: no level controller to follow", TypeName(), gameObject()->Name());
        return;
    }
    _level.Reset(level);
    level->LevelFeild.Subscribe(this, &InterfaceElement::OnLevelFeild);
    level->LevelWin.Subscribe(this, &InterfaceElement::OnLevelWin);
}

void InterfaceElement::OnDestroy() {
    // _level is not cleared here, so a subclass can still call Level() after this base step to
    // drop its own subscriptions.
    if (LevelController* level = _level.Get()) {
        level->LevelFeild.Unsubscribe(this, &InterfaceElement::OnLevelFeild);
        level->LevelWin.Unsubscribe(this, &InterfaceElement::OnLevelWin);
    }
}

LevelController* InterfaceElement::Level() const {
    return _level.Get();
}

void InterfaceElement::Trigger(const std::string& name) {
    if (_animator) _animator->SetTrigger(name);
}

void InterfaceElement::EnableAnimator() {
    if (_animator) _animator->SetEnabled(true);
}

}  // namespace game
