#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Units/IUniInitializer.h"

namespace game {

/// Base of the initializers that dress a unit when it starts; told when the level is won or lost.
class UnitInitializer : public engine::Component, public IUniInitializer {
public:
    void Initialize(Unit* unit) override = 0;
    /// The level was won or lost; nothing to do here.
    virtual void OnLevelFinishd() {}

protected:
    UnitInitializer() = default;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The animator on the object. The unit may call Initialize before this component's own Awake
    /// ran (the unit comes first on the object), so it is looked up then too.
    engine::Animator* FindAnimator();

    engine::Ref<engine::Animator> _animator;

private:
    engine::Ref<engine::Component> _levelOwner;  // whose end events we are subscribed to
    engine::Event<>* _levelWin = nullptr;
    engine::Event<>* _levelFeild = nullptr;
};

}  // namespace game
