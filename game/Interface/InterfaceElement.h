#pragma once
// Base of the level screen's elements that react to the end of the level (pause group, finish
// screen, kill counter, next button; rewards, bonus-level tips and offers). At start it takes the
// animator on its own object and listens to LevelFeild and LevelWin; subclasses override the
// reactions and call the base start and destruction steps first.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelController;

class InterfaceElement : public engine::Component {
public:
    virtual void OnLevelFeild() {}
    virtual void OnLevelWin() {}

    static void Reflect(engine::TypeBuilder<InterfaceElement>&) {}

protected:
    InterfaceElement() = default;
    void Awake() override {}
    void Start() override;
    void OnDestroy() override;

    /// The level controller listened to (null when the scene has none).
    LevelController* Level() const;
    /// Sets an animator trigger (nothing without an animator).
    void Trigger(const std::string& name);
    /// Switches the animator on (it may rest disabled between shows).
    void EnableAnimator();

    engine::Ref<engine::Animator> _animator;
    bool _isStoped = false;

private:
    engine::Ref<LevelController> _level;
};

}  // namespace game
