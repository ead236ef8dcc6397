#pragma once
// The hero's health bar: hidden except for a while after each damage; follows a target transform.
#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "game/HitSystem/HPBar.h"

namespace game {

class UnitHPBar : public HPBar {
public:
    /// A drop in health shows the bar (trigger "Show") and animates it; a rise only records it.
    void SetHealth(float health) override;
    /// The transform the bar follows.
    void SetTargetTransform(engine::Transform* target) { _targetTransform.Reset(target); }
    /// Set once the bar is destroyed.
    bool IsDestroyed() const { return _isDestroyed; }

    static void Reflect(engine::TypeBuilder<UnitHPBar>& t) {
        t.Base<HPBar>()
            .Field("_targetTransform", &UnitHPBar::_targetTransform)
            .Field("_parent", &UnitHPBar::_parent)
            .Field("_hideDelay", &UnitHPBar::_hideDelay);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine CorHide();

    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Transform> _parent;
    float _hideDelay = 2;
    bool _isDestroyed = false;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace game
