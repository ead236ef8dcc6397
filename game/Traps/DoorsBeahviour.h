#pragma once
// Doors, a state of the button's graph: the blocking part stands in the way until the graph enters
// this state with "IsOpen" false at its start, which removes it. Damaging doors also burn and push.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/BController/BaseBehaviour.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

namespace game {

class Pusher;
class TrapDamager;

class DoorsBeahviour : public BaseBehaviour {
public:
    /// Removes the blocking part.
    void Open();
    /// Doors never close again.
    void Close() {}
    void OnEnter() override;
    /// Whether the blocking part is gone.
    bool IsOpened() const { return !_boxCollider.Get(); }

    static void Reflect(engine::TypeBuilder<DoorsBeahviour>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    bool _isDamagable = false;
    float _damageDelay = 0;
    float _damgae = 0;
    engine::Ref<TrapDamager> _trapDamager;
    engine::Ref<Pusher> _pusher;
    engine::Ref<engine::BoxCollider> _boxCollider;
    engine::Ref<engine::Transform> _side1;
    engine::Ref<engine::Transform> _side2;
    engine::Ref<engine::Transform> _pos1;
    engine::Ref<engine::Transform> _pos2;
    bool _isOpen = false;
};

}  // namespace game
